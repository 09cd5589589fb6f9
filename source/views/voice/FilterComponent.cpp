/*
 * Builds the filter row and places its controls. The constructor fills the type box from
 * filterTypeNames, gives it a look-and-feel owned by this component and styles the bypass button.
 * resized() positions the controls outwards from the box, and parameterControls() pairs the box,
 * the button and the knobs with their parameters for a caller to bind.
 */
#include "views/voice/FilterComponent.h"

#include "parameters/ParameterTable.h"
#include "ui/EditorArtwork.h"
#include "ui/Palette.h"

namespace velmora
{
namespace
{
    const juce::Colour accent (palette::accent);
}

FilterComponent::FilterComponent()
    : bypassButton ("Filter Bypass", juce::Colour (palette::controlGrey), accent.withAlpha ((juce::uint8) 0x80), accent)
{
    typeBoxLookAndFeel.fontHeight = 16;
    typeBox.setLookAndFeel (&typeBoxLookAndFeel);

    // Item IDs start at 1 because a juce::ComboBox reserves 0 for "nothing selected".
    int itemId = 1;
    for (auto* typeName : filterTypeNames)
        typeBox.addItem (typeName, itemId++);
    typeBox.setScrollWheelEnabled (true);

    // Later children are drawn on top and get the mouse first, so the box goes in before the
    // arrows and the bypass button that lie over it.
    addAndMakeVisible (typeBox);
    addAndMakeVisible (previousTypeButton);
    addAndMakeVisible (nextTypeButton);
    addAndMakeVisible (bypassButton);
    addAndMakeVisible (cutoffKnob);
    addAndMakeVisible (resonanceKnob);
    addAndMakeVisible (amountKnob);

    bypassButton.setShape (artwork::powerIconPath(), false, true, false);
    bypassButton.setOnColours (accent, accent, accent);
    bypassButton.shouldUseOnColours (true);
    bypassButton.setClickingTogglesState (true);
    bypassButton.setTriggeredOnMouseDown (true);
    bypassButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    previousTypeButton.setTooltip ("The previous filter type");
    nextTypeButton.setTooltip ("The next filter type");
}

FilterComponent::~FilterComponent()
{
    // The look-and-feel member dies before the box (declared later, destroyed earlier).
    typeBox.setLookAndFeel (nullptr);
}

ParameterControls FilterComponent::parameterControls()
{
    // The pointers refer to members, so they are valid only while this component lives.
    return { { Param::filterType, &typeBox },        { Param::filterPower, &bypassButton },
             { Param::filterFreq, &cutoffKnob.knob }, { Param::filterRes, &resonanceKnob.knob },
             { Param::filterEnvAmt, &amountKnob.knob } };
}

void FilterComponent::resized()
{
    // At a height of 70 midY is 35, so the box spans x 35 to 235 and y 20 to 50.
    const int midY = getHeight() / 2;

    typeBox.setSize (200, 30);
    typeBox.setCentrePosition (135, midY);

    // The arrows sit inside the box's right end, stacked in one square of the box's height.
    const int arrowWidth = typeBox.getHeight();
    const int arrowHeight = typeBox.getHeight() / 2;
    previousTypeButton.setBounds (typeBox.getRight() - arrowWidth, typeBox.getY(), arrowWidth, arrowHeight);
    nextTypeButton.setBounds (previousTypeButton.getX(), previousTypeButton.getBottom(), arrowWidth, arrowHeight);

    bypassButton.setSize (18, 18);
    bypassButton.setCentrePosition (typeBox.getX() + 16, typeBox.getY() + typeBox.getHeight() / 2);

    // Only the centres are set here, so the knobs keep their own size. Each position reads the
    // right edge of the control before it, which makes the order of these lines matter.
    cutoffKnob.setCentrePosition (typeBox.getRight() + 50, midY);
    resonanceKnob.setCentrePosition (cutoffKnob.getRight() + 40, midY);
    amountKnob.setCentrePosition (resonanceKnob.getRight() + 40, midY);
}
} // namespace velmora
