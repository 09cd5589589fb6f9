#pragma once

#include <array>

namespace velmora
{
struct OscillatorLanes;

/** The oscillator's anti-alias lowpass: eight identical trapezoidal state-variable sections
    (Q = 1/sqrt 2) in series at the oversampled rate, cutoff fixed at 22 kHz. This object holds a
    voice's sections and their coefficients; the sections run in the oscillator stage's lanes
    (OscillatorLanes), into which the voice writes them and from which it reads them back. */
class AntiAliasFilter
{
public:
    static constexpr int numSections = 8;
    /** The cutoff, in hertz, whatever the rate. */
    static constexpr double cornerHertz = 22000.0;
    /** Each section's Q: 1/sqrt 2 as a float, a Butterworth section. */
    static constexpr float butterworthQ = 0.70710677f;

    /** Takes the device rate; the filter itself runs at oversamplingFactor times that. Clears the
        states. Message thread (or audio thread before the voice renders). */
    void prepare (double deviceSampleRate) noexcept;
    void reset() noexcept;

    /** What one section computes with: v = (x - gR s1 - s2) h g, then bp = v + s1, s1 = v + bp,
        w = g bp, lp = w + s2, s2 = w + lp, lp being the output. Every section shares them. */
    struct Coefficients
    {
        float gR, h, g;

        bool operator== (const Coefficients& other) const noexcept
        {
            return gR == other.gR && h == other.h && g == other.g;
        }
    };
    Coefficients getCoefficients() const noexcept { return { g + R, h, g }; }

    /** Copies the section states into anti-alias chain `chain` of the oscillator stage, and back.
        (No state is ever denormal: the stages run with denormals flushed to zero.) */
    void writeLane (OscillatorLanes& lanes, int chain) const noexcept;
    void readLane (const OscillatorLanes& lanes, int chain) noexcept;

private:
    using States = std::array<float, numSections>;
    States s1 {}, s2 {};
    float g = 0.0f, h = 0.0f, R = 0.0f;
    float Q = butterworthQ;
};
} // namespace velmora
