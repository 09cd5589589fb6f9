// Envelope and filter panels, the level meter, and how the editor binds the panels.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "editor/VelmoraAudioProcessorEditor.h"
#include "MainEditorFixture.h"
#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"
#include "ui/VolumelMeter.h"
#include "views/voice/AdsrComponent.h"
#include "views/voice/FilterComponent.h"

using namespace velmora;
using namespace velmora::testing;

namespace
{
// getBounds is relative to the parent, so the centre is in the panel's coordinates, like the other
// positions checked here.
juce::Point<int> centreOf (const juce::Component& c) { return c.getBounds().getCentre(); }

/** Sets the level the meter shows without going through audio. */
struct MeterProbe : VolumelMeter
{
    using VolumelMeter::VolumelMeter;
    // Sets the level only and asks for no repaint, since the test draws the meter itself after
    // each call.
    void show (float db) { levelDb = db; }
};
} // namespace

TEST (AdsrComponent, PlacesTitleKnobsAndCurveSquares)
{
    // Declared before the panel, which is built on its parameters, so that it is destroyed after
    // it.
    VelmoraAudioProcessor processor;
    AdsrComponent panel (ampEnvelopeParams, processor.parameter (Param::ampAttackCurveType), processor.parameter (Param::ampDecayCurveType),
                         processor.parameter (Param::ampReleaseCurveType));
    panel.setBounds (0, 968, 1074, 70);

    // The title starts left of the panel so that its text centres on x 70 (-20 + 90). The knobs
    // are 93 apart and 105 wide, so neighbours overlap by 12. Each curve square sits 78 to the
    // right of its knob's left edge, and sustain has none.
    EXPECT_EQ (panel.title.getBounds(), juce::Rectangle<int> (-20, 20, 180, 30));
    EXPECT_EQ (panel.attackKnob.getBounds(), juce::Rectangle<int> (108, 8, 105, 55));
    EXPECT_EQ (panel.decayKnob.getBounds(), juce::Rectangle<int> (201, 8, 105, 55));
    EXPECT_EQ (panel.sustainKnob.getBounds(), juce::Rectangle<int> (294, 8, 105, 55));
    EXPECT_EQ (panel.releaseKnob.getBounds(), juce::Rectangle<int> (387, 8, 105, 55));
    EXPECT_EQ (panel.attackCurve.getBounds(), juce::Rectangle<int> (186, 13, 25, 25));
    EXPECT_EQ (panel.decayCurve.getBounds(), juce::Rectangle<int> (279, 13, 25, 25));
    EXPECT_EQ (panel.releaseCurve.getBounds(), juce::Rectangle<int> (465, 13, 25, 25));

    EXPECT_EQ (panel.attackKnob.caption.getText(), "A");
    EXPECT_EQ (panel.sustainKnob.caption.getText(), "S");
    EXPECT_EQ (panel.attackKnob.knob.display.mode, ValueDispUtil::time);
    EXPECT_EQ (panel.sustainKnob.knob.display.mode, ValueDispUtil::percent);
    EXPECT_EQ (panel.releaseKnob.knob.display.mode, ValueDispUtil::time);

    // The attack square rises, the decay and release squares fall.
    EXPECT_LT (panel.attackCurve.getPreview().front(), panel.attackCurve.getPreview().back());
    EXPECT_GT (panel.decayCurve.getPreview().front(), panel.decayCurve.getPreview().back());
    EXPECT_GT (panel.releaseCurve.getPreview().front(), panel.releaseCurve.getPreview().back());
}

TEST (FilterComponent, PlacesBoxArrowsBypassAndKnobs)
{
    // No processor is needed here, because the component fills its type box and places its
    // controls by itself.
    FilterComponent panel;
    panel.setBounds (519, 1043, 530, 70);

    EXPECT_EQ (panel.typeBox.getBounds(), juce::Rectangle<int> (35, 20, 200, 30));
    // The arrows share the box's right end: both span x 205 to 235, where the box ends, and split
    // its 30 pixel height into two halves of 15.
    EXPECT_EQ (panel.previousTypeButton.getBounds(), juce::Rectangle<int> (205, 20, 30, 15));
    EXPECT_EQ (panel.nextTypeButton.getBounds(), juce::Rectangle<int> (205, 35, 30, 15));
    EXPECT_EQ (centreOf (panel.bypassButton), juce::Point<int> (51, 35));
    EXPECT_EQ (panel.bypassButton.getWidth(), 18);
    // The knob centres are 93 apart, the same spacing as in the envelope panels.
    EXPECT_EQ (centreOf (panel.cutoffKnob).x, 285);
    EXPECT_EQ (centreOf (panel.resonanceKnob).x, 378);
    EXPECT_EQ (centreOf (panel.amountKnob).x, 471);
    EXPECT_EQ (panel.cutoffKnob.getY(), 8);

    // Ids run from 1 to 24, one above the index, because JUCE keeps id 0 for "nothing selected".
    ASSERT_EQ (panel.typeBox.getNumItems(), 24);
    EXPECT_EQ (panel.typeBox.getItemText (0), "LPF 6");
    EXPECT_EQ (panel.typeBox.getItemId (23), 24);
    EXPECT_EQ (panel.typeBox.getItemText (23), "Ladder 48");
    EXPECT_EQ (&panel.typeBox.getLookAndFeel(), &panel.typeBoxLookAndFeel);
    EXPECT_EQ (panel.typeBoxLookAndFeel.fontHeight, 16);
    EXPECT_EQ (panel.cutoffKnob.knob.display.mode, ValueDispUtil::frequency);
    EXPECT_TRUE (panel.bypassButton.getClickingTogglesState());
    // The button flips its own state, and does so on the press and not on the release.
    EXPECT_TRUE (panel.bypassButton.getTriggeredOnMouseDown());
}

TEST (FilterComponent, MouseWheelOverTheBoxStepsTheFilterType)
{
    VelmoraAudioProcessor processor;
    FilterComponent panel;
    panel.setBounds (0, 0, 530, 70);
    // Creating the attachment pushes the parameter's value into the box at once, so type 0 selects
    // id 1 without a pump. It is declared last so that it is destroyed before the box and the
    // parameter it links.
    juce::ComboBoxParameterAttachment attachment (processor.parameter (Param::filterType), panel.typeBox, nullptr);
    EXPECT_EQ (panel.typeBox.getSelectedId(), 1);

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -0.3f; // one notch down: the next type
    panel.typeBox.mouseWheelMove (mouseEventOn (panel.typeBox, { 100, 15 }), wheel);
    pumpMessages();
    EXPECT_EQ (panel.typeBox.getSelectedId(), 2);
    EXPECT_FLOAT_EQ (processor.parameterValue (Param::filterType), 1.0f);

    // JUCE multiplies the delta by five and steps once for each unit passed. The first notch gave
    // -1.5, so one step and -0.5 left over. This one adds 2.5, which makes 2.0 and again moves a
    // single step, back to the first type.
    wheel.deltaY = 0.5f; // the opposite way, past the leftover of the first notch
    panel.typeBox.mouseWheelMove (mouseEventOn (panel.typeBox, { 100, 15 }), wheel);
    pumpMessages();
    EXPECT_FLOAT_EQ (processor.parameterValue (Param::filterType), 0.0f);
}

//==================================================================================================
using PanelBindingTest = MainEditorFixture;

TEST_F (PanelBindingTest, FilterTypeArrowsWrapAtBothEnds)
{
    auto& editor = openEditor();
    auto& panel = editor.filterPanel;
    auto typeName = [&] { return panel.typeBox.getText(); };

    ASSERT_EQ (typeName(), "LPF 6");
    // From index 0 the previous type wraps to index 23, the last of the 24, and the next click
    // wraps forward to 0. Each click is pumped on its own because the name is read between them.
    panel.previousTypeButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (typeName(), "Ladder 48");
    EXPECT_FLOAT_EQ (rawParameter (Param::filterType), 23.0f);

    panel.nextTypeButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (typeName(), "LPF 6");

    panel.nextTypeButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (typeName(), "LPF 12");
    panel.previousTypeButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (typeName(), "LPF 6");
}

TEST_F (PanelBindingTest, PanelsFollowAndSetTheirParameters)
{
    auto& editor = openEditor();

    // Values are given in the parameters' own units, not normalised: 9 is the index of the filter
    // type and 2 that of the curve type.
    processor->setParameterValue (Param::ampAttack, (float) (0.5f));
    processor->setParameterValue (Param::filterType, (float) (9));
    processor->setParameterValue (Param::filterPower, (float) (true));
    processor->setParameterValue (Param::filterDecayCurveType, (float) (2));
    pumpMessages();

    // A tolerance is needed because 0.5 passes through float conversions between the parameter and
    // the knob.
    EXPECT_NEAR (editor.ampEnvelopePanel.attackKnob.knob.getValue(), 0.5, 1.0e-5);
    EXPECT_EQ (editor.filterPanel.typeBox.getText(), "SVF 12");
    EXPECT_TRUE (editor.filterPanel.bypassButton.getToggleState());
    EXPECT_EQ (editor.filterEnvelopePanel.decayCurve.getCurveType(), CurveSlider::powId);
    // The amp envelope keeps its own curve type, which shows that the two envelopes are not bound
    // to the same parameter.
    EXPECT_EQ (editor.ampEnvelopePanel.decayCurve.getCurveType(), CurveSlider::expId);

    // Now the other way, from control to parameter. The synchronous notification makes pumping
    // unnecessary.
    editor.filterPanel.resonanceKnob.knob.setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rawParameter (Param::filterRes), 0.25f);
    editor.ampEnvelopePanel.releaseCurve.setValue (-0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rawParameter (Param::ampReleaseCurve), -0.5f);
    EXPECT_EQ (editor.ampEnvelopePanel.title.getText(), "A M P");
    EXPECT_EQ (editor.filterEnvelopePanel.title.getText(), "F I L T E R");
}

//==================================================================================================
TEST (VolumelMeter, FillsTheTrackInProportionToTheLevel)
{
    OutputMeter outputMeter;
    MeterProbe meter (outputMeter);
    meter.setSize (136, 6);
    EXPECT_EQ (meter.getLevelDb(), -60.0f);

    const juce::Colour track (0xff666666), bar (0xff9d8df1);
    struct Case { float db; int fullPixels; };
    // The track covers -60 to +6 dB over 136 pixels. At -3 dB that is 57 / 66 * 136 = 117.5, so
    // 117 full pixels, and 0 dB gives 123.6, so 123. Levels outside the range are held at 0 and
    // 136.
    const Case cases[] = { { -100.0f, 0 }, { -60.0f, 0 }, { -3.0f, 117 }, { 0.0f, 123 }, { 6.0f, 136 }, { 20.0f, 136 } };

    for (const auto& c : cases)
    {
        meter.show (c.db);
        const auto image = snapshot (meter);
        int full = 0;
        // Row 3 is in the middle of the 6 pixel height. Only exact matches count, so a partly
        // covered pixel at the bar's end is left out.
        for (int x = 0; x < 136; ++x)
            if (image.getPixelAt (x, 3) == bar)
                ++full;
        EXPECT_EQ (full, c.fullPixels) << c.db << " dB";
        if (c.fullPixels < 136)
        {
            EXPECT_EQ (image.getPixelAt (135, 3), track) << c.db << " dB";
        }
    }
}

TEST (VolumelMeter, PollsTheOutputMetersPublishedLevel)
{
    VelmoraAudioProcessor processor;
    // One silent block is processed so that the output meter has been through a real update before
    // it is read.
    processor.prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    MeterProbe meter (processor.getOutputMeter());
    // Called directly so that the test does not have to wait for the timer.
    meter.timerCallback();
    EXPECT_EQ (meter.getLevelDb(), processor.getOutputMeter().getLevelDb());
    EXPECT_LE (meter.getLevelDb(), -60.0f); // silence draws no bar
}
