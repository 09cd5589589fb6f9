/*
 * Plays MIDI through a whole prepared processor and measures the rendered samples: pitch, level,
 * which notes sound and how large the voices' buffers are. Each Rig owns a processor whose
 * designer source holds a known frame, so the expected output can be worked out by hand.
 * Successive render calls on one Rig continue a single timeline, and event times are absolute on
 * it. The measuring helpers mostly skip the first samples, so the onset of a note does not disturb
 * the result.
 */
#include <gtest/gtest.h>

#include "engine/SynthVoice.h"
#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using namespace velmora;

namespace
{
constexpr double twoPi = 6.283185307179586;

WaveFrame sineWave (float amplitude = 1.0f)
{
    WaveFrame f;
    for (int i = 0; i < frameSize; ++i)
        f[(size_t) i] = amplitude * (float) std::sin (twoPi * i / frameSize);
    return f;
}

WaveFrame squareWave (float amplitude)
{
    WaveFrame f;
    for (int i = 0; i < frameSize; ++i)
        f[(size_t) i] = i < frameSize / 2 ? amplitude : -amplitude;
    return f;
}

struct Event
{
    // Counted from the first sample the Rig ever rendered, not from the start of a render call. An
    // event outside the span of the call it is passed to is dropped silently.
    int at;
    juce::MidiMessage message;
};

/** A prepared processor playing a known frame, rendered block by block with timed MIDI. */
struct Rig
{
    // oscSelect is not touched here, so the tests rely on the default source being the designer
    // that gets the frame.
    explicit Rig (double rate = 48000.0, int blockSize = 512, const WaveFrame& frame = sineWave(), bool mono = false)
        : sampleRate (rate), block (blockSize)
    {
        if (mono)
        {
            // JUCE expects the bus layout to be settled before prepareToPlay, so this has to stay
            // ahead of it. render() then takes its channel count from the processor.
            juce::AudioProcessor::BusesLayout layout;
            layout.outputBuses.add (juce::AudioChannelSet::mono());
            EXPECT_TRUE (p.setBusesLayout (layout));
        }
        p.getDesigners().get (arcPhaseSource).setOutput (frame);
        p.prepareToPlay (rate, blockSize);
    }

    // Takes the value in the parameter's own units, such as -60 for a volume in decibels, and
    // converts it to the 0 to 1 range that hosts use.
    void set (Param id, float value)
    {
        auto& param = p.parameter (id);
        param.setValueNotifyingHost (param.convertTo0to1 (value));
    }

    /** Renders `samples` samples; returns every output channel. */
    std::vector<std::vector<float>> render (int samples, const std::vector<Event>& events = {}, int blockSize = 0)
    {
        const int size = blockSize > 0 ? blockSize : block;
        const int channels = p.getTotalNumOutputChannels();
        std::vector<std::vector<float>> out ((size_t) channels);
        juce::AudioBuffer<float> buffer (channels, size);
        for (int start = 0; start < samples; start += size)
        {
            const int n = std::min (size, samples - start);
            // The last block may be shorter: 3000 samples in blocks of 512 end with one of 440.
            // The contents are neither kept nor cleared, so processBlock can be handed the
            // previous block's samples.
            buffer.setSize (channels, n, false, false, true);
            juce::MidiBuffer midi;
            // The half-open range puts an event into exactly one block. With nothing rendered
            // before, an event at 2400 in blocks of 512 lands in the block starting at 2048, at
            // offset 352.
            for (const auto& e : events)
                if (e.at >= elapsed + start && e.at < elapsed + start + n)
                    midi.addEvent (e.message, e.at - elapsed - start);
            p.processBlock (buffer, midi);
            for (int c = 0; c < channels; ++c)
                out[(size_t) c].insert (out[(size_t) c].end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + n);
        }
        // Advances only after the whole call, so an event built with rig.elapsed in the argument
        // list falls on the first sample of that call.
        elapsed += samples;
        return out;
    }

    // Strikes the note at the first sample and returns the first channel only. No note-off is
    // sent, so the note is still held afterwards.
    std::vector<float> renderNote (int note, int samples, float velocity = 1.0f)
    {
        return render (samples, { { elapsed, juce::MidiMessage::noteOn (1, note, velocity) } })[0];
    }

    // Covers only the first defaultVoices voices; a test that raises the voice count would have to
    // look further. The pointers belong to the processor and are valid only while the Rig lives.
    std::vector<const SynthVoice*> voices() const
    {
        std::vector<const SynthVoice*> list;
        for (int i = 0; i < defaultVoices; ++i)
            list.push_back (&p.getVoice (i));
        return list;
    }

    // A multiset, so a note held by two voices counts twice. Voices still in their release count
    // as sounding.
    std::multiset<int> soundingNotes()
    {
        std::multiset<int> notes;
        for (auto* v : voices())
            if (v->isVoiceActive())
                notes.insert (v->getCurrentlyPlayingNote());
        return notes;
    }

    VelmoraAudioProcessor p;
    double sampleRate;
    int block;
    int elapsed = 0;
};

/** Frequency from rising zero crossings, interpolated, over the given range. */
double measuredFrequency (const std::vector<float>& v, double rate, size_t from)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    // Starts at 1 at the earliest, because each step also reads the sample before it.
    for (size_t i = std::max<size_t> (from, 1); i < v.size(); ++i)
    {
        if (v[i - 1] < 0.0f && v[i] >= 0.0f)
        {
            // Linear interpolation between the two samples: -0.1 followed by 0.3 gives a crossing
            // 0.25 samples after the first.
            const double t = (double) (i - 1) + v[i - 1] / (v[i - 1] - v[i]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 periods: 11 crossings spanning 1000 samples at 48 kHz give 480 Hz.
    // Fewer than two give 0. The result is the pitch only for waves that rise through zero once
    // per cycle.
    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}

// Correlates with a cosine and a sine, so the phase of the partial does not matter; the factor 2 /
// N makes a sine of amplitude 1 read as about 1. A longer range separates neighbouring frequencies
// better.
double amplitudeAt (const std::vector<float>& v, double frequency, double rate, size_t from)
{
    double re = 0.0, im = 0.0;
    for (size_t i = from; i < v.size(); ++i)
    {
        const double phase = twoPi * frequency * (double) i / rate;
        re += v[i] * std::cos (phase);
        im += v[i] * std::sin (phase);
    }
    return 2.0 * std::sqrt (re * re + im * im) / (double) (v.size() - from);
}

// Needs from to be below the size, otherwise it divides by zero. A sine of amplitude 1 gives about
// 0.707.
double rms (const std::vector<float>& v, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < v.size(); ++i)
        sum += (double) v[i] * v[i];
    return std::sqrt (sum / (double) (v.size() - from));
}

float peakOf (const std::vector<float>& v)
{
    float peak = 0.0f;
    for (const auto x : v)
        peak = std::max (peak, std::abs (x));
    return peak;
}
} // namespace

TEST (SynthVoice, PitchFollowsNoteSemiAndWheel)
{
    struct Case
    {
        int note;
        float semi, bendRange;
        int wheel;
        double hz;
    };
    // The wheel's centre is 8192 and its top 16383, only 8191 steps above, so a range of 2 bends
    // up by 2 * 8191 / 8192 semitones. Downwards all 8192 steps exist, and wheel 0 reaches the
    // full 2.
    const double upTwo = std::pow (1.059463, 2.0 * 8191.0 / 8192.0);
    const Case cases[] = {
        { 69, 0, 0, 8192, 440.0 },
        { 70, 0, 0, 8192, 440.0 * std::pow (2.0, 1.0 / 12.0) },
        { 69, 12, 0, 8192, 880.0 },
        { 69, -24, 0, 8192, 110.0 },
        { 57, 0, 2, 16383, 220.0 * upTwo },
        { 69, 0, 2, 0, 440.0 / std::pow (1.059463, 2.0) },
        { 69, 0, 0, 16383, 440.0 }, // a bend range of 0 ignores the wheel
    };
    for (const double rate : { 44100.0, 48000.0 })
    {
        for (const auto& c : cases)
        {
            Rig rig (rate);
            rig.set (Param::semi, c.semi);
            rig.set (Param::bendRange, c.bendRange);
            // Both events sit on sample 0, and a MidiBuffer keeps the order of insertion there, so
            // the wheel is in place before the note starts.
            const auto out = rig.render ((int) rate, { { 0, juce::MidiMessage::pitchWheel (1, c.wheel) },
                                                       { 0, juce::MidiMessage::noteOn (1, c.note, 1.0f) } })[0];
            EXPECT_NEAR (measuredFrequency (out, rate, 2048) / c.hz, 1.0, 2e-5) << c.note << " " << c.semi << " " << c.wheel;
        }
    }
}

TEST (SynthVoice, WheelMovedDuringANoteBendsItAndTheSineComesOutClean)
{
    Rig rig;
    rig.set (Param::bendRange, 12.0f);
    rig.renderNote (69, 4800);
    const auto out = rig.render (24000, { { rig.elapsed, juce::MidiMessage::pitchWheel (1, 0) } })[0];
    EXPECT_NEAR (measuredFrequency (out, 48000.0, 2048) / (440.0 / std::pow (1.059463, 12.0)), 1.0, 2e-5);
    // A pure sine frame gives a pure tone: the oscillator and its lowpass add nothing audible.
    const double fundamental = amplitudeAt (out, 440.0 / std::pow (1.059463, 12.0), 48000.0, 2048);
    EXPECT_NEAR (fundamental, 1.0, 1e-3);
    // With all the energy in the fundamental, the RMS is its amplitude over the square root of 2.
    // Overtones or noise would push the RMS above that.
    EXPECT_NEAR (rms (out, 2048), fundamental / std::sqrt (2.0), 1e-3);
}

// Param::velocity stays at its default here, so the exact match between velocities 1 and 0.1 also
// pins that default to ignoring velocity.
TEST (SynthVoice, PhaseInvertFlipsTheSignAndVelocityChangesNothing)
{
    Rig plain, inverted, soft;
    inverted.set (Param::phaseInvert, 1.0f);
    const auto a = plain.renderNote (60, 4096);
    const auto b = inverted.renderNote (60, 4096);
    const auto c = soft.renderNote (60, 4096, 0.1f);
    EXPECT_GT (peakOf (a), 0.9f);
    for (size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_EQ (b[i], -a[i]) << i;
        ASSERT_EQ (c[i], a[i]) << i;
    }
}

TEST (SynthVoice, RepeatedNotesStartIdentically)
{
    Rig rig;
    rig.set (Param::ampRelease, 0.01f);
    const auto first = rig.renderNote (64, 3000);
    // The release of 0.01 s is 480 samples, so this call and the next outlast it. The voice must
    // be free before the second strike, or its tail would mix into the comparison.
    rig.render (1024, { { rig.elapsed, juce::MidiMessage::noteOff (1, 64) } });
    rig.render (2048);
    ASSERT_TRUE (rig.soundingNotes().empty());
    const auto second = rig.renderNote (64, 3000);
    EXPECT_EQ (first, second);
}

TEST (SynthVoice, MasterVolumeScalesDownToMinusSixtyDecibels)
{
    Rig full, quiet;
    quiet.set (Param::masterVolume, -60.0f);
    const auto a = full.renderNote (69, 4800);
    const auto b = quiet.renderNote (69, 4800);
    EXPECT_GT (rms (b, 1024), 0.0);
    // -60 dB is a factor of 10^(-60 / 20) = 0.001; the setting scales the signal and does not mute
    // it.
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR (b[i], a[i] * 0.001f, 1e-8f) << i;
}

TEST (SynthVoice, BothStereoChannelsAndAMonoOutputCarryTheVoice)
{
    Rig stereo, mono (48000.0, 512, sineWave(), true);
    ASSERT_EQ (mono.p.getTotalNumOutputChannels(), 1);
    const auto both = stereo.render (4800, { { 0, juce::MidiMessage::noteOn (1, 69, 1.0f) } });
    const auto only = mono.render (4800, { { 0, juce::MidiMessage::noteOn (1, 69, 1.0f) } });
    EXPECT_GT (peakOf (only[0]), 0.9f);
    EXPECT_EQ (both[0], both[1]);
    EXPECT_EQ (only[0], both[0]);
}

TEST (SynthVoice, FourNoteChordSoundsAllFourNotes)
{
    const int chord[] = { 60, 64, 67, 71 };
    const auto hz = [] (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); };

    // With blocks of 512, a spacing of 64 keeps all four strikes in one block, while 700 spreads
    // them over different blocks.
    for (const int spacing : { 0, 1, 64, 700 }) // together, and struck in quick succession
    {
        Rig rig;
        rig.set (Param::ampRelease, 1.0f);
        std::vector<Event> events;
        for (int i = 0; i < 4; ++i)
            events.push_back ({ i * spacing, juce::MidiMessage::noteOn (1, chord[i], 1.0f) });
        const auto out = rig.render (48000, events)[0];
        EXPECT_EQ (rig.soundingNotes(), (std::multiset<int> { 60, 64, 67, 71 })) << spacing;
        for (const int note : chord)
            EXPECT_NEAR (amplitudeAt (out, hz (note), 48000.0, 24000), 1.0, 0.02) << spacing << " " << note;
    }

    // A fifth note steals one voice; the releases free all voices after the release time.
    Rig rig;
    rig.set (Param::ampRelease, 0.5f);
    std::vector<Event> events;
    for (const int note : chord)
        events.push_back ({ 0, juce::MidiMessage::noteOn (1, note, 1.0f) });
    // Which voice is stolen is left open: the checks ask only that 74 sounds and that four notes
    // remain. That is why the note-offs below cover all five notes.
    events.push_back ({ 2400, juce::MidiMessage::noteOn (1, 74, 1.0f) });
    rig.render (4800, events);
    EXPECT_EQ (rig.soundingNotes().count (74), 1u);
    EXPECT_EQ (rig.soundingNotes().size(), 4u);
    std::vector<Event> offs;
    for (const int note : { 60, 64, 67, 71, 74 })
        offs.push_back ({ rig.elapsed, juce::MidiMessage::noteOff (1, note) });
    // 4800 samples are 0.1 s, well inside the 0.5 s release, so voices must still be active; the
    // next 24000 bring the total to 0.6 s.
    rig.render (4800, offs);
    EXPECT_FALSE (rig.soundingNotes().empty()) << "releasing";
    rig.render (24000);
    EXPECT_TRUE (rig.soundingNotes().empty());
}

TEST (SynthVoice, FilterPowerSwitchesTheFilterSection)
{
    const auto play = [] (bool power, float type)
    {
        Rig rig;
        rig.set (Param::filterType, type);
        // The parameter is an exponent of the semitone ratio 1.059463, so 200 Hz is about 91.7.
        rig.set (Param::filterFreq, (float) (std::log (200.0) / std::log (1.059463))); // 200 Hz
        rig.set (Param::filterRes, 0.3f);
        rig.set (Param::filterPower, power ? 1.0f : 0.0f);
        return rig.renderNote (69, 24000);
    };
    const auto dry = play (false, 0.0f);
    EXPECT_EQ (play (false, 23.0f), dry); // settings do nothing while the section is off
    // The 440 Hz note lies more than an octave above the cutoff, and each of these types must
    // bring it down by over 40 dB.
    for (const float type : { 7.0f, 15.0f, 23.0f })
        EXPECT_LT (rms (play (true, type), 12000), 0.01 * rms (dry, 12000)) << type;
}

TEST (SynthVoice, LadderAtFullResonanceWithLoudInputStaysBounded)
{
    Rig rig (48000.0, 512, squareWave (8.0f));
    rig.set (Param::filterPower, 1.0f);
    rig.set (Param::filterType, 23.0f);
    rig.set (Param::filterRes, 1.0f);
    rig.set (Param::filterFreq, filterFreqMin);
    rig.set (Param::filterEnvAmt, 1.0f);
    rig.set (Param::filterAttack, 0.3f);
    rig.set (Param::filterDecay, 0.3f);
    rig.set (Param::filterSustain, 0.5f);
    std::vector<Event> chord;
    for (const int note : { 36, 48, 60, 72 })
        chord.push_back ({ 0, juce::MidiMessage::noteOn (1, note, 1.0f) });
    // Two seconds cover the 0.3 s attack, the 0.3 s decay and a long stretch of sustain, so the
    // cutoff sweeps while the resonance is full.
    const auto out = rig.render (96000, chord)[0];
    for (const auto x : out)
        ASSERT_TRUE (std::isfinite (x));
    EXPECT_GT (peakOf (out), 1.0f);
    // A guard against runaway feedback, not a level to aim for: four notes of amplitude 8, times
    // 100, give 3200.
    EXPECT_LT (peakOf (out), 4 * 8.0f * 100.0f);
}

TEST (SynthVoice, OutputStaysFiniteFromEightTo192Kilohertz)
{
    for (const double rate : { 8000.0, 11025.0, 22050.0, 44100.0, 96000.0, 192000.0 })
    {
        for (int type = 0; type < 24; ++type)
        {
            Rig rig (rate, 256);
            rig.set (Param::filterPower, 1.0f);
            rig.set (Param::filterType, (float) type);
            rig.set (Param::filterRes, 1.0f);
            rig.set (Param::filterFreq, filterFreqMax);
            rig.set (Param::filterEnvAmt, -1.0f);
            rig.set (Param::filterAttack, 0.01f);
            rig.set (Param::ampAttack, 0.0002f);
            // At 8 kHz this release is 0.8 samples and the attack above 1.6, so the envelope has
            // to cope with stages of about a sample or less.
            rig.set (Param::ampRelease, 0.0001f);
            std::vector<Event> events;
            // Note 127 is about 12.5 kHz, above half the sample rate at the three lowest rates.
            for (const int note : { 24, 60, 96, 127 })
                events.push_back ({ 0, juce::MidiMessage::noteOn (1, note, 1.0f) });
            // Leaves 0.01 s before the end of the render, far longer than the release, so the
            // voice of note 60 must be free by then.
            events.push_back ({ (int) (rate * 0.03), juce::MidiMessage::noteOff (1, 60) });
            const auto out = rig.render ((int) (rate * 0.04), events)[0];
            for (const auto x : out)
                ASSERT_TRUE (std::isfinite (x) && std::abs (x) < 1000.0f) << rate << " " << filterTypeNames[(size_t) type];
            EXPECT_EQ (rig.soundingNotes().count (60), 0u) << rate << " " << filterTypeNames[(size_t) type];
        }
    }
}

TEST (SynthVoice, BuffersAreSizedAtPrepareAndGrowOnlyForLargerBlocks)
{
    Rig rig (48000.0, 512);
    // Checked before any note is played, so the allocation must already have happened in
    // prepareToPlay.
    for (auto* v : rig.voices())
        EXPECT_EQ (v->getCapacity(), 512);
    rig.render (4096, { { 0, juce::MidiMessage::noteOn (1, 60, 1.0f) } }, 512);
    rig.render (1000, {}, 100);
    for (auto* v : rig.voices())
        EXPECT_EQ (v->getCapacity(), 512);
    // A host that exceeds the announced block size gets a bigger buffer, not a crash.
    const auto big = rig.render (2048, {}, 2048);
    // The note struck in the first render is still held, so this shows that it plays on through
    // the larger block.
    EXPECT_GT (peakOf (big[0]), 0.5f);
    for (auto* v : rig.voices())
    {
        // Idle voices are left out: only those that render need the larger buffer.
        if (v->isVoiceActive())
        {
            EXPECT_EQ (v->getCapacity(), 2048);
        }
    }
}
