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

private:
    std::array<float, numSections> s1 {}, s2 {};
    float g = 0.0f, h = 0.0f, R = 0.0f;
    float Q = 0.70710677f;
    double sampleRate = 16.0 * 44100.0;
};
} // namespace velmora
