#pragma once

#include <array>
#include <cstddef>
#include <limits>

namespace velmora
{
struct FilterLanes;

/** Eight one-pole stages in series with resonance feedback from the eighth pole, in double.
    The output is taken after pole `slope + 1` (6 dB per octave per pole).

    The feedback gain is 4 x resonance, as long as the loop stays stable. Eight poles plus the
    one-sample feedback delay go unstable at a gain between 1 and about 1.88 depending on the
    cutoff (from resonance of roughly 0.25 to 0.47), and the output would grow without bound;
    the gain is therefore held at a safety margin below that limit for the current cutoff. */
class LadderFilter
{
public:
    static constexpr int numPoles = 8;
    /** Share of the stability limit the feedback gain may use. */
    static constexpr double stabilityMargin = 0.95;
    /** A stage's input gain (1 - b) is applied as two products, in these shares (3/13 and 10/13,
        as 11-digit decimals); the two products are kept apart because their sum rounds
        differently from one product, and the instrument's sound rests on it. */
    static constexpr double inputShareA = 0.23076923076, inputShareB = 0.76923076923;
    /** The rate the filter assumes before prepare: only its coefficients' starting point. */
    static constexpr double unpreparedSampleRate = 1000.0;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;
    void setResonance (double newResonance) noexcept { resonance = newResonance; }

    /** Filters every lane's samples in place with output after pole `slope + 1` (slope 0..7); a
        slope change clears the lane's poles. One cutoff per sample. See
        OnePoleCascade::processLanes. */
    template <int vectorWidth>
    static void processLanes (FilterLanes& lanes, int slope) noexcept;

    /** Pole j's state (0..7), in double: what the float output can hide. */
    double getPole (int j) const noexcept { return s[static_cast<std::size_t> (j)]; }

    /** The feedback gain at which the loop becomes unstable, for pole coefficient b in [0, 1]. */
    static double criticalGain (double b) noexcept;
    /** The feedback gain actually used for a resonance at pole coefficient b. */
    static double feedbackGain (double resonance, double b) noexcept;

private:
    /** Takes slope as the output mode, clearing the poles when it changes. */
    void selectSlope (int slope) noexcept;
    /** The per-sample coefficients for a cutoff, kept while cutoff and resonance stay. */
    void updateCoefficients (float newCutoff) noexcept;

    /** The cutoff an unused lane holds (its results are dropped). */
    static constexpr float unusedLaneCutoff = 1000.0f;

    double comp = 1.0;
    double u = 0.0;
    std::array<double, numPoles> s {};
    std::array<double, numPoles + 1> A { 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
    double cutoff = 200.0;
    double resonance = 0.0;

    /** The per-sample coefficients, kept for the cutoff and resonance they were computed from:
        an unchanged pair gives the same ones again without the exponential. */
    struct Coefficients
    {
        float cutoff = std::numeric_limits<float>::quiet_NaN();
        double resonance = 0.0;
        double b = 0.0, k = 0.0, a0 = 0.0, a1 = 0.0;
    };
    Coefficients coefficients;
    double cutoffScale = -6.283185307179586 / unpreparedSampleRate;
    int mode = 1;
};
} // namespace velmora
