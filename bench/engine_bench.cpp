// The whole processor rendering notes on a sawtooth frame. "realtime_x" is seconds of audio
// rendered per second of the thread's CPU time (a plain number: 100 means a hundred times faster
// than real time); "voices" is the number of voices sounding at the end of the run.
//
//   four_notes/*    four held notes, 48 kHz, 512-sample blocks: filter off and the steepest
//                   type of each family, with the widest lane kernels this processor runs
//   eight_notes/*   a rolling chord: every block releases the oldest of four held notes and
//                   strikes a new one, so stolen and releasing voices come and go all the time
//                   and the filter envelopes keep moving
//   kernels/*       four held notes with each lane kernel set built in (skipped where this
//                   processor lacks its instructions)
//   voices/N        N held notes ("Ladder 48", "VOICES" 16): how the cost grows with the voices
//   unison/N/U      N held notes of U oscillators each ("Ladder 48", width 0.5 unless named):
//                   how the cost grows with notes x oscillators
//   scan/N/U        the same, width 1, scanning an eight-frame bank whose position sweeps to and
//                   fro (every block moves it)
//   block/N         four held notes ("Ladder 48") in N-sample blocks
//   dense_midi/N/E  N held notes ("Ladder 48", "VOICES" 16) with E pitch-wheel moves spread evenly
//                   over every 512-sample block: each event splits the block, so the voices render
//                   in E + 1 stretches
//   rate/N          four held notes ("Ladder 48") at N Hz
//   effects/*       "Ladder 48": four notes with the effects off, with each one alone and with all
//                   four on; no notes, the effects off and on (their tails long decayed: the chain
//                   rests)
//   effects/chain/* the effects chain alone on a 512-sample block of a sounding stereo chord, each
//                   effect alone, all four and none (the timing's own cost: setting up the block
//                   is not timed)
//   modulation/*    "Ladder 48", scanning: four notes without routes and with three LFOs routed to
//                   the cutoff, the pitch, the position and the level; sixteen notes of four
//                   oscillators without routes, with the same four routes and with all eight slots
//                   in use (the LFOs, envelopes, velocity, key, mod wheel, random and a macro, with
//                   vias, to every kind of destination)
#include <benchmark/benchmark.h>

#include "effects/EffectsChain.h"
#include "engine/LaneKernels.h"
#include "engine/SynthVoice.h"
#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"

#include <cctype>
#include <ctime>

namespace
{
using velmora::LaneKernels;

constexpr int filterOff = -1;
constexpr int lpf48 = 7, svf48 = 15, ladder48 = 23;

/** What a case renders. */
struct Case
{
    int filterType = ladder48;   // filterOff leaves the filter section off
    int notes = 4;               // held notes, struck at the start
    double sampleRate = 48000.0;
    int blockSize = 512;
    bool rollingChord = false;   // a note off and a note on in every block
    const LaneKernels* kernels = nullptr; // nullptr: the widest set this processor runs
    int voices = 0;              // "VOICES"; 0 leaves the default
    int unison = 1;
    float width = 0.5f;
    bool scan = false;           // scan an eight-frame bank, the position moving every block
    int wheelEvents = 0;         // pitch-wheel moves per block, spread evenly over it
    int routes = 0;              // modulation slots in use: 0, 4 (three LFOs) or 8 (every slot)
    unsigned effects = 0;        // the effects on: bit 0 drive, 1 chorus, 2 delay, 3 reverb
};

/** The modulation cases' routes: source, via, destination, amount. */
struct BenchRoute
{
    velmora::ModSource source, via;
    velmora::ModDestination destination;
    float amount;
};

constexpr BenchRoute benchRoutes[] {
    { velmora::ModSource::lfo1, velmora::ModSource::none, velmora::ModDestination::cutoff, 0.3f },
    { velmora::ModSource::lfo2, velmora::ModSource::none, velmora::ModDestination::pitch, 0.02f },
    { velmora::ModSource::lfo3, velmora::ModSource::none, velmora::ModDestination::position, 0.4f },
    { velmora::ModSource::lfo1, velmora::ModSource::none, velmora::ModDestination::level, 0.2f },
    { velmora::ModSource::filterEnvelope, velmora::ModSource::velocity, velmora::ModDestination::resonance, 0.3f },
    { velmora::ModSource::key, velmora::ModSource::none, velmora::ModDestination::pan, 0.5f },
    { velmora::ModSource::random, velmora::ModSource::modWheel, velmora::ModDestination::detune, 0.2f },
    { velmora::ModSource::macro1, velmora::ModSource::ampEnvelope, velmora::ModDestination::width, -0.5f },
};

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

void setParameter (velmora::VelmoraAudioProcessor& p, velmora::Param id, float value)
{
    auto& param = p.parameter (id);
    param.setValueNotifyingHost (param.convertTo0to1 (value));
}

/** Picks the kernel set; false when this processor cannot run it. */
bool chooseKernels (velmora::VelmoraAudioProcessor& p, const LaneKernels* kernels)
{
    const auto& chosen = kernels != nullptr ? *kernels : LaneKernels::widest();
    p.setLaneKernels (chosen);
    return chosen.isSupported();
}

/** A set's name in lower case letters and digits ("AVX-512": "avx512"). */
std::string shortName (const LaneKernels& kernels)
{
    std::string name;
    for (const char* c = kernels.name; *c != 0; ++c)
        if (std::isalnum ((unsigned char) *c))
            name += (char) std::tolower ((unsigned char) *c);
    return name;
}

void render (benchmark::State& state, Case c)
{
    velmora::VelmoraAudioProcessor p;
    if (! chooseKernels (p, c.kernels))
    {
        state.SkipWithError ("this processor lacks these instructions");
        return;
    }

    velmora::WaveFrame saw {};
    for (int i = 0; i < velmora::frameSize; ++i)
        saw[(size_t) i] = 2.0f * (float) i / (float) velmora::frameSize - 1.0f;
    p.getDesigners().get (velmora::arcPhaseSource).setOutput (saw);

    setParameter (p, velmora::Param::filterPower, c.filterType >= 0 ? 1.0f : 0.0f);
    setParameter (p, velmora::Param::filterType, (float) std::max (0, c.filterType));
    setParameter (p, velmora::Param::filterFreq, 120.0f); // about 1 kHz
    setParameter (p, velmora::Param::filterRes, 0.5f);
    setParameter (p, velmora::Param::filterEnvAmt, 0.3f);
    setParameter (p, velmora::Param::filterSustain, 0.5f);
    setParameter (p, velmora::Param::ampRelease, 0.1f);
    if (c.voices > 0)
        setParameter (p, velmora::Param::voices, (float) c.voices);
    setParameter (p, velmora::Param::unison, (float) c.unison);
    setParameter (p, velmora::Param::unisonWidth, c.width);
    if (c.scan)
    {
        // Eight frames from a sawtooth to a square, the bank as the source.
        auto& bank = p.getBank();
        constexpr int frames = 8;
        while (bank.getNumFrames() < frames)
            bank.appendFrame();
        for (int f = 0; f < frames; ++f)
        {
            velmora::WaveFrame frame {};
            const float mix = (float) f / (float) (frames - 1);
            for (int i = 0; i < velmora::frameSize; ++i)
                frame[(size_t) i] = (1.0f - mix) * saw[(size_t) i] + mix * (i < velmora::frameSize / 2 ? 0.8f : -0.8f);
            bank.setFrame (f, frame);
        }
        setParameter (p, velmora::Param::oscSelect, 3.0f);
        p.updateCurrentWave();
        setParameter (p, velmora::Param::wtScan, 1.0f);
    }
    for (int k = 0; k < c.routes; ++k)
    {
        const auto& r = benchRoutes[k];
        const auto& params = velmora::routeParams[(size_t) k];
        setParameter (p, params.source, (float) r.source);
        setParameter (p, params.via, (float) r.via);
        setParameter (p, params.destination, (float) r.destination);
        setParameter (p, params.amount, r.amount);
    }
    if (c.routes > 0)
    {
        // Three shapes at three rates: a sine, a triangle and a smooth random line.
        const std::pair<velmora::LfoShape, float> lfos[] { { velmora::LfoShape::sine, 5.0f }, { velmora::LfoShape::triangle, 0.7f },
                                                         { velmora::LfoShape::smoothRandom, 2.0f } };
        for (int n = 0; n < velmora::numLfos; ++n)
        {
            setParameter (p, velmora::lfoParams[(size_t) n].shape, (float) lfos[n].first);
            setParameter (p, velmora::lfoParams[(size_t) n].rate, lfos[n].second);
        }
        setParameter (p, velmora::macroParams[0], 0.6f);
    }
    {
        const velmora::Param switches[] { velmora::Param::fxDriveOn, velmora::Param::fxChorusOn, velmora::Param::fxDelayOn,
                                          velmora::Param::fxReverbOn };
        for (unsigned e = 0; e < 4; ++e)
            if ((c.effects >> e) & 1u)
                setParameter (p, switches[e], 1.0f);
    }
    p.prepareToPlay (c.sampleRate, c.blockSize);

    juce::AudioBuffer<float> buffer (2, c.blockSize);
    juce::MidiBuffer midi;
    constexpr int chord[] { 48, 55, 60, 64, 67, 71, 74, 79, 36, 43, 52, 59, 76, 83, 86, 91 };
    for (int i = 0; i < c.notes; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, chord[i], 1.0f), 0);
    p.processBlock (buffer, midi);
    midi.clear();

    // The rolling chord walks round all eight notes: the oldest held note is released a little
    // into the block and a new note struck a little later, which steals a voice.
    int oldest = 0;
    int block = 0;
    const auto nextBlockMidi = [&]
    {
        midi.clear();
        if (c.scan)
        {
            // To and fro over about two seconds.
            const int period = (int) (2.0 * c.sampleRate / c.blockSize);
            const int step = block % period;
            const float position = (float) std::abs (2 * step - period) / (float) period;
            p.parameter (velmora::Param::wtPosition).setValueNotifyingHost (position);
        }
        for (int e = 0; e < c.wheelEvents; ++e)
        {
            const int at = e * c.blockSize / c.wheelEvents;
            midi.addEvent (juce::MidiMessage::pitchWheel (1, 8192 + ((block + e) % 64 - 32) * 16), at);
        }
        ++block;
        if (! c.rollingChord)
            return;
        midi.addEvent (juce::MidiMessage::noteOff (1, chord[oldest % 8]), c.blockSize / 4);
        midi.addEvent (juce::MidiMessage::noteOn (1, chord[(oldest + 4) % 8], 1.0f), c.blockSize / 2);
        ++oldest;
    };

    const double start = threadCpuSeconds();
    for (auto _ : state)
    {
        nextBlockMidi();
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    const double cpuSeconds = threadCpuSeconds() - start;

    const double audioSeconds = (double) state.iterations() * c.blockSize / c.sampleRate;
    state.counters["realtime_x"] = cpuSeconds > 0.0 ? audioSeconds / cpuSeconds : 0.0;
    int sounding = 0;
    for (int v = 0; v < velmora::maxRenderedVoices; ++v)
        sounding += p.getVoice (v).isVoiceActive() ? 1 : 0;
    state.counters["voices"] = sounding;
}

/** The effects chain alone: `effects` as in Case, every other parameter at its default. */
void renderChain (benchmark::State& state, unsigned effects)
{
    std::array<std::atomic<float>, velmora::numParameters> values;
    velmora::VoiceParameters::Addresses addresses {};
    for (const auto& spec : velmora::parameterTable)
    {
        values[(size_t) spec.param] = spec.defaultValue;
        addresses[(size_t) spec.param] = &values[(size_t) spec.param];
    }
    const velmora::Param switches[] { velmora::Param::fxDriveOn, velmora::Param::fxChorusOn, velmora::Param::fxDelayOn,
                                      velmora::Param::fxReverbOn };
    for (unsigned e = 0; e < 4; ++e)
        values[(size_t) switches[e]] = (effects >> e) & 1u ? 1.0f : 0.0f;

    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;
    velmora::EffectsChain chain { velmora::VoiceParameters (addresses) };
    chain.prepare (sampleRate, blockSize);
    std::vector<float> left (blockSize), right (blockSize);
    double phase = 0.0;
    const auto nextBlock = [&]
    {
        // Two saws a fifth apart, one per side: the chain never rests.
        for (int i = 0; i < blockSize; ++i, phase += 1.0 / sampleRate)
        {
            left[(size_t) i] = (float) (0.5 * (2.0 * std::fmod (phase * 220.0, 1.0) - 1.0));
            right[(size_t) i] = (float) (0.5 * (2.0 * std::fmod (phase * 330.0, 1.0) - 1.0));
        }
    };
    nextBlock();
    const auto dry = std::pair { left, right };
    for (auto _ : state)
    {
        state.PauseTiming();
        std::copy (dry.first.begin(), dry.first.end(), left.begin());
        std::copy (dry.second.begin(), dry.second.end(), right.begin());
        state.ResumeTiming();
        chain.process (left.data(), right.data(), blockSize, 120.0);
        benchmark::DoNotOptimize (left.data());
        benchmark::ClobberMemory();
    }
}

void registerCases()
{
    const auto add = [] (const std::string& name, Case c)
    {
        benchmark::RegisterBenchmark (name.c_str(), render, c)->Unit (benchmark::kMicrosecond);
    };

    add ("four_notes/filter_off", { filterOff });
    add ("four_notes/lpf_48", { lpf48 });
    add ("four_notes/svf_48", { svf48 });
    add ("four_notes/ladder_48", { ladder48 });

    for (const auto& [name, type] : { std::pair { "filter_off", filterOff }, { "ladder_48", ladder48 } })
    {
        Case c { type };
        c.rollingChord = true;
        add (std::string ("eight_notes/") + name, c);
    }

    for (int set = 0; set < LaneKernels::getNumBuilt(); ++set)
        for (const auto& [filterName, type] : { std::pair { "filter_off", filterOff }, { "ladder_48", ladder48 } })
        {
            Case c { type };
            c.kernels = &LaneKernels::getBuilt (set);
            add ("kernels/" + shortName (*c.kernels) + "/" + filterName, c);
        }

    for (const int notes : { 1, 2, 3, 4, 8, 12, 16 })
    {
        Case c;
        c.notes = notes;
        c.voices = velmora::maxRenderedVoices;
        add ("voices/" + std::to_string (notes), c);
    }
    for (const auto& [notes, unison] : { std::pair { 4, 2 }, { 4, 4 }, { 8, 4 }, { 16, 4 }, { 4, 8 }, { 8, 8 }, { 16, 8 } })
    {
        Case c;
        c.notes = notes;
        c.voices = velmora::maxRenderedVoices;
        c.unison = unison;
        add ("unison/" + std::to_string (notes) + "/" + std::to_string (unison), c);
    }
    {
        Case c;
        c.notes = 16;
        c.voices = velmora::maxRenderedVoices;
        c.unison = 8;
        c.width = 0.0f;
        add ("unison/16/8/width_0", c);
    }
    for (const auto& [notes, unison] : { std::pair { 8, 4 }, { 16, 8 } })
    {
        Case c;
        c.notes = notes;
        c.voices = velmora::maxRenderedVoices;
        c.unison = unison;
        c.width = 1.0f;
        c.scan = true;
        add ("scan/" + std::to_string (notes) + "/" + std::to_string (unison), c);
    }
    for (const int block : { 32, 64, 128, 256, 1024, 2048 })
    {
        Case c;
        c.blockSize = block;
        add ("block/" + std::to_string (block), c);
    }
    for (const auto& [notes, events] : { std::pair { 4, 0 }, { 4, 16 }, { 4, 64 }, { 16, 0 }, { 16, 16 }, { 16, 64 } })
    {
        Case c;
        c.notes = notes;
        c.voices = velmora::maxRenderedVoices;
        c.wheelEvents = events;
        add ("dense_midi/" + std::to_string (notes) + "/" + std::to_string (events), c);
    }
    for (const double rate : { 44100.0, 96000.0, 192000.0 })
    {
        Case c;
        c.sampleRate = rate;
        add ("rate/" + std::to_string ((int) rate), c);
    }

    for (const int routes : { 0, 4 })
    {
        Case c;
        c.scan = true;
        c.routes = routes;
        add ("modulation/four_notes/" + std::string (routes == 0 ? "no_routes" : "three_lfos"), c);
    }
    for (const int routes : { 0, 4, 8 })
    {
        Case c;
        c.notes = 16;
        c.voices = velmora::maxRenderedVoices;
        c.unison = 4;
        c.scan = true;
        c.routes = routes;
        add ("modulation/sixteen_notes_unison_4/" + std::string (routes == 0 ? "no_routes" : routes == 4 ? "three_lfos" : "eight_slots"), c);
    }

    constexpr unsigned allEffects = 15;
    for (const unsigned effects : { 0u, allEffects })
    {
        Case c;
        c.effects = effects;
        add (std::string ("effects/four_notes/") + (effects != 0 ? "all_on" : "off"), c);
        c.notes = 0;
        add (std::string ("effects/silent/") + (effects != 0 ? "all_on" : "off"), c);
    }
    const char* const effectNames[] { "drive", "chorus", "delay", "reverb" };
    for (unsigned e = 0; e < 4; ++e)
    {
        Case c;
        c.effects = 1u << e;
        add (std::string ("effects/four_notes/") + effectNames[e] + "_only", c);
    }
    for (unsigned e = 0; e < 6; ++e)
        benchmark::RegisterBenchmark ((std::string ("effects/chain/") + (e < 4 ? effectNames[e] : e == 4 ? "all" : "none")).c_str(),
                                      renderChain, e < 4 ? 1u << e : e == 4 ? allEffects : 0u)
            ->Unit (benchmark::kMicrosecond);
}
} // namespace

int main (int argc, char** argv)
{
    // The parameter tree's timers need a message manager, as in the plug-in.
    juce::MessageManager::getInstance();
    registerCases();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    juce::MessageManager::deleteInstance();
    return 0;
}
