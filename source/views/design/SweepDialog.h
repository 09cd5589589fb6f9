#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace velmora
{
/** "Sweep to Wavetable…" of a designer view: a small panel shown over the editor (inside the
    owner's PopupParent, so at the editor's zoom) that asks for the number of frames, the value the
    designer's knob ends at and whether the frames replace the bank or follow its last frame. It is
    asynchronous (no modal loop): OK hands the choice to onAccept when the fields hold valid values
    (else it says what is wrong and stays open); OK, Cancel, Escape and onAccept's end close it
    through onClose (the owner deletes it later, never inside the click). Message thread only. */
class SweepDialog : public juce::Component
{
public:
    /** What the user chose. */
    struct Choice
    {
        int numFrames = defaultFrames;
        float endValue = 0.0f;
        bool append = false;
    };

    static constexpr int defaultFrames = 32;
    static constexpr int width = 360, height = 210;

    /** knobName: the knob's label ("Phase Cycle"); the end value is proposed as defaultEnd and must
        lie in minEnd..maxEnd; frames minFrames..maxFrames. */
    SweepDialog (const juce::String& knobName, float currentValue, float defaultEnd, float minEnd, float maxEnd,
                 int minFrames, int maxFrames);

    /** The choice the fields hold; nothing (and the reason in the dialog) when one is invalid. */
    std::optional<Choice> readChoice();

    /** Runs with a valid choice when OK is clicked. */
    std::function<void (const Choice&)> onAccept;
    /** Runs when the dialog is done (after onAccept, or cancelled). */
    std::function<void()> onClose;

    juce::Label title, framesLabel, endLabel, problem;
    juce::TextEditor framesField, endField;
    juce::ToggleButton replaceButton { "Replace the bank" }, appendButton { "Append to the bank" };
    juce::TextButton okButton { "OK" }, cancelButton { "Cancel" };

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void accept();
    void close();

    const float minEnd, maxEnd;
    const int minFrames, maxFrames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SweepDialog)
};
} // namespace velmora
