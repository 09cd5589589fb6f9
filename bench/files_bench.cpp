// Wavetable files: reading (decode from memory, resampling included) and encoding whole banks. The
// worst case the reader accepts is 128 frames of a 65521-sample cycle (a prime length: the slowest
// transform), about 32 MB of float data.
#include <benchmark/benchmark.h>

#include "files/WavetableFile.h"

#include <cmath>
#include <cstring>

namespace
{
/** A float wavetable file of `frames` frames of `cycle` samples with a "clm " chunk. */
juce::MemoryBlock makeFile (int frames, int cycle)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    const std::string clm = "<!>" + std::to_string (cycle);
    const auto clmBytes = (int) clm.size() + (int) (clm.size() & 1);
    const auto dataBytes = frames * cycle * 4;
    out.write ("RIFF", 4);
    out.writeInt (4 + 24 + 8 + clmBytes + 8 + dataBytes);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (3);
    out.writeShort (1);
    out.writeInt (44100);
    out.writeInt (44100 * 4);
    out.writeShort (4);
    out.writeShort (32);
    out.write ("clm ", 4);
    out.writeInt ((int) clm.size());
    out.write (clm.data(), clm.size());
    if (clm.size() & 1)
        out.writeByte (0);
    out.write ("data", 4);
    out.writeInt (dataBytes);
    for (int f = 0; f < frames; ++f)
        for (int n = 0; n < cycle; ++n)
            out.writeFloat ((float) std::sin (2.0 * M_PI * (f + 1) * n / cycle));
    out.flush();
    return block;
}

void readTable (benchmark::State& state)
{
    const auto file = makeFile ((int) state.range (0), (int) state.range (1));
    for (auto _ : state)
    {
        auto result = velmora::wavetableFile::decode (file.getData(), file.getSize(), "bench.wav");
        benchmark::DoNotOptimize (result.frames.data());
    }
    state.counters["MB"] = (double) file.getSize() / 1.0e6;
}

void writeBank (benchmark::State& state)
{
    std::vector<velmora::WaveFrame> frames ((size_t) state.range (0));
    for (auto& f : frames)
        for (size_t n = 0; n < f.size(); ++n)
            f[n] = (float) std::sin (0.01 * (double) n);
    for (auto _ : state)
    {
        auto bytes = velmora::wavetableFile::encode (frames, (int) state.range (1));
        benchmark::DoNotOptimize (bytes.getData());
    }
}
} // namespace

// frames, samples per frame
BENCHMARK (readTable)->Args ({ 128, 2048 })->Args ({ 1, 600 })->Args ({ 128, 256 })->Args ({ 128, 1000 })
                     ->Args ({ 128, 4096 })->Args ({ 128, 65521 })->Unit (benchmark::kMillisecond);
// frames, bits
BENCHMARK (writeBank)->Args ({ 128, 32 })->Args ({ 128, 16 })->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
