// The Effects view: reached from the header beside the Modulation view's button and left through
// the view buttons, its switches and knobs bound to their parameters, the delay's time knob dimmed
// while the note value sets the time.
#include "MainEditorFixture.h"

namespace velmora::testing
{
using EffectsViewTest = MainEditorFixture;

TEST_F (EffectsViewTest, HeaderButtonShowsItAndItsControlsMoveTheirParameters)
{
    auto& editor = openEditor();
    editor.effectsButton.triggerClick();
    pumpMessages();
    EXPECT_TRUE (editor.effectsPanel.isVisible());
    EXPECT_FALSE (editor.modulationPanel.isVisible());
    for (auto* panel : editor.panels)
        EXPECT_FALSE (panel->isVisible());

    // From the Effects view to the Modulation view and back to an oscillator view.
    editor.modulationButton.triggerClick();
    pumpMessages();
    EXPECT_TRUE (editor.modulationPanel.isVisible());
    EXPECT_FALSE (editor.effectsPanel.isVisible());
    editor.effectsButton.triggerClick();
    pumpMessages();
    editor.viewButtons[0].triggerClick();
    pumpMessages();
    EXPECT_FALSE (editor.effectsPanel.isVisible());
    EXPECT_TRUE (editor.arcPhasePanel.isVisible());

    auto& delay = editor.effectsPanel.getPanel (2);
    delay.getSwitch().triggerClick();
    delay.getKnob (Param::fxDelayFeedback).knob.setValue (0.8);
    delay.getChoice (Param::fxDelayDivision).setSelectedItemIndex (7);
    pumpMessages();
    EXPECT_EQ (rawParameter (Param::fxDelayOn), 1.0f);
    EXPECT_NEAR (rawParameter (Param::fxDelayFeedback), 0.8f, 1.0e-6f);
    EXPECT_EQ (rawParameter (Param::fxDelayDivision), 7.0f);

    // Synced (the default): the note value sets the time, so the time knob is dimmed.
    editor.effectsPanel.refresh();
    EXPECT_LT (delay.getKnob (Param::fxDelayTime).getAlpha(), 1.0f);
    processor->setParameterValue (Param::fxDelaySync, 0.0f);
    pumpMessages();
    editor.effectsPanel.refresh();
    EXPECT_EQ (delay.getKnob (Param::fxDelayTime).getAlpha(), 1.0f);
    EXPECT_LT (delay.getChoice (Param::fxDelayDivision).getAlpha(), 1.0f);

    // The knobs read their own units.
    auto& gain = editor.effectsPanel.getPanel (0).getKnob (Param::fxDrive).knob;
    EXPECT_EQ (gain.textOf (12.0), "12.0 dB");
    auto& tone = delay.getKnob (Param::fxDelayTone).knob;
    EXPECT_EQ (tone.textOf (8000.0), "8.00 kHz");
    expectEveryParameterAttached (editor);
}
} // namespace velmora::testing
