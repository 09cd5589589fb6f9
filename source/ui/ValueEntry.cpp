#include "ui/ValueEntry.h"

#include "ui/Palette.h"

#include <cmath>

namespace velmora
{
namespace
{
    constexpr float fieldFontHeight = 14.0f;
}

ValueEntry::ValueEntry (juce::Slider& s)
    : slider (s)
{
}

ValueEntry::~ValueEntry()
{
    // Without committing: the slider may already be going too.
    if (field != nullptr)
        if (auto* parent = field->getParentComponent())
            parent->removeChildComponent (field.get());
}

bool ValueEntry::isOpeningClick (const juce::MouseEvent& e) noexcept
{
    return e.mods.isLeftButtonDown() && e.mods.isCommandDown() && ! e.mods.isAltDown();
}

void ValueEntry::show()
{
    if (! slider.isEnabled())
        return;

    auto* parent = slider.getParentComponent() != nullptr ? slider.getParentComponent() : &slider;
    const auto sliderArea = parent == &slider ? slider.getLocalBounds() : slider.getBounds();
    auto area = juce::Rectangle<int> (juce::jmax (minimumWidth, sliderArea.getWidth()), juce::jmax (minimumHeight, sliderArea.getHeight()))
                    .withCentre (sliderArea.getCentre());
    area = area.constrainedWithin (parent->getLocalBounds());

    // A field left from the last entry (closed, waiting to be deleted) is replaced.
    if (field != nullptr)
        if (auto* oldParent = field->getParentComponent())
            oldParent->removeChildComponent (field.get());
    field = std::make_unique<juce::TextEditor> ("value entry");
    field->setFont (juce::Font (fieldFontHeight));
    field->setJustification (juce::Justification::centred);
    field->setColour (juce::TextEditor::backgroundColourId, juce::Colour (palette::darkBackground));
    field->setColour (juce::TextEditor::textColourId, juce::Colour (palette::text));
    field->setColour (juce::TextEditor::highlightColourId, juce::Colour (palette::accent).withAlpha (0.5f));
    field->setColour (juce::TextEditor::outlineColourId, juce::Colour (palette::accent));
    field->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (palette::accent));
    field->setSelectAllWhenFocused (true);
    field->setEscapeAndReturnKeysConsumed (true);

    const double value = slider.getValue();
    field->setText (textOf != nullptr ? textOf (value) : slider.getTextFromValue (value), false);

    juce::WeakReference<ValueEntry> weakThis (this);
    field->onReturnKey = [weakThis] { if (weakThis != nullptr) weakThis->close (true); };
    field->onEscapeKey = [weakThis] { if (weakThis != nullptr) weakThis->close (false); };
    field->onFocusLost = [weakThis] { if (weakThis != nullptr) weakThis->close (true); };

    parent->addAndMakeVisible (*field);
    field->setBounds (area);
    field->toFront (false);
    field->grabKeyboardFocus();
    field->selectAll();
}

void ValueEntry::close (bool commit)
{
    if (! isShowing())
        return;

    const auto text = field->getText();
    // Hidden first: losing the focus as it hides must not close it a second time.
    field->setVisible (false);

    if (commit)
    {
        double typed = std::numeric_limits<double>::quiet_NaN();
        if (valueOf != nullptr)
            typed = valueOf (text);
        else if (text.containsAnyOf ("0123456789"))
            typed = slider.getValueFromText (text);

        if (std::isfinite (typed))
        {
            const double value = juce::jlimit (slider.getMinimum(), slider.getMaximum(), typed);
            // One gesture, as a drag is: the host and the undo history see one edit.
            const juce::Slider::ScopedDragNotification gesture (slider);
            slider.setValue (value, juce::sendNotificationSync);
        }
    }

    // The field is deleted once the call that closed it (its own key or focus handling) is over.
    juce::WeakReference<ValueEntry> weakThis (this);
    juce::MessageManager::callAsync ([weakThis]
    {
        if (weakThis != nullptr && weakThis->field != nullptr && ! weakThis->field->isVisible())
        {
            if (auto* parent = weakThis->field->getParentComponent())
                parent->removeChildComponent (weakThis->field.get());
            weakThis->field.reset();
        }
    });
}
} // namespace velmora
