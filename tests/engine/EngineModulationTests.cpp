// The modulation: LFO shapes and modes, tempo sync, routes into the voices' destinations, the
// player's controllers, and renders that do not depend on the host's block size.
#include <gtest/gtest.h>

#include "engine/LfoShapes.h"
#include "engine/ModulationContext.h"
#include "engine/VoiceModulation.h"
#include "EngineSession.h"

#include <cmath>
#include <vector>

namespace velmora::testing
{
namespace
{
void route (Parameters& p, int slot, ModSource source, ModDestination destination, float amount, ModSource via = ModSource::none)
{
    const auto& r = routeParams[(size_t) slot];
    p[r.source] = (float) source;
    p[r.destination] = (float) destination;
    p[r.amount] = amount;
    p[r.via] = (float) via;
}

void lfo (Parameters& p, int n, LfoShape shape, float rate, LfoMode mode = LfoMode::retrigger, float phase = 0.0f)
{
    const auto& l = lfoParams[(size_t) n];
    p[l.shape] = (float) shape;
    p[l.rate] = rate;
    p[l.mode] = (float) mode;
    p[l.phase] = phase;
}

/** The instrument's synthesiser with a modulation context, playing the sine frame (or the bank
    while scanning) on `numVoices` voices at 48 kHz. */
struct ModRig
{
    static constexpr double rate = 48000.0;

    explicit ModRig (int numVoices = 4)
    {
        frames.current = { &frames.bankFrames[0], &frames.bankFrames[0] }; // a sine
        synth.setModulationContext (&context);
        synth.setMinimumRenderingSubdivisionSize (midiSubBlockSamples, true);
        synth.setCurrentPlaybackSampleRate (rate);
        synth.addSound (new SynthSound());
        for (int v = 0; v < numVoices; ++v)
        {
            auto oscillator = std::make_unique<WaveOscillator>();
            oscillator->wave = &frames.current[0];
            oscillator->bank = &frames.bank;
            auto* voice = new SynthVoice (std::move (oscillator), p.forVoices());
            synth.addVoice (voice);
            voice->prepare (rate, 1024);
            voices.push_back (voice);
        }
        context.prepare (rate);
    }

    /** Renders `total` samples of `midi` in blocks of `block`; left channel, then right. The
        transport, when it plays, moves on with the blocks. */
    std::vector<float> render (const juce::MidiBuffer& midi, int total, int block, TransportInfo transport = {})
    {
        VoiceBlockSettings settings;
        settings.amp = { 1, 0.0f, 0.005f, 1, 0.0f, 0.1f, 1.0f, 1, 0.0f, 0.05f };
        settings.filter = { 1, 0.0f, 0.01f, 1, 0.0f, 0.2f, 0.5f, 1, 0.0f, 0.1f };
        const juce::ScopedNoDenormals noDenormals;
        std::vector<float> left, right;
        for (int start = 0; start < total; start += block)
        {
            const int n = std::min (block, total - start);
            juce::MidiBuffer part;
            part.addEvents (midi, start, n, -start);
            settings.blockSamples = n;
            for (auto* voice : voices)
                voice->applyBlockSettings (settings);
            TransportInfo t = transport;
            t.ppqPosition += (double) start / rate * t.bpm / 60.0;
            context.setTransport (t);
            juce::AudioBuffer<float> buffer (2, n);
            buffer.clear();
            synth.renderNextBlock (buffer, part, 0, n);
            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
            right.insert (right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + n);
        }
        left.insert (left.end(), right.begin(), right.end());
        return left;
    }

    Parameters p;
    Frames frames;
    ModulationContext context { p.forVoices() };
    EnsembleSynthesiser synth;
    std::vector<SynthVoice*> voices;
};

/** The pitch (Hz) of a sine-like signal over [from, from + length): rising zero crossings,
    interpolated. */
double pitchOver (const std::vector<float>& x, size_t from, size_t length, double rate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = from + 1; i < from + length; ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            const double t = (double) (i - 1) + (double) x[i - 1] / (double) (x[i - 1] - x[i]);
            if (first < 0.0)
                first = t;
            else
                ++crossings;
            last = t;
        }
    return crossings > 0 ? rate * crossings / (last - first) : 0.0;
}

double rms (const std::vector<float>& x, size_t from, size_t length)
{
    double sum = 0.0;
    for (size_t i = from; i < from + length; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) length);
}
} // namespace

TEST (LfoShapes, ValuesOverACycle)
{
    const LfoRandomPair random { -0.5f, 0.25f };
    struct Case { LfoShape shape; double phase; float expected; };
    const Case cases[] {
        { LfoShape::sine, 0.0, 0.0f }, { LfoShape::sine, 0.25, 1.0f }, { LfoShape::sine, 0.75, -1.0f },
        { LfoShape::triangle, 0.0, 0.0f }, { LfoShape::triangle, 0.25, 1.0f }, { LfoShape::triangle, 0.5, 0.0f }, { LfoShape::triangle, 0.75, -1.0f },
        { LfoShape::sawUp, 0.0, -1.0f }, { LfoShape::sawUp, 0.5, 0.0f }, { LfoShape::sawUp, 1.0, 1.0f },
        { LfoShape::sawDown, 0.0, 1.0f }, { LfoShape::sawDown, 1.0, -1.0f },
        { LfoShape::square, 0.2, 1.0f }, { LfoShape::square, 0.7, -1.0f },
        { LfoShape::sampleAndHold, 0.1, 0.25f }, { LfoShape::sampleAndHold, 0.9, 0.25f },
        { LfoShape::smoothRandom, 0.0, -0.5f }, { LfoShape::smoothRandom, 0.5, -0.125f }, { LfoShape::smoothRandom, 1.0, 0.25f },
        { LfoShape::curve, 0.0, -1.0f }, { LfoShape::curve, 0.5, 0.0f }, { LfoShape::curve, 1.0, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (lfoShapeValue (c.shape, c.phase, random, nullptr), c.expected, 1.0e-6f)
            << lfoShapeNames[(size_t) c.shape] << " at " << c.phase;

    // A drawn curve: a step up at the middle, played with straight lines between its points.
    std::vector<float> curve ((size_t) lfoCurvePoints, 0.0f);
    for (int i = lfoCurvePoints / 2; i < lfoCurvePoints; ++i)
        curve[(size_t) i] = 1.0f;
    EXPECT_EQ (lfoShapeValue (LfoShape::curve, 0.25, random, curve.data()), -1.0f);
    EXPECT_EQ (lfoShapeValue (LfoShape::curve, 0.75, random, curve.data()), 1.0f);
    const double between = (lfoCurvePoints / 2 - 0.5) / (double) (lfoCurvePoints - 1);
    EXPECT_NEAR (lfoShapeValue (LfoShape::curve, between, random, curve.data()), 0.0f, 1.0e-5f);

    // Random values are reproducible and spread over -1 .. 1.
    auto a = ModRandom::seeded (7), b = ModRandom::seeded (7);
    float lo = 1.0f, hi = -1.0f;
    for (int i = 0; i < 1000; ++i)
    {
        const float v = a.next();
        ASSERT_EQ (v, b.next());
        lo = std::min (lo, v);
        hi = std::max (hi, v);
    }
    EXPECT_LT (lo, -0.99f);
    EXPECT_GT (hi, 0.99f);
}

TEST (Modulation, ModesDelayFadeAndTempo)
{
    Parameters p;
    ModulationContext context (p.forVoices());
    context.prepare (48000.0);
    const VoiceModulation::LiveSources live {};
    const auto runTo = [&] (double seconds, std::initializer_list<VoiceModulation*> notes)
    {
        while ((double) context.getPosition() < seconds * 48000.0)
        {
            context.advance (context.samplesToNextGridPoint());
            context.tick();
            for (auto* note : notes)
                note->update (context, live);
        }
    };
    route (p, 0, ModSource::lfo1, ModDestination::cutoff, 1.0f);
    ASSERT_TRUE (context.readRoutes());

    // Retrigger: each note starts at the start phase (sine at a quarter: its top).
    lfo (p, 0, LfoShape::sine, 1.0f, LfoMode::retrigger, 0.25f);
    VoiceModulation first, second;
    first.start (context, 1, 1.0f, 60, live);
    EXPECT_NEAR (first.sourceValue (ModSource::lfo1), 1.0f, 1.0e-6f);
    runTo (0.5, { &first });
    EXPECT_NEAR (first.sourceValue (ModSource::lfo1), -1.0f, 1.0e-3f); // half a cycle on
    second.start (context, 2, 1.0f, 60, live);
    EXPECT_NEAR (second.sourceValue (ModSource::lfo1), 1.0f, 1.0e-6f);

    // Free: one phase for all notes, whenever they started.
    p[lfoParams[0].mode] = (float) LfoMode::free;
    runTo (0.7, { &first, &second });
    VoiceModulation third;
    runTo (0.9, { &first, &second });
    third.start (context, 3, 1.0f, 60, live);
    runTo (1.1, { &first, &second, &third });
    EXPECT_EQ (first.sourceValue (ModSource::lfo1), third.sourceValue (ModSource::lfo1));
    EXPECT_EQ (second.sourceValue (ModSource::lfo1), third.sourceValue (ModSource::lfo1));

    // One Shot: one cycle from the note, then the end value held (a rising saw ends at 1).
    lfo (p, 0, LfoShape::sawUp, 10.0f, LfoMode::oneShot);
    VoiceModulation shot;
    shot.start (context, 4, 1.0f, 60, live);
    const double at = (double) context.getPosition() / 48000.0;
    runTo (at + 0.05, { &shot });
    EXPECT_NEAR (shot.sourceValue (ModSource::lfo1), 0.0f, 0.02f);
    runTo (at + 0.5, { &shot });
    EXPECT_EQ (shot.sourceValue (ModSource::lfo1), 1.0f);

    // Delay 0.1 s, then a fade-in over 0.2 s (a square at full: the depth itself).
    lfo (p, 0, LfoShape::square, 0.5f);
    p[lfoParams[0].delay] = 0.1f;
    p[lfoParams[0].fade] = 0.2f;
    VoiceModulation delayed;
    delayed.start (context, 5, 1.0f, 60, live);
    const double from = (double) context.getPosition() / 48000.0;
    runTo (from + 0.09, { &delayed });
    EXPECT_EQ (delayed.sourceValue (ModSource::lfo1), 0.0f);
    runTo (from + 0.2, { &delayed });
    EXPECT_NEAR (delayed.sourceValue (ModSource::lfo1), 0.5f, 0.01f);
    runTo (from + 0.35, { &delayed });
    EXPECT_EQ (delayed.sourceValue (ModSource::lfo1), 1.0f);

    // Synced: 1/4 at 120 BPM is 2 Hz; 1/8 D at 90 BPM lasts 0.5 s.
    p[lfoParams[0].sync] = 1.0f;
    EXPECT_DOUBLE_EQ (context.baseLfoRate (0), 2.0);
    p[lfoParams[0].division] = (float) dottedEighthDivision;
    context.setTransport ({ 90.0, false, 0.0 });
    EXPECT_DOUBLE_EQ (context.baseLfoRate (0), 2.0);
    // Tempos outside 20 .. 999 BPM are limited; a missing one keeps the last.
    context.setTransport ({ 5000.0, false, 0.0 });
    EXPECT_EQ (context.getTransport().bpm, 999.0);
    context.setTransport ({ std::nan (""), false, 0.0 });
    EXPECT_EQ (context.getTransport().bpm, 999.0);
}

TEST (Modulation, SyncedFreeLfoFollowsTheSongPositionThroughALoop)
{
    Parameters p;
    ModulationContext context (p.forVoices());
    context.prepare (48000.0);
    lfo (p, 1, LfoShape::sawUp, 1.0f, LfoMode::free);
    p[lfoParams[1].sync] = 1.0f;
    p[lfoParams[1].division] = 3.0f; // "1/1": four quarters
    route (p, 0, ModSource::lfo2, ModDestination::cutoff, 1.0f);
    ASSERT_TRUE (context.readRoutes());

    // A one-bar loop at 120 BPM from quarter 4: the same song position gives the same value.
    std::vector<float> firstPass, secondPass;
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int block = 0; block < 4; ++block)
        {
            context.setTransport ({ 120.0, true, 4.0 + block * 1.0 });
            context.tick();
            (pass == 0 ? firstPass : secondPass).push_back (context.freeLfoValue (1));
            context.advance (24000 + (pass == 0 ? 0 : 32)); // the second pass lands elsewhere on the grid
        }
    }
    EXPECT_EQ (firstPass, secondPass);
    EXPECT_NEAR (firstPass[0], -1.0f, 1.0e-6f); // quarter 4 starts a cycle of four quarters
    EXPECT_NEAR (firstPass[2], 0.0f, 1.0e-6f);
}

TEST (Modulation, EveryRouteNoneRendersAsWithoutModulation)
{
    for (const bool scan : { false, true })
    {
        Session session { 48000.0, 19, 31u + (unsigned) scan };
        session.newFeatures = true;
        session.scan = scan ? 1.0f : 0.0f;
        const auto kernels = &LaneKernels::widest();
        const auto plain = session.render ({ Engine::ensemble, kernels });
        session.withModulationContext = true;
        const auto withContext = session.render ({ Engine::ensemble, kernels });
        EXPECT_EQ (plain.samples, withContext.samples);
        EXPECT_EQ (plain.ladderPoles, withContext.ladderPoles);
    }
}

TEST (Modulation, RendersDoNotDependOnTheHostsBlockSize)
{
    const auto renderWith = [] (int block)
    {
        ModRig rig;
        auto& p = rig.p;
        p[Param::filterPower] = 1.0f;
        p[Param::filterType] = 19.0f; // Ladder 24
        p[Param::filterFreq] = 120.0f;
        p[Param::wtScan] = 1.0f;
        p[Param::unison] = 3.0f;
        lfo (p, 0, LfoShape::sine, 3.0f);
        lfo (p, 1, LfoShape::sampleAndHold, 7.0f, LfoMode::free);
        lfo (p, 2, LfoShape::smoothRandom, 2.0f, LfoMode::oneShot);
        p[lfoParams[2].fade] = 0.1f;
        route (p, 0, ModSource::lfo1, ModDestination::pitch, 0.05f);
        route (p, 1, ModSource::lfo2, ModDestination::cutoff, 0.4f, ModSource::modWheel);
        route (p, 2, ModSource::lfo3, ModDestination::position, 0.8f);
        route (p, 3, ModSource::random, ModDestination::pan, 0.9f);
        route (p, 4, ModSource::velocity, ModDestination::level, -0.5f);
        route (p, 5, ModSource::aftertouch, ModDestination::resonance, 0.7f);
        route (p, 6, ModSource::key, ModDestination::detune, 0.5f);
        route (p, 7, ModSource::ampEnvelope, ModDestination::lfo1Rate, 0.5f);

        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 100);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 90), 2000);
        midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 60), 7001);
        midi.addEvent (juce::MidiMessage::channelPressureChange (1, 100), 9000);
        midi.addEvent (juce::MidiMessage::aftertouchChange (1, 67, 30), 11111);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 13000);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), 20000);
        midi.addEvent (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 127), 20017);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 33, 77), 25000);
        return rig.render (midi, 36000, block);
    };
    const auto reference = renderWith (512);
    EXPECT_GT (rms (reference, 0, reference.size()), 0.01);
    for (const int block : { 1, 64, 1000 })
        EXPECT_EQ (renderWith (block), reference) << "block " << block;
}

TEST (Modulation, VibratoOfOneSemitoneScaledByTheModWheel)
{
    // An LFO at 1 Hz routed to Pitch with amount 1/24: +-1 semitone around 440 Hz; via the mod
    // wheel, half of that at half the wheel.
    for (const int wheel : { 127, 64, 0 })
    {
        ModRig rig (1);
        lfo (rig.p, 0, LfoShape::sine, 1.0f);
        route (rig.p, 0, ModSource::lfo1, ModDestination::pitch, 1.0f / 24.0f, ModSource::modWheel);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, wheel), 0);
        midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127), 0);
        const auto out = rig.render (midi, 48000, 512);
        const double depth = (double) wheel / 127.0;
        const size_t window = 960; // 20 ms around the top and the bottom of the cycle
        const double top = pitchOver (out, 12000 - window / 2, window, ModRig::rate);
        const double bottom = pitchOver (out, 36000 - window / 2, window, ModRig::rate);
        EXPECT_NEAR (top, 440.0 * std::exp2 (depth / 12.0), 0.6) << "wheel " << wheel;
        EXPECT_NEAR (bottom, 440.0 * std::exp2 (-depth / 12.0), 0.6) << "wheel " << wheel;
    }
}

TEST (Modulation, VelocityAndAftertouchRoutes)
{
    // Velocity to Level at amount 1: gain 1 + velocity (limited to 2).
    const auto levelAt = [] (int velocity, int pressure)
    {
        ModRig rig (1);
        route (rig.p, 0, ModSource::velocity, ModDestination::level, 1.0f);
        route (rig.p, 1, ModSource::aftertouch, ModDestination::level, -1.0f);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) velocity), 0);
        if (pressure >= 0)
            midi.addEvent (juce::MidiMessage::aftertouchChange (1, 69, pressure), 0);
        const auto out = rig.render (midi, 9600, 256);
        return rms (out, 4800, 4800);
    };
    const double full = levelAt (127, -1), half = levelAt (64, -1);
    EXPECT_NEAR (full / half, 2.0 / (1.0 + 64.0 / 127.0), 0.01);
    // Polyphonic pressure for the note takes back what velocity added.
    EXPECT_NEAR (levelAt (127, 127) / full, 0.5, 0.01);
}

TEST (Modulation, KeyToCutoffTracksTheKeyboardOneToOne)
{
    // With key tracking at amount 1, a note an octave up keeps its harmonics where they were
    // relative to the cutoff: the third harmonic against the fundamental measures the same.
    const auto thirdToFirst = [] (int note, float tracking)
    {
        ModRig rig (1);
        rig.frames.current[0] = &rig.frames.bankFrames[1]; // a sawtooth
        rig.p[Param::filterPower] = 1.0f;
        rig.p[Param::filterType] = 3.0f; // LPF 24
        rig.p[Param::filterFreq] = 100.0f;
        rig.p[Param::filterEnvAmt] = 0.0f;
        route (rig.p, 0, ModSource::key, ModDestination::cutoff, tracking);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), 0);
        const auto out = rig.render (midi, 19200, 512);
        const double f0 = 440.0 * std::exp2 ((note - 69) / 12.0);
        const auto amplitude = [&] (double f)
        {
            // Hann-windowed, so that the strong fundamental does not leak into the weak harmonic.
            double re = 0.0, im = 0.0;
            for (size_t i = 9600; i < 19200; ++i)
            {
                const double w = 0.5 - 0.5 * std::cos (6.283185307179586 * (double) (i - 9600) / 9600.0);
                re += w * out[i] * std::cos (6.283185307179586 * f * (double) i / ModRig::rate);
                im += w * out[i] * std::sin (6.283185307179586 * f * (double) i / ModRig::rate);
            }
            return std::hypot (re, im);
        };
        return 20.0 * std::log10 (amplitude (3.0 * f0) / amplitude (f0));
    };
    EXPECT_NEAR (thirdToFirst (48, 1.0f), thirdToFirst (60, 1.0f), 0.3);
    EXPECT_NEAR (thirdToFirst (72, 1.0f), thirdToFirst (60, 1.0f), 0.3);
    EXPECT_GT (std::abs (thirdToFirst (48, 0.0f) - thirdToFirst (60, 0.0f)), 3.0);
}
} // namespace velmora::testing
