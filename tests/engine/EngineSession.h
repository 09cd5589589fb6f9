#pragma once
// A reproducible random session played through the voices of a synthesiser, for the tests that
// compare renders: every engine gets the same notes, wheel moves, parameter and envelope changes
// and block sizes. The engines: the ensemble (the voices in lane batches), the engine's voices
// each rendering alone in a plain synthesiser, and the reference voices (tests/engine/reference).

#include "engine/EngineConstants.h"
#include "engine/EnsembleSynthesiser.h"
#include "engine/LaneKernels.h"
#include "engine/ModulationContext.h"
#include "engine/SynthSound.h"
#include "engine/SynthVoice.h"
#include "reference/ReferenceVoice.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "RandomMidi.h"

namespace velmora::testing
{
/** Every parameter's raw value, owned by the test: the table's defaults, then the session's own
    starting points. */
struct Parameters
{
    Parameters()
    {
        for (const auto& spec : parameterTable)
            values[(size_t) spec.param] = spec.defaultValue;
        // Where the sessions start (the filter itself is switched per session).
        (*this)[Param::bendRange] = 2.0f;
        (*this)[Param::filterRes] = 0.3f;
        (*this)[Param::filterEnvAmt] = 0.4f;
        (*this)[Param::filterFreq] = 100.0f;
    }

    std::atomic<float>& operator[] (Param p) noexcept { return values[(size_t) p]; }

    VoiceParameters forVoices() const
    {
        VoiceParameters::Addresses addresses {};
        for (size_t i = 0; i < values.size(); ++i)
            addresses[i] = &values[i];
        return VoiceParameters (addresses);
    }

    std::array<std::atomic<float>, numParameters> values {};
};

/** What a session produced: the output, then the ladder filters' pole states. */
struct Result
{
    std::vector<float> samples;
    std::vector<double> ladderPoles;
};

/** Who renders a session. */
struct Engine
{
    enum Kind { ensemble, voicesAlone, reference } kind;
    const LaneKernels* kernels = nullptr; // the engine's kinds: the lane kernels they use
};

/** The frames the voices read: each voice reads frame[voice % numFrames]. */
struct Frames
{
    static WaveFrame sawtooth()
    {
        WaveFrame f;
        for (int i = 0; i < frameSize; ++i)
            f[(size_t) i] = 2.0f * (float) i / (float) frameSize - 1.0f;
        return f;
    }

    static WaveFrame square()
    {
        WaveFrame f;
        for (int i = 0; i < frameSize; ++i)
            f[(size_t) i] = i < frameSize / 2 ? 0.7f : -0.7f;
        return f;
    }

    static WaveFrame sine()
    {
        WaveFrame f;
        for (int i = 0; i < frameSize; ++i)
            f[(size_t) i] = (float) std::sin (6.283185307179586 * i / frameSize);
        return f;
    }

    std::array<WaveFrame, 2> frames { sawtooth(), square() };
    std::array<const WaveFrame*, 2> current { &frames[0], &frames[1] };

    /** The bank the voices scan: its first `count` frames. */
    std::array<WaveFrame, 4> bankFrames { sine(), sawtooth(), square(), sine() };
    ScanFrames bank { bankFrames.data(), 3 };
};

/** One random session, replayed identically on every engine: blocks of random size with random
    MIDI, parameter changes between blocks, envelope settings pushed before each block. */
struct Session
{
    double rate;
    int filterType; // -1: filter off
    unsigned seed;
    int channels = 2;
    int blocks = 60;
    int maxBlock = 512;
    int voices = defaultVoices;
    int numFrames = 1;          // 2: odd voices read another frame
    double oddVoiceRate = 0.0;  // when set, odd voices are prepared at this rate
    /** Also moves scanning, the scan position and its envelope depth, the bank's size and
        frames, unison, detune, width and the velocity amount between blocks (a session without
        it draws exactly the random numbers it always drew). */
    bool newFeatures = false;
    /** The ensemble gets a modulation context (its routes all "None"). */
    bool withModulationContext = false;
    /** Settings the session starts with (before any random change). */
    float unison = 1.0f, width = 0.5f, scan = 0.0f;

    Result render (Engine engine) const
    {
        Parameters p;
        Frames frames;
        if (engine.kind == Engine::reference)
        {
            juce::Synthesiser synth;
            std::vector<reference::Voice*> list;
            for (int v = 0; v < voices; ++v)
                list.push_back (new reference::Voice (&frames.current[(size_t) (v % numFrames)], p.forVoices(), &frames.bank));
            return play (synth, list, p, frames);
        }

        std::vector<SynthVoice*> list;
        for (int v = 0; v < voices; ++v)
        {
            auto oscillator = std::make_unique<WaveOscillator>();
            oscillator->wave = &frames.current[(size_t) (v % numFrames)];
            oscillator->bank = &frames.bank;
            list.push_back (new SynthVoice (std::move (oscillator), p.forVoices()));
            list.back()->setKernels (*engine.kernels);
        }
        if (engine.kind == Engine::voicesAlone)
        {
            juce::Synthesiser synth;
            return play (synth, list, p, frames);
        }
        EnsembleSynthesiser synth;
        synth.setKernels (*engine.kernels);
        ModulationContext modulation (p.forVoices());
        if (withModulationContext)
        {
            modulation.prepare (rate);
            synth.setModulationContext (&modulation);
        }
        return play (synth, list, p, frames);
    }

    template <typename Synth, typename Voice>
    Result play (Synth& synth, const std::vector<Voice*>& list, Parameters& p, Frames& frames) const
    {
        // The instrument's rule for every engine: each MIDI event at its own sample.
        synth.setMinimumRenderingSubdivisionSize (midiSubBlockSamples, true);
        synth.setNoteStealingEnabled (true);
        synth.setCurrentPlaybackSampleRate (rate);
        synth.addSound (new SynthSound());
        for (size_t v = 0; v < list.size(); ++v)
        {
            synth.addVoice (list[v]);
            list[v]->prepare (v % 2 == 1 && oddVoiceRate > 0.0 ? oddVoiceRate : rate, maxBlock);
        }

        p[Param::filterPower] = filterType >= 0 ? 1.0f : 0.0f;
        p[Param::filterType] = (float) std::max (0, filterType);
        p[Param::unison] = unison;
        p[Param::unisonWidth] = width;
        p[Param::wtScan] = scan;

        std::mt19937 random (seed);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        const auto chance = [&] (float c) { return unit (random) < c; };
        const auto between = [&] (int lo, int hi) { return lo + (int) (unit (random) * (float) (hi - lo + 1) * 0.9999f); };

        VoiceBlockSettings settings;
        settings.amp = { 1, 0.0f, 0.01f, 2, 0.3f, 0.05f, 0.7f, 1, -0.4f, 0.02f };
        settings.filter = { 2, 0.5f, 0.02f, 1, -0.2f, 0.1f, 0.3f, 2, 0.1f, 0.1f };

        // As the engine renders (and the plug-in's callback): denormals flushed to zero.
        const juce::ScopedNoDenormals noDenormals;
        Result out;
        for (int b = 0; b < blocks; ++b)
        {
            const int n = chance (0.1f) ? between (1, 40) : between (41, maxBlock);

            // Parameters between blocks, as a host or the editor moves them.
            if (chance (0.3f)) p[Param::filterFreq] = 52.0f + unit (random) * 120.0f;
            if (chance (0.2f)) p[Param::filterRes] = unit (random);
            if (chance (0.2f)) p[Param::filterEnvAmt] = unit (random) * 2.0f - 1.0f;
            if (chance (0.1f)) p[Param::semi] = (float) between (-12, 12);
            if (chance (0.05f)) p[Param::phaseInvert] = p[Param::phaseInvert] == 0.0f ? 1.0f : 0.0f;
            if (chance (0.2f)) settings.amp.attackTime = 0.0001f + unit (random) * 0.05f;
            if (chance (0.2f)) settings.amp.releaseCurve = unit (random) * 2.0f - 1.0f;
            if (chance (0.2f)) settings.filter.decayCurve = unit (random) * 2.0f - 1.0f;
            if (chance (0.2f)) settings.filter.sustain = unit (random);
            if (chance (0.1f)) settings.amp.decayCurveType = between (1, 2);
            if (chance (0.2f)) settings.outputLevelDb = -30.0f + unit (random) * 36.0f;
            if (chance (0.05f)) frames.frames[0][(size_t) between (0, frameSize - 1)] = unit (random) * 2.0f - 1.0f; // a designer edit
            if (newFeatures)
            {
                if (chance (0.1f)) p[Param::wtScan] = p[Param::wtScan] == 0.0f ? 1.0f : 0.0f;
                if (chance (0.3f)) p[Param::wtPosition] = chance (0.2f) ? (float) between (0, 2) * 0.5f : unit (random);
                if (chance (0.15f)) p[Param::wtEnvAmt] = chance (0.3f) ? 0.0f : unit (random) * 2.0f - 1.0f;
                if (chance (0.1f)) frames.bank.count = between (1, (int) frames.bankFrames.size());
                if (chance (0.1f)) frames.bankFrames[(size_t) between (0, 3)][(size_t) between (0, frameSize - 1)] = unit (random) * 2.0f - 1.0f;
                if (chance (0.1f)) p[Param::unison] = (float) between (1, maxUnison);
                if (chance (0.1f)) p[Param::unisonDetune] = unit (random) * 100.0f;
                if (chance (0.1f)) p[Param::unisonWidth] = chance (0.3f) ? 0.0f : unit (random);
                if (chance (0.1f)) p[Param::velocity] = unit (random);
            }

            juce::MidiBuffer midi;
            velmora::testing::addRandomMidi (midi, random, n, 3);

            settings.blockSamples = n;
            for (auto* voice : list)
                voice->applyBlockSettings (settings);

            juce::AudioBuffer<float> buffer (channels, n);
            buffer.clear();
            synth.renderNextBlock (buffer, midi, 0, n);
            for (int ch = 0; ch < channels; ++ch)
                out.samples.insert (out.samples.end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + n);
        }

        // The ladder works in double; its float output can hide a difference in the last bits of
        // its state, so the states are compared too.
        for (auto* voice : list)
            for (int channel = 0; channel < (newFeatures ? 2 : 1); ++channel)
                for (int j = 0; j < LadderFilter::numPoles; ++j)
                    out.ladderPoles.push_back (voice->getFilter (channel).getLadder().getPole (j));
        return out;
    }
};

/** The lane kernel sets this processor runs: the baseline always, the wider ones where present. */
inline std::vector<const LaneKernels*> kernelSets()
{
    std::vector<const LaneKernels*> sets;
    for (int i = 0; i < LaneKernels::getNumBuilt(); ++i)
        if (LaneKernels::getBuilt (i).isSupported())
            sets.push_back (&LaneKernels::getBuilt (i));
    return sets;
}
} // namespace velmora::testing
