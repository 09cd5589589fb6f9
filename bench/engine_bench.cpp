// Four held notes through the whole processor at 48 kHz in 512-sample blocks, with the filter
// section off and with the steepest type of each family. The "realtime_x" counter is seconds
// of audio rendered per second of CPU time: the engine must stay well above 10 on one core.
#include <benchmark/benchmark.h>

#include "processor/PluginProcessor.h"
#include "engine/VelmoraConstants.h"

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void setParameter (velmora::VelmoraAudioProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

/** filterType < 0 leaves the filter section off. */
void renderFourNotes (benchmark::State& state, int filterType)
{
    velmora::VelmoraAudioProcessor p;
    velmora::WaveFrame saw {};
    for (int i = 0; i < velmora::frameSize; ++i)
        saw[(size_t) i] = 2.0f * (float) i / (float) velmora::frameSize - 1.0f;
    p.getDesigners().get (velmora::arcPhaseSource).setOutput (saw);

    setParameter (p, velmora::ids::filterPower, filterType >= 0 ? 1.0f : 0.0f);
    setParameter (p, velmora::ids::filterType, (float) std::max (0, filterType));
    setParameter (p, velmora::ids::filterFreq, 120.0f); // about 1 kHz
    setParameter (p, velmora::ids::filterRes, 0.5f);
    setParameter (p, velmora::ids::filterEnvAmt, 0.3f);
    setParameter (p, velmora::ids::filterSustain, 0.5f);
    p.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (const int note : { 48, 55, 60, 64 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 1.0f), 0);
    p.processBlock (buffer, midi);
    midi.clear();

    for (auto _ : state)
    {
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations() * blockSize / sampleRate,
                                                       benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK_CAPTURE (renderFourNotes, filter_off, -1)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (renderFourNotes, lpf_48, 7)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (renderFourNotes, svf_48, 15)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (renderFourNotes, ladder_48, 23)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The parameter tree's timers need a message manager, as in the plug-in.
    juce::MessageManager::getInstance();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    juce::MessageManager::deleteInstance();
    return 0;
}
