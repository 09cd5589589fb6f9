#pragma once
// One fuzz input given to the wavetable file reader; shared by the libFuzzer target and the test that
// replays the seeds and the kept crash inputs. The whole input is the file.

#include "bank/WavetableBank.h"
#include "files/WavetableFile.h"

#include <cmath>
#include <cstdint>

namespace velmora::fuzz
{
/** Reads the input; returns false when the reader broke a promise (the fuzzer turns that into a
    crash report): a refused file has no frames and one sentence; an accepted one has 1..128 finite
    frames that a bank takes and that write and read back unchanged. */
inline bool applyWavetableInput (const uint8_t* data, size_t size)
{
    const auto result = wavetableFile::decode (data, size, "fuzz.wav");
    if (! result.succeeded())
        return result.frames.empty() && result.error.endsWith (".");

    if (result.frames.empty() || result.frames.size() > (size_t) maxFrames || result.droppedFrames < 0)
        return false;
    for (const auto& frame : result.frames)
        for (float s : frame)
            if (! std::isfinite (s))
                return false;

    juce::CriticalSection lock;
    WavetableBank bank (lock);
    if (bank.replaceAllFrames (result.frames) != (int) result.frames.size())
        return false;

    const auto bytes = wavetableFile::encode (bank.getFrames());
    const auto again = wavetableFile::decode (bytes.getData(), bytes.getSize(), "again.wav");
    return again.succeeded() && again.frames == result.frames;
}
} // namespace velmora::fuzz
