// A curve drag delivered faster than the display refreshes paints the curve editor, the waveform
// display under it and the spectrum table at most once per display frame, not once per mouse
// event: every view asks for its repaint and the window's peer paints what was asked for once at
// each frame. The paints are counted through the framework's component effect (called once each
// time a component is painted); the frames through a vertical-blank attachment (called once per
// frame, just before the peer paints).
#include "MainEditorFixture.h"
#include "PeerMouse.h"

namespace velmora::testing
{
namespace
{
/** Draws the component as painted and counts the paints. */
struct PaintCounter : juce::ImageEffectFilter
{
    void applyEffect (juce::Image& image, juce::Graphics& g, float, float alpha) override
    {
        ++paints;
        g.setOpacity (alpha);
        g.drawImageAt (image, 0, 0);
    }

    int paints = 0;
};
} // namespace

TEST_F (MainEditorFixture, ACurveDragPaintsEachViewAtMostOncePerDisplayFrame)
{
    auto& editor = openEditor();
    PeerMouse mouse (*wrapper);
    auto& panel = editor.arcPhasePanel;
    ASSERT_TRUE (panel.isVisible());
    auto& curveEditor = panel.getCurveEditor (0);
    const auto onCurve = [&] (float x, float y) { return wrapper->getLocalPoint (&curveEditor, juce::Point<float> (x, y)); };

    // A control point to drag, and the window painted and settled.
    mouse.move (onCurve (500, 300));
    mouse.press (onCurve (500, 300));
    mouse.drag (onCurve (501, 300));
    pumpMessages (200);

    PaintCounter curvePaints, wavePaints, tablePaints;
    curveEditor.setComponentEffect (&curvePaints);
    panel.getWaveCanvas().setComponentEffect (&wavePaints);
    panel.getTableView().getMagnitudeTable().setComponentEffect (&tablePaints);
    int frames = 0;
    juce::VBlankAttachment frameCounter (wrapper.get(), [&frames] { ++frames; });

    // 120 events, each a step of the curve, in bursts of four with the message loop running
    // between: faster than the display refreshes, as a fast pointer delivers them.
    constexpr int events = 120, burst = 4;
    const auto before = processor->getDesigners().getCurve (arcCurveSlot).points;
    for (int i = 1; i <= events; ++i)
    {
        mouse.drag (onCurve (501.0f + (float) (i % 40), 300.0f - (float) i));
        if (i % burst == 0)
            pumpMessages (1);
    }
    mouse.release (onCurve (501.0f + (float) (events % 40), 300.0f - (float) events));
    pumpMessages (50);
    const int framesDuringDrag = frames;

    curveEditor.setComponentEffect (nullptr);
    panel.getWaveCanvas().setComponentEffect (nullptr);
    panel.getTableView().getMagnitudeTable().setComponentEffect (nullptr);

    ASSERT_NE (processor->getDesigners().getCurve (arcCurveSlot).points, before);
    // The events came faster than the frames, so painting per event would show.
    ASSERT_LT (framesDuringDrag, events / 2);
    for (const auto& [name, counter] : { std::pair<const char*, PaintCounter*> { "curve", &curvePaints },
                                         { "waveform", &wavePaints }, { "table", &tablePaints } })
    {
        SCOPED_TRACE (name);
        EXPECT_GE (counter->paints, 1);
        EXPECT_LE (counter->paints, framesDuringDrag + 1) << framesDuringDrag << " frames";
    }
}
} // namespace velmora::testing
