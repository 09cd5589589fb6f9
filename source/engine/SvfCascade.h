#pragma once

#include <array>


namespace velmora
{
struct FilterLanes;

/** Up to four trapezoidal state-variable lowpass sections in series, sharing one cutoff and Q.
    Output mode m (0..7) runs m / 2 + 1 sections; even modes add the last section's band-pass to
    its low-pass (one pole's worth of slope less), odd modes take the low-pass alone. */
class SvfCascade
{
public:
    static constexpr int numSections = 4;
    static constexpr float minimumQ = 0.70710677f;
    static constexpr float maximumQ = 2.0f;
    static constexpr float qRange = 1.2928932f;

    void prepare (double newSampleRate) noexcept;
    void reset() noexcept;
    /** Sets Q and recomputes the coefficients for the last cutoff. */
    void setQ (float newQ) noexcept;

    /** Filters every lane's samples in place with output mode `mode` (0..7), one cutoff per
        sample; the coefficients follow the cutoff whenever it changes. See
        OnePoleCascade::processLanes. */
    template <int vectorWidth>
    static void processLanes (FilterLanes& lanes, int mode) noexcept;

private:
    void updateCoefficients() noexcept;

    int outputMode = 0;
    float g = 0.0f, h = 0.0f, R = 0.0f;
    std::array<float, numSections> s1 {}, s2 {};
    double sampleRate = 44100.0;
    float cutoff = 1000.0f;
    float Q = minimumQ;
};
} // namespace velmora
