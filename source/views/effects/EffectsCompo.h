#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

#include "ui/LAF_ComboBox.h"
#include "ui/ParameterControl.h"
#include "ui/SliderWithLabel.h"

namespace velmora
{
/** One effect's panel: its switch (the effect's name with a power icon) at the top left, its knobs
    in a row under it, and its other switches and its note value box to the right of the switch. */
class EffectPanel : public juce::Component
{
public:
    EffectPanel (Param onSwitch, std::vector<Param> knobs, std::vector<Param> toggles = {}, std::vector<Param> choices = {});
    ~EffectPanel() override;

    /** The switch, the knobs, the other switches and the boxes with their parameters. */
    ParameterControls parameterControls();

    juce::TextButton& getSwitch() noexcept { return onButton; }
    SliderWithLabel& getKnob (Param p) noexcept;
    juce::TextButton& getToggle (Param p) noexcept;
    juce::ComboBox& getChoice (Param p) noexcept;

    void resized() override;
    void paint (juce::Graphics&) override;

    static constexpr int width = 500, height = 320;

private:
    struct Knob
    {
        Param param;
        std::unique_ptr<SliderWithLabel> control;
    };
    struct Toggle
    {
        Param param;
        std::unique_ptr<juce::TextButton> control;
    };
    struct Choice
    {
        Param param;
        std::unique_ptr<juce::ComboBox> control;
    };

    Param onParam;
    juce::TextButton onButton;
    std::vector<Knob> knobs;
    std::vector<Toggle> toggles;
    std::vector<Choice> choices;
    LAF_ComboBox boxLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectPanel)
};

/** The Effects view (1074 x 720, in the place of the oscillator views): the drive, chorus, delay
    and reverb panels, two by two in the order the sound runs through them. While the delay is
    synced its "Time" knob is dimmed (the note value sets the time), and the note value box while
    it is not. The editor binds parameterControls(); refresh() follows the delay's sync switch (a
    timer calls it while the view shows). Message thread. */
class EffectsCompo : public juce::Component,
                     private juce::Timer
{
public:
    EffectsCompo();
    ~EffectsCompo() override;

    ParameterControls parameterControls();
    void refresh();

    EffectPanel& getPanel (int index) noexcept { return *panels[(size_t) juce::jlimit (0, 3, index)]; }
    /** The switches' buttons, for the editor to give them its switch look. */
    std::vector<juce::Button*> switchButtons();

    void resized() override;
    void paint (juce::Graphics&) override;
    void visibilityChanged() override;

private:
    void timerCallback() override { refresh(); }

    std::array<std::unique_ptr<EffectPanel>, 4> panels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectsCompo)
};
} // namespace velmora
