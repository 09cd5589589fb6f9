/*
 * Builds the effects view: four fixed panels for drive, chorus, delay and reverb, each made from
 * lists of parameters. A panel creates one control per parameter and keeps the two as a pair,
 * which then serves both for binding, through parameterControls(), and for lookup by parameter.
 * The view joins the panels' pairs into one list, and while it shows it reads the delay's sync
 * switch on a 10 Hz timer to dim whichever time control is out of use. Both constructors create
 * their controls before they call setSize(), because that call runs the layout.
 */
#include "views/effects/EffectsCompo.h"

#include "ui/ControlStyle.h"
#include "ui/EditorCanvas.h"
#include "ui/Palette.h"

namespace velmora
{
namespace
{
constexpr int margin = 25, gap = 24, top = 20;
constexpr int switchWidth = 110, toggleWidth = 110, controlHeight = 26, knobTop = 90, knobPitch = 115;
} // namespace

// The lists hold unique_ptrs, so a control keeps its address when a vector grows; the component
// tree and the pointers given out by parameterControls() depend on that.
EffectPanel::EffectPanel (Param onSwitch, std::vector<Param> knobParams, std::vector<Param> toggleParams, std::vector<Param> choiceParams)
    : onParam (onSwitch)
{
    const auto styleToggle = [] (juce::TextButton& button, Param p)
    {
        button.setButtonText (specOf (p).labelText());
        button.setClickingTogglesState (true);
        button.setTriggeredOnMouseDown (true);
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    };
    styleToggle (onButton, onSwitch);
    addAndMakeVisible (onButton);

    for (const auto p : knobParams)
    {
        knobs.push_back ({ p, std::make_unique<SliderWithLabel> (p) });
        addAndMakeVisible (*knobs.back().control);
    }
    for (const auto p : toggleParams)
    {
        toggles.push_back ({ p, std::make_unique<juce::TextButton>() });
        styleToggle (*toggles.back().control, p);
        addAndMakeVisible (*toggles.back().control);
    }
    boxLookAndFeel.fontHeight = 15;
    for (const auto p : choiceParams)
    {
        auto box = std::make_unique<juce::ComboBox> (specOf (p).labelText());
        addChoiceItems (*box, specOf (p).choices);
        box->setLookAndFeel (&boxLookAndFeel);
        addAndMakeVisible (*box);
        choices.push_back ({ p, std::move (box) });
    }
    setSize (width, height);
}

// boxLookAndFeel is declared after choices and so is destroyed before them; the boxes must let go
// of it here, while both still exist.
EffectPanel::~EffectPanel()
{
    for (auto& choice : choices)
        choice.control->setLookAndFeel (nullptr);
}

// The switch comes first, then knobs, toggles and choices in the order the constructor got them.
// The pointers stay owned by the panel and are valid only as long as it lives.
ParameterControls EffectPanel::parameterControls()
{
    ParameterControls controls { { onParam, &onButton } };
    for (auto& knob : knobs)
        controls.push_back ({ knob.param, &knob.control->knob });
    for (auto& toggle : toggles)
        controls.push_back ({ toggle.param, toggle.control.get() });
    for (auto& choice : choices)
        controls.push_back ({ choice.param, choice.control.get() });
    return controls;
}

// A parameter without a knob in this panel asserts in debug builds and otherwise yields the first
// knob, since a reference has to refer to something.
SliderWithLabel& EffectPanel::getKnob (Param p) noexcept
{
    for (auto& knob : knobs)
        if (knob.param == p)
            return *knob.control;
    jassertfalse;
    return *knobs.front().control;
}

// The fallback is the effect's own switch, which exists even in a panel that has no toggles.
juce::TextButton& EffectPanel::getToggle (Param p) noexcept
{
    for (auto& toggle : toggles)
        if (toggle.param == p)
            return *toggle.control;
    jassertfalse;
    return onButton;
}

juce::ComboBox& EffectPanel::getChoice (Param p) noexcept
{
    for (auto& choice : choices)
        if (choice.param == p)
            return *choice.control;
    jassertfalse;
    return *choices.front().control;
}

void EffectPanel::resized()
{
    onButton.setBounds (16, 16, switchWidth, controlHeight);
    // x is the next free left edge. In the delay panel the toggles land at 142 and 264 and the box
    // at 386, ending at 496 of 500, so this row has no room for another control.
    int x = onButton.getRight() + 16;
    for (auto& toggle : toggles)
    {
        toggle.control->setBounds (x, 16, toggleWidth, controlHeight);
        x += toggleWidth + 12;
    }
    for (auto& choice : choices)
    {
        choice.control->setBounds (x, 16, 110, controlHeight);
        x += 122;
    }
    // Only the position is set, so the knobs keep their own size; the fourth starts at 16 + 3 *
    // 115 = 361.
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].control->setTopLeftPosition (16 + (int) i * knobPitch, knobTop);
}

void EffectPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (palette::panelBackground));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (juce::Colour (palette::faintFrame));
    // Half a pixel inwards keeps the whole 1 px stroke inside the bounds instead of clipping its
    // outer half.
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 4.0f, 1.0f);
}

//==================================================================================================
EffectsCompo::EffectsCompo()
{
    // The index fixes the panel's place in resized(), and refresh() and switchButtons() reach the
    // delay as index 2, so a new order here has to be carried through there.
    panels[0] = std::make_unique<EffectPanel> (Param::fxDriveOn, std::vector<Param> { Param::fxDrive, Param::fxDriveMix });
    panels[1] = std::make_unique<EffectPanel> (Param::fxChorusOn, std::vector<Param> { Param::fxChorusRate, Param::fxChorusDepth, Param::fxChorusMix });
    panels[2] = std::make_unique<EffectPanel> (Param::fxDelayOn,
                                               std::vector<Param> { Param::fxDelayTime, Param::fxDelayFeedback, Param::fxDelayTone, Param::fxDelayMix },
                                               std::vector<Param> { Param::fxDelaySync, Param::fxDelayPingPong },
                                               std::vector<Param> { Param::fxDelayDivision });
    panels[3] = std::make_unique<EffectPanel> (Param::fxReverbOn,
                                               std::vector<Param> { Param::fxReverbSize, Param::fxReverbDamp, Param::fxReverbWidth, Param::fxReverbMix });
    for (auto& panel : panels)
        addAndMakeVisible (*panel);
    setSize (panelWidth, panelHeight);
}

EffectsCompo::~EffectsCompo()
{
    stopTimer();
}

ParameterControls EffectsCompo::parameterControls()
{
    ParameterControls controls;
    for (auto& panel : panels)
    {
        const auto more = panel->parameterControls();
        controls.insert (controls.end(), more.begin(), more.end());
    }
    return controls;
}

std::vector<juce::Button*> EffectsCompo::switchButtons()
{
    return { &panels[0]->getSwitch(), &panels[1]->getSwitch(), &panels[2]->getSwitch(), &panels[3]->getSwitch(),
             &panels[2]->getToggle (Param::fxDelaySync), &panels[2]->getToggle (Param::fxDelayPingPong) };
}

// Follows the button's state, not the parameter itself. Alpha only dims: the faded control still
// takes the mouse.
void EffectsCompo::refresh()
{
    auto& delay = *panels[2];
    const bool synced = delay.getToggle (Param::fxDelaySync).getToggleState();
    delay.getKnob (Param::fxDelayTime).setAlpha (synced ? 0.4f : 1.0f);
    delay.getChoice (Param::fxDelayDivision).setAlpha (synced ? 1.0f : 0.4f);
}

void EffectsCompo::visibilityChanged()
{
    if (isShowing())
    {
        // Without this call the dimming could be out of date until the first tick, 100 ms later.
        refresh();
        startTimerHz (10);
    }
    else
    {
        stopTimer();
    }
}

void EffectsCompo::resized()
{
    // i % 2 is the column and i / 2 the row: panel 3 lies at 25 + 524 = 549, 20 + 344 = 364.
    // Across, 25 + 500 + 24 + 500 + 25 fills the 1074 of the view.
    for (int i = 0; i < 4; ++i)
        panels[(size_t) i]->setTopLeftPosition (margin + (i % 2) * (EffectPanel::width + gap), top + (i / 2) * (EffectPanel::height + gap));
}

void EffectsCompo::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::darkBackground));
}
} // namespace velmora
