#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmora
{
/** Typing a value into a slider, which the editor's knobs and value boxes open on a Ctrl-click
    (Cmd-click on a Mac): a text field over the slider holding the value's text, all of it selected.
    Return, Tab or a click elsewhere sets the typed value (limited to the slider's range and snapped
    to its steps) as one gesture of the slider, so the host and the undo history take it as one
    edit; Escape, or a text without a number, leaves the value as it was.

    Usage: a member of the slider (or of its owner), constructed with the slider; the slider calls
    show() from its mouseDown when isOpeningClick() says so. textOf and valueOf may replace the
    slider's own text conversions. Message thread only. */
class ValueEntry
{
public:
    explicit ValueEntry (juce::Slider& slider);
    ~ValueEntry();

    /** Whether a press opens the field: the left button with Ctrl (Cmd on a Mac), no Alt. */
    static bool isOpeningClick (const juce::MouseEvent& e) noexcept;

    /** Opens the field over the slider (within the slider's parent), focused, its text selected. */
    void show();
    /** Sets the typed value (commit) or leaves the value as it was, and closes the field. */
    void close (bool commit);

    bool isShowing() const noexcept { return field != nullptr && field->isVisible(); }
    /** The open field, or null: for tests. */
    juce::TextEditor* getField() noexcept { return isShowing() ? field.get() : nullptr; }

    /** The text the field starts with (default: the slider's text of the value). */
    std::function<juce::String (double value)> textOf;
    /** The value a typed text names, NaN when it names none (default: the slider's reading of
        the text, for texts that hold a digit). */
    std::function<double (const juce::String& text)> valueOf;

    /** The field's smallest size: room for a value with its unit. */
    static constexpr int minimumWidth = 64, minimumHeight = 20;

private:
    juce::Slider& slider;
    std::unique_ptr<juce::TextEditor> field;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ValueEntry)
    JUCE_DECLARE_NON_COPYABLE (ValueEntry)
};
} // namespace velmora
