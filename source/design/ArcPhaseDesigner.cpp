#include "design/ArcPhaseDesigner.h"

#include <cmath>

namespace velmora
{
void ArcPhaseDesigner::computePhases (const std::array<float, curveWidth>& values, float rate, HarmonicArray& phases)
{
    for (size_t i = 0; i < phases.size(); ++i)
    {
        float p = rate * values[2 * i];
        // Same result as subtracting 1 until below 1 (exact for these magnitudes), without a
        // loop whose length depends on the value.
        if (std::isfinite (p) && p >= 1.0f)
            p -= std::floor (p);
        phases[i] = (double) p;
    }
}

void ArcPhaseDesigner::recalculate (float rate)
{
    computePhases (getCurve().values, rate, phases);
    synthesis.synthesiseNormalised (AdditiveSynthesis::sawtoothAmplitudes(), phases, wave, magnitudes);
    publishOutput (wave);
}
} // namespace velmora
