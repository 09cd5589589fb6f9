/*
 * Turns a frame into editable spectrum tables and back, normalising results that peak above 1.
 */
#include "bank/FrameSpectrum.h"

#include "bank/WaveTransforms.h"

namespace velmora
{
void FrameSpectrum::analyse (const WaveFrame& frame)
{
    synthesis.analyse (frame, magnitudes, &phases, &dcOffset);
}

bool FrameSpectrum::regenerate (WaveFrame& out)
{
    synthesis.synthesise (magnitudes, phases, out, &dcOffset);
    if (waveTransforms::peak (out) > 1.0f)
    {
        // Only out is changed, so the tables still describe the frame before normalising.
        AdditiveSynthesis::normalise (out);
        return true;
    }
    return false;
}

void FrameSpectrum::clear() noexcept
{
    magnitudes.fill (0.0);
    phases.fill (0.0);
    dcOffset = 0.0f;
}
} // namespace velmora
