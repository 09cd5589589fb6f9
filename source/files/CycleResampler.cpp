#include "files/CycleResampler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora
{
namespace
{
constexpr double pi = 3.14159265358979323846;

bool isPowerOfTwo (int n) noexcept { return n > 0 && (n & (n - 1)) == 0; }

int nextPowerOfTwo (int n) noexcept
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

/** exp (-2 pi i k / n) for k < n / 2: the twiddle factors of a transform of size n. */
std::vector<std::complex<double>> twiddlesFor (size_t n)
{
    std::vector<std::complex<double>> w (n / 2);
    for (size_t k = 0; k < w.size(); ++k)
    {
        const double angle = -2.0 * pi * (double) k / (double) n;
        w[k] = { std::cos (angle), std::sin (angle) };
    }
    return w;
}

/** In-place iterative radix-2 transform of data (its size a power of two, twiddles from
    twiddlesFor of that size): forward, or inverse without the 1 / n scaling. */
void transform (std::vector<std::complex<double>>& data, const std::vector<std::complex<double>>& twiddles, bool inverse)
{
    const size_t n = data.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (data[i], data[j]);
    }

    for (size_t span = 2; span <= n; span <<= 1)
    {
        const size_t half = span / 2, step = n / span;
        for (size_t k = 0; k < half; ++k)
        {
            const auto w = inverse ? std::conj (twiddles[k * step]) : twiddles[k * step];
            for (size_t start = 0; start < n; start += span)
            {
                auto& a = data[start + k];
                auto& b = data[start + k + half];
                const auto t = w * b;
                b = a - t;
                a += t;
            }
        }
    }
}
} // namespace

CycleResampler::CycleResampler (int cycleLength)
    : length (std::clamp (cycleLength, 1, maxCycleLength))
{
    // Harmonics that fit below both Nyquist frequencies (the cycle's and the frame's).
    numBins = std::min (length / 2, frameSize / 2 - 1) + 1;
    if (length <= frameSize && length % 2 == 0)
        numBins = length / 2 + 1; // the cycle's own Nyquist term fits too
    bins.resize ((size_t) numBins);
    frameSpectrum.resize ((size_t) frameSize);

    frameTwiddles = twiddlesFor ((size_t) frameSize);
    bluestein = ! isPowerOfTwo (length);
    if (! bluestein)
    {
        work.resize ((size_t) length);
        cycleTwiddles = twiddlesFor (work.size());
        return;
    }

    // Bluestein: X[k] = w[k] * sum_n (x[n] w[n]) conj (w[k - n]) with w[m] = exp (-i pi m^2 / L),
    // a convolution done with transforms of a power-of-two size. Only bins 0 .. numBins - 1 are
    // wanted, so the circular convolution needs to be exact for those alone: lags from -(L - 1)
    // to numBins - 1, hence a size of at least L + numBins - 1 (not 2L - 1).
    const int size = nextPowerOfTwo (length + numBins - 1);
    work.resize ((size_t) size);
    cycleTwiddles = twiddlesFor (work.size());
    chirp.resize ((size_t) length);
    kernel.assign ((size_t) size, {});
    for (int m = 0; m < length; ++m)
    {
        // m^2 mod 2L keeps the angle exact for long cycles.
        const auto square = (long long) m * m % (2LL * length);
        const double angle = -pi * (double) square / (double) length;
        chirp[(size_t) m] = { std::cos (angle), std::sin (angle) };
        if (m < numBins)
            kernel[(size_t) m] = std::conj (chirp[(size_t) m]);
        if (m > 0)
            kernel[(size_t) (size - m)] = std::conj (chirp[(size_t) m]);
    }
    transform (kernel, cycleTwiddles, false);
}

void CycleResampler::measure (const float* cycle)
{
    if (! bluestein)
    {
        for (int n = 0; n < length; ++n)
            work[(size_t) n] = { (double) cycle[n], 0.0 };
        transform (work, cycleTwiddles, false);
        std::copy_n (work.begin(), numBins, bins.begin());
        return;
    }

    std::fill (work.begin(), work.end(), Complex {});
    for (int n = 0; n < length; ++n)
        work[(size_t) n] = (double) cycle[n] * chirp[(size_t) n];
    transform (work, cycleTwiddles, false);
    for (size_t i = 0; i < work.size(); ++i)
        work[i] *= kernel[i];
    transform (work, cycleTwiddles, true);
    const double scale = 1.0 / (double) work.size();
    for (int k = 0; k < numBins; ++k)
        bins[(size_t) k] = work[(size_t) k] * scale * chirp[(size_t) k];
}

void CycleResampler::resample (const float* cycle, WaveFrame& frame)
{
    measure (cycle);

    // The frame's spectrum: the cycle's harmonics, scaled for the new length, and their mirror
    // images. A Nyquist term of the cycle (real for a real cycle) is split evenly between its two
    // images, as the trigonometric interpolation of the cycle has it.
    std::fill (frameSpectrum.begin(), frameSpectrum.end(), Complex {});
    const double scale = (double) frameSize / (double) length;
    const bool hasNyquistTerm = length % 2 == 0 && numBins == length / 2 + 1 && length > 1;
    for (int k = 0; k < numBins; ++k)
    {
        auto value = bins[(size_t) k] * scale;
        if (hasNyquistTerm && k == numBins - 1)
        {
            value = Complex (value.real() * 0.5, 0.0);
            frameSpectrum[(size_t) k] += value;
            frameSpectrum[(size_t) ((frameSize - k) % frameSize)] += value;
            continue;
        }
        frameSpectrum[(size_t) k] += value;
        if (k > 0)
            frameSpectrum[(size_t) (frameSize - k)] += std::conj (value);
    }

    // Cycles near the float range can ring past it: such samples stay at the largest float.
    transform (frameSpectrum, frameTwiddles, true);
    constexpr double largest = std::numeric_limits<float>::max();
    for (int n = 0; n < frameSize; ++n)
    {
        const double value = frameSpectrum[(size_t) n].real() / (double) frameSize;
        frame[(size_t) n] = std::isfinite (value) ? (float) std::clamp (value, -largest, largest) : 0.0f;
    }
}
} // namespace velmora
