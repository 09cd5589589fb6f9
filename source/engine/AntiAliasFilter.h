#pragma once

#include <array>

namespace velmora
{
/** The oscillator's anti-alias lowpass: eight identical trapezoidal state-variable sections
    (Q = 1/sqrt 2) in series at the oversampled rate, cutoff fixed at 22 kHz. */
class AntiAliasFilter
{
public:
    static constexpr int numSections = 8;

    /** Takes the device rate; the filter itself runs at 16 times that. Clears the states. */
    void prepare (double deviceSampleRate) noexcept;
    void reset() noexcept;

    /** Filters in place, then snaps states below 1e-8 to zero so they never go denormal. */
    void process (float* samples, int numSamples) noexcept;

    float getG() const noexcept { return g; }

    /** What one section computes with: v = (x - gR s1 - s2) h g, then bp = v + s1, s1 = v + bp,
        w = g bp, lp = w + s2, s2 = w + lp, lp being the output. Every section shares them. */
    struct Coefficients
    {
        float gR, h, g;
    };
    Coefficients getCoefficients() const noexcept { return { g + R, h, g }; }

    /** The two states of each section, for a renderer that runs the sections of several filters
        together (OscillatorLanes) and must leave them as process() would. */
    using States = std::array<float, numSections>;
    States& getState1() noexcept { return s1; }
    States& getState2() noexcept { return s2; }

private:
    States s1 {}, s2 {};
    float g = 0.0f, h = 0.0f, R = 0.0f;
    float Q = 0.70710677f;
    double sampleRate = 16.0 * 44100.0;
};
} // namespace velmora
