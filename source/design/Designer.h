#pragma once

#include <juce_core/juce_core.h>

#include <array>

#include "design/AdditiveSynthesis.h"
#include "design/DesignerCurve.h"
#include "engine/WaveFrame.h"

namespace velmora
{
/** What the three waveform designers share: their curves (one or two), the harmonic spectrum they
    show (magnitudes and phases) and the output frame they produce, which the voices play while the
    designer is the sound source.

    The output frame is voice-read data: it is only ever replaced while holding the output lock
    given at construction (the lock the voices render under), and only for the copy. Everything
    else is message-thread data. A subclass computes into its own working frame and hands the
    result to publishOutput(). */
class Designer
{
public:
    virtual ~Designer() = default;

    int getNumCurves() const noexcept { return numCurves; }
    /** Curve i (0, or 0..1 for a designer with two curves). */
    DesignerCurve& getCurve (int i = 0) noexcept { return curves[(size_t) juce::jlimit (0, numCurves - 1, i)]; }
    const DesignerCurve& getCurve (int i = 0) const noexcept { return curves[(size_t) juce::jlimit (0, numCurves - 1, i)]; }

    /** Rasterises every curve's points into its published values (after the points were replaced
        from outside the curve editor). */
    void publishCurves();

    /** Recomputes the spectrum and the output from the published curve values and the designer's
        rate parameter (its "Phase Cycle" / "Chirp Ratio" value). */
    virtual void recalculate (float rate) = 0;

    /** The harmonic spectrum of the last result (512 entries each), which the designer's value
        tables show. The tables hold these references; they are read-only there. */
    const HarmonicArray& getMagnitudes() const noexcept { return magnitudes; }
    const HarmonicArray& getPhases() const noexcept { return phases; }
    HarmonicArray& getMagnitudes() noexcept { return magnitudes; }
    HarmonicArray& getPhases() noexcept { return phases; }

    /** The frame the voices play while this designer is the source. */
    const WaveFrame& getOutput() const noexcept { return output; }
    /** Replaces the output frame as it is (a restored state brings its own), under the lock. */
    void setOutput (const WaveFrame& frame);

protected:
    Designer (const juce::CriticalSection& outputLock, int numberOfCurves);

    /** Copies a newly computed frame into the output under the lock. */
    void publishOutput (const WaveFrame& frame) { setOutput (frame); }

    AdditiveSynthesis synthesis;
    HarmonicArray magnitudes {}, phases {};

private:
    const juce::CriticalSection& lock;
    const int numCurves;
    std::array<DesignerCurve, 2> curves;
    WaveFrame output {};

    JUCE_DECLARE_NON_COPYABLE (Designer)
};
} // namespace velmora
