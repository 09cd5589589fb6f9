// A curve drag delivered faster than the display refreshes paints the curve editor, the waveform
// display under it and the spectrum table at most once per display frame, not once per mouse
// event: every view asks for its repaint and the window's peer paints what was asked for once at
// each frame. The paints are counted through the framework's component effect (called once each
// time a component is painted); the frames through a vertical-blank attachment (called once per
// frame, just before the peer paints).
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "ui/WaveDrawCanvas.h"
#include "views/shared/ValueTable.h"

#include <cmath>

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

/** Records the areas a component asks to have repainted (a component with a cached image hands
    them to it, on the desktop or not). */
struct RepaintRecorder : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { areas.add ({ 0, 0, 1 << 20, 1 << 20 }); return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return false; }
    void releaseResources() override {}

    juce::RectangleList<int> areas;
};

juce::Image paintWhole (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

/** Pixels that differ between two paints and lie outside the repainted areas. */
int changedOutside (const juce::Image& before, const juce::Image& after, const juce::RectangleList<int>& areas)
{
    int outside = 0;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            if (before.getPixelAt (x, y) != after.getPixelAt (x, y) && ! areas.containsPoint ({ x, y }))
                ++outside;
    return outside;
}

double areaOf (const juce::RectangleList<int>& areas)
{
    double total = 0;
    for (const auto& r : areas)
        total += (double) r.getWidth() * r.getHeight();
    return total;
}
} // namespace

TEST (RepaintedAreas, CoverEveryPixelThatChangesAndLittleMore)
{
    // The waveform display and the spectrum table repaint only where their content changed; what
    // they leave out must paint exactly as before. Each change: the frames or values before and
    // after, and the most of the view's area the change may repaint.
    const auto frameOf = [] (const std::function<float (int)>& f)
    {
        WaveFrame frame {};
        for (int n = 0; n < frameSize; ++n)
            frame[(size_t) n] = f (n);
        return frame;
    };
    const auto sine = [] (double cycles, double phase)
    {
        return [=] (int n) { return (float) (0.9 * std::sin (juce::MathConstants<double>::twoPi * (cycles * n / frameSize + phase))); };
    };
    struct WaveCase { const char* name; WaveFrame before, after; double mostShare; };
    auto spiked = frameOf (sine (1, 0));
    spiked[700] = -0.8f;
    const std::vector<WaveCase> waves {
        { "same", frameOf (sine (1, 0)), frameOf (sine (1, 0)), 0.0 },
        { "flat, a pixel higher", frameOf ([] (int) { return 0.3f; }), frameOf ([] (int) { return 0.3f + 1.0f / 199.0f; }), 0.1 },
        { "one sample", frameOf (sine (1, 0)), spiked, 0.25 },
        { "shifted a little", frameOf (sine (1, 0)), frameOf (sine (1, 0.002)), 0.8 },
        { "dense to smooth", frameOf (sine (400, 0)), frameOf (sine (3, 0)), 1.0 },
        { "smooth to dense", frameOf (sine (3, 0)), frameOf (sine (300, 0.1)), 1.0 },
    };
    for (const auto& c : waves)
    {
        WaveDrawCanvas canvas;
        canvas.setVisible (true);
        canvas.setSamples (c.before);
        const auto before = paintWhole (canvas);
        auto* recorder = new RepaintRecorder(); // the component owns it
        canvas.setCachedComponentImage (recorder);
        recorder->areas.clear(); // installing it repaints the whole component
        canvas.showSamples (c.after);
        const auto areas = recorder->areas;
        canvas.setCachedComponentImage (nullptr);
        EXPECT_EQ (changedOutside (before, paintWhole (canvas), areas), 0) << c.name;
        EXPECT_LE (areaOf (areas), c.mostShare * 1024 * 400) << c.name;
    }

    struct TableCase { const char* name; std::vector<std::pair<int, double>> changes; double mostShare; };
    const std::vector<TableCase> tables {
        { "same", {}, 0.0 },
        { "one bar up", { { 40, 0.7 } }, 0.01 },
        { "one bar down", { { 3, 0.0 } }, 0.01 },
        { "bars far apart", { { 5, 0.2 }, { 400, 0.05 } }, 0.8 },
    };
    for (const auto& c : tables)
    {
        ValueTable::Values values {};
        for (size_t b = 0; b < values.size(); ++b)
            values[b] = 0.5 / (double) (b + 1);
        ValueTable table (values, 75, {});
        table.setVisible (true);
        const auto before = paintWhole (table);
        for (const auto& [bin, value] : c.changes)
            values[(size_t) bin] = value;
        auto* recorder = new RepaintRecorder(); // the component owns it
        table.setCachedComponentImage (recorder);
        recorder->areas.clear(); // installing it repaints the whole component
        table.refreshFromData();
        const auto areas = recorder->areas;
        table.setCachedComponentImage (nullptr);
        EXPECT_EQ (changedOutside (before, paintWhole (table), areas), 0) << c.name;
        EXPECT_LE (areaOf (areas), c.mostShare * table.getWidth() * table.getHeight()) << c.name;
    }
}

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
