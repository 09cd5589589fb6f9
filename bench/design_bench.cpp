// The wave designers recompute synchronously on every drag event, so one edit (curve
// recalculation plus the designer's transforms) must stay far below a display frame (~16 ms).
#include <benchmark/benchmark.h>

#include "design/model/ArcPhaseDesigner.h"
#include "design/model/ChirpPhaseDesigner.h"
#include "design/model/CurveEditModel.h"
#include "design/model/CurveRepair.h"
#include "design/model/SineDesigner.h"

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

/** A drag event on a curve with one segment holding `state.range (0)` control points of weight 1
    spread over the whole width: the Bezier cost grows with width x degree^2. */
void curveDragEvent (benchmark::State& state)
{
    std::vector<velmora::MsegPoint> points = velmora::defaultCurve();
    const int controls = (int) state.range (0);
    for (int i = 0; i < controls; ++i)
        points.insert (points.end() - 1, { 3, 1.0f + 1000.0f * (float) i / (float) controls, (float) (i * 37 % 400), 1 });
    std::array<float, velmora::curveWidth> values {};
    velmora::CurveEditModel model (points, values, velmora::factorialTable());
    float y = 0.0f;
    for (auto _ : state)
    {
        model.movePoint (0, 0.0f, y, velmora::CurveEditModel::freeMode);
        y = y > 398.0f ? 0.0f : y + 1.0f;
    }
}
} // namespace

BENCHMARK_TEMPLATE (designerRecalculate, velmora::ArcPhaseDesigner)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (designerRecalculate, velmora::ChirpPhaseDesigner)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (designerRecalculate, velmora::SineDesigner)->Unit (benchmark::kMicrosecond);
BENCHMARK (curveDragEvent)->Arg (0)->Arg (4)->Arg (20)->Arg (168)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
