/*
 * Edits a frame in place by negating, reversing or rotating its samples. Changes of the start
 * point are rotations, so no sample is lost. The zero-crossing searches compare the sign classes
 * of neighbouring samples and pass the start they find to rotateToStart.
 */
#include "bank/WaveTransforms.h"

#include <algorithm>
#include <cmath>

namespace velmora::waveTransforms
{
namespace
{
    constexpr int size = (int) std::tuple_size<WaveFrame>::value;
}

int sign (float x) noexcept
{
    return x > 0.0f ? 1 : (x < 0.0f ? -1 : 0);
}

void invert (WaveFrame& frame) noexcept
{
    for (auto& s : frame)
        s = -s;
}

void reverse (WaveFrame& frame) noexcept
{
    std::reverse (frame.begin(), frame.end());
}

void shiftLeft (WaveFrame& frame) noexcept
{
    // std::rotate brings its second argument to the front, so the last sample wraps round to index
    // 0.
    std::rotate (frame.begin(), frame.end() - 1, frame.end());
}

void shiftRight (WaveFrame& frame) noexcept
{
    std::rotate (frame.begin(), frame.begin() + 1, frame.end());
}

void rotateToStart (WaveFrame& frame, int start) noexcept
{
    // A negative start leaves a negative remainder, hence the added size: -1 becomes 2047.
    start = ((start % size) + size) % size;
    std::rotate (frame.begin(), frame.begin() + start, frame.end());
}

ZeroCrossResult zeroCrossRight (WaveFrame& frame) noexcept
{
    for (int i = 0; i < size; ++i)
    {
        if (sign (frame[(size_t) i]) != sign (frame[(size_t) ((i + 1) % size)]))
        {
            // Only the wrap-around pair differs: the frame already starts right after the change.
            if (i == size - 1)
                return ZeroCrossResult::unchanged;

            // For a first change between samples 99 and 100, i is 99 and sample 100 becomes the
            // start.
            rotateToStart (frame, i + 1);
            return ZeroCrossResult::rotated;
        }
    }
    return ZeroCrossResult::noSignChange;
}

ZeroCrossResult zeroCrossLeft (WaveFrame& frame) noexcept
{
    for (int j = size - 1; j >= 2; --j)
    {
        if (sign (frame[(size_t) j]) != sign (frame[(size_t) (j - 1)]))
        {
            // For a last change between samples 99 and 100, j is 100 and sample 99 becomes the
            // start.
            rotateToStart (frame, j - 1);
            return ZeroCrossResult::rotated;
        }
    }

    if (sign (frame[1]) != sign (frame[(size_t) (size - 1)]))
    {
        rotateToStart (frame, size - 1);
        return ZeroCrossResult::rotated;
    }
    return ZeroCrossResult::noSignChange;
}

float peak (const WaveFrame& frame) noexcept
{
    float p = 0.0f;
    for (auto s : frame)
        p = std::max (p, std::abs (s));
    return p;
}
} // namespace velmora::waveTransforms
