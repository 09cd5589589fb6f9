// The plug-in state through the processor, as a host saves and restores it: a fresh instance and
// one whose bank holds all 128 frames (about 1.6 MB of state).
#include <benchmark/benchmark.h>

#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
/** A processor whose bank holds `frames` frames, each a different mix of harmonics (so no two
    frames encode alike). */
std::unique_ptr<velmora::VelmoraAudioProcessor> makeProcessor (int frames)
{
    auto processor = std::make_unique<velmora::VelmoraAudioProcessor>();
    auto& bank = processor->getBank();
    bank.resizeWavetable (frames);
    for (int f = 0; f < frames; ++f)
    {
        velmora::WaveFrame frame {};
        for (size_t n = 0; n < frame.size(); ++n)
        {
            const double t = (double) n / (double) frame.size();
            frame[n] = (float) (0.6 * std::sin (6.283185307179586 * t) + 0.3 * std::sin (6.283185307179586 * (f + 2) * t + f));
        }
        bank.setFrame (f, frame);
    }
    return processor;
}

/** Frames of the bank: 1 is a fresh instance's. */
void getState (benchmark::State& state)
{
    auto processor = makeProcessor ((int) state.range (0));
    size_t bytes = 0;
    for (auto _ : state)
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        bytes = block.getSize();
        benchmark::DoNotOptimize (block.getData());
    }
    state.counters["bytes"] = (double) bytes;
}

void setState (benchmark::State& state)
{
    auto source = makeProcessor ((int) state.range (0));
    juce::MemoryBlock block;
    source->getStateInformation (block);

    velmora::VelmoraAudioProcessor target;
    for (auto _ : state)
        target.setStateInformation (block.getData(), (int) block.getSize());
    state.counters["bytes"] = (double) block.getSize();
}
} // namespace

BENCHMARK (getState)->Arg (1)->Arg (128)->Unit (benchmark::kMillisecond);
BENCHMARK (setState)->Arg (1)->Arg (128)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // The processor's timers and asynchronous updates expect a message manager, as in a host.
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
