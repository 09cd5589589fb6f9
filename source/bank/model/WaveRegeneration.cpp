/*
 * Synthesises into the caller's frame, then takes the peak with the offset already added, so
 * normalising scales the offset along with the harmonics.
 */
#include "bank/model/WaveRegeneration.h"

#include "bank/model/WaveTransforms.h"

namespace velmora
{
bool regenerateFrame (AdditiveSynthesis& synthesis, const HarmonicArray& magnitudes, const HarmonicArray& phases,
                      float offset, WaveFrame& out)
{
    synthesis.synthesise (magnitudes, phases, out, &offset);
    if (waveTransforms::peak (out) > 1.0f)
    {
        AdditiveSynthesis::normalise (out);
        return true;
    }
    return false;
}
} // namespace velmora
