// The wave designers recompute synchronously on every drag event, so one edit (curve
// recalculation plus the designer's transforms) must stay far below a display frame (~16 ms).
#include <benchmark/benchmark.h>

#include <cmath>

#include <juce_gui_basics/juce_gui_basics.h>

#include "design/ArcPhaseDesigner.h"
#include "design/ChirpPhaseDesigner.h"
#include "design/CurveEditModel.h"
#include "design/CurveRepair.h"
#include "design/SineDesigner.h"
#include "editor/PanelModels.h"
#include "processor/PluginProcessor.h"
#include "ui/WaveDrawCanvas.h"
#include "views/design/ArcPhaseCompo.h"

namespace
{
/** One recalculation with the default curves and rate 1, its output written under a lock as the
    instrument does. */
template <typename Designer>
void designerRecalculate (benchmark::State& state)
{
    juce::CriticalSection outputLock;
    Designer designer (outputLock);
    designer.publishCurves();
    for (auto _ : state)
    {
        designer.recalculate (1.0f);
        benchmark::DoNotOptimize (designer.getOutput().data());
    }
}

/** A curve of one segment holding `controls` control points of weight 1 spread over the whole
    width: the Bezier cost grows with width x degree^2. */
std::vector<velmora::MsegPoint> oneSegment (int controls)
{
    std::vector<velmora::MsegPoint> points = velmora::defaultCurve();
    for (int i = 0; i < controls; ++i)
        points.insert (points.end() - 1, { velmora::MsegPoint::controlPoint, 1.0f + 1000.0f * (float) i / (float) controls,
                                           (float) (i * 37 % 400), 1 });
    return points;
}

/** The model step of a drag event: move the start point, rasterise and publish. */
void curveDragEvent (benchmark::State& state)
{
    auto points = oneSegment ((int) state.range (0));
    std::array<float, velmora::curveWidth> values {};
    velmora::CurveEditModel model (points, values, velmora::factorialTable());
    float y = 0.0f;
    for (auto _ : state)
    {
        model.movePoint (0, 0.0f, y, velmora::CurveEditModel::freeMode);
        y = y > 398.0f ? 0.0f : y + 1.0f;
    }
}

juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, {}, now, 1, dragged);
}

/** A whole drag event in the Arc Phase view, from the curve editor's mouse handler to the
    republished curve values and the recomputed frame the voices play (and the displays fed). The
    start point of a one-segment curve is dragged up and down; the segment holds
    `state.range (0)` control points, so the curve has that many points plus two. */
void curveEditorDragEvent (benchmark::State& state)
{
    velmora::VelmoraAudioProcessor processor;
    processor.getDesigners().getCurve (velmora::arcCurveSlot).points = oneSegment ((int) state.range (0));
    velmora::ArcPhaseCompo panel (velmora::designerPanelModel (processor, velmora::arcPhaseSource));
    auto& editor = panel.getCurveEditor (0);
    editor.recalculate();

    editor.mouseMove (mouseEvent (editor, { 0.0f, 0.0f }, false));
    editor.mouseDown (mouseEvent (editor, { 0.0f, 0.0f }, false));
    editor.mouseDrag (mouseEvent (editor, { 0.0f, 1.0f }, true)); // the drag begins
    float y = 1.0f;
    for (auto _ : state)
    {
        y = y > 398.0f ? 0.0f : y + 1.0f;
        editor.mouseDrag (mouseEvent (editor, { 0.0f, y }, true));
        benchmark::DoNotOptimize (processor.getDesigners().get (velmora::arcPhaseSource).getOutput().data());
    }
    editor.mouseUp (mouseEvent (editor, { 0.0f, y }, false));
}
} // namespace

/** One paint of the waveform display (software renderer, as on Linux) showing a sine of
    `cycles` cycles per frame at full scale: 1 is the default's kind of picture, 512 the densest
    a designer's rate can ask for (a cycle every two pixels), 16 and 31 the densest drawn as a
    path, 0 white noise. */
void waveDisplayPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    velmora::WaveFrame frame {};
    juce::Random random (1);
    for (size_t n = 0; n < frame.size(); ++n)
        frame[n] = state.range (0) == 0 ? random.nextFloat() * 2.0f - 1.0f // noise
                                        : (float) std::sin (juce::MathConstants<double>::twoPi * (double) state.range (0) * (double) n / (double) frame.size());
    velmora::WaveDrawCanvas canvas;
    canvas.setSamples (frame);
    juce::Image image (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        canvas.paintEntireComponent (g, false);
    }
}

BENCHMARK_TEMPLATE (designerRecalculate, velmora::ArcPhaseDesigner)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (designerRecalculate, velmora::ChirpPhaseDesigner)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (designerRecalculate, velmora::SineDesigner)->Unit (benchmark::kMicrosecond);
BENCHMARK (curveDragEvent)->Arg (0)->Arg (4)->Arg (20)->Arg (168)->Unit (benchmark::kMillisecond);
// 18 control points: a 20-point curve; 168: a 170-point control polygon, the largest a segment takes.
BENCHMARK (waveDisplayPaint)->Arg (1)->Arg (15)->Arg (17)->Arg (64)->Arg (128)->Arg (300)->Arg (512)->Arg (0)->Unit (benchmark::kMillisecond);
// Curves of 3, 20, 100 and 168 points, and the largest polygon a segment takes (170).
BENCHMARK (curveEditorDragEvent)->Arg (1)->Arg (18)->Arg (98)->Arg (166)->Arg (168)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // The views need the framework's GUI set-up, as in the plug-in; no window is opened.
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
