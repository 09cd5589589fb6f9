// Scanning the bank, sixteen voices, unison, width and velocity, heard through the processor: what
// a position on a frame and between two frames plays, how the position moves, how many notes
// sound, what detune and width do to the partials and the channels, what velocity does to the
// level, and a bank that changes under scanning voices.
#include <gtest/gtest.h>

#include "design/WaveSource.h"
#include "engine/SynthVoice.h"
#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

using namespace velmora;

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

WaveFrame sine (int harmonic = 1, float amplitude = 1.0f)
{
    WaveFrame f;
    for (int i = 0; i < frameSize; ++i)
        f[(size_t) i] = amplitude * (float) std::sin (twoPi * harmonic * i / frameSize);
    return f;
}

WaveFrame saw()
{
    WaveFrame f;
    for (int i = 0; i < frameSize; ++i)
        f[(size_t) i] = 2.0f * (float) i / (float) frameSize - 1.0f;
    return f;
}

WaveFrame constant (float value)
{
    WaveFrame f;
    f.fill (value);
    return f;
}

using Channels = std::vector<std::vector<float>>;

/** A prepared processor playing the bank (frames given) or a designer frame. */
struct Rig
{
    explicit Rig (const std::vector<WaveFrame>& bankFrames = { sine(), saw() })
    {
        auto& bank = p.getBank();
        bank.replaceAllFrames (bankFrames);
        p.getDesigners().get (arcPhaseSource).setOutput (sine());
        set (Param::oscSelect, (float) wavetableSource);
        p.updateCurrentWave();
        p.prepareToPlay (rate, blockSize);
    }

    void set (Param id, float value)
    {
        auto& param = p.parameter (id);
        param.setValueNotifyingHost (param.convertTo0to1 (value));
    }

    /** Renders `samples` samples with notes struck at the start (velocity 1 unless given). */
    Channels render (int samples, const std::vector<int>& notes = {}, float velocity = 1.0f)
    {
        Channels out (2);
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int start = 0; start < samples; start += blockSize)
        {
            const int n = std::min (blockSize, samples - start);
            buffer.setSize (2, n, false, false, true);
            juce::MidiBuffer midi;
            if (start == 0)
                for (const int note : notes)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), 0);
            p.processBlock (buffer, midi);
            for (int c = 0; c < 2; ++c)
                out[(size_t) c].insert (out[(size_t) c].end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + n);
        }
        return out;
    }

    std::multiset<int> soundingNotes() const
    {
        std::multiset<int> notes;
        for (int i = 0; i < maxRenderedVoices; ++i)
            if (p.getVoice (i).isVoiceActive())
                notes.insert (p.getVoice (i).getCurrentlyPlayingNote());
        return notes;
    }

    VelmoraAudioProcessor p;
};

double noteHz (double note)
{
    return 440.0 * std::pow (2.0, (note - 69.0) / 12.0);
}

double amplitudeAt (const std::vector<float>& v, double frequency, size_t from)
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

double rms (const std::vector<float>& v, size_t from = 0)
{
    double sum = 0.0;
    for (size_t i = from; i < v.size(); ++i)
        sum += (double) v[i] * v[i];
    return std::sqrt (sum / (double) (v.size() - from));
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}
} // namespace

TEST (Scanning, APositionOnAFramePlaysThatFrameBitForBit)
{
    // Three frames: positions 0, 1/2 and 1 sit exactly on them; unison and width change nothing
    // about it (both renders play them alike), nor does the filter.
    const std::vector<WaveFrame> frames { saw(), sine (3), sine (1, 0.5f) };
    const struct
    {
        float unison, width;
        bool filter;
    } settings[] { { 1, 0.5f, false }, { 3, 0.8f, false }, { 2, 0.0f, true } };

    for (const auto& s : settings)
        for (int k = 0; k < 3; ++k)
        {
            const auto play = [&] (bool scan)
            {
                Rig rig (frames);
                rig.set (Param::unison, s.unison);
                rig.set (Param::unisonWidth, s.width);
                rig.set (Param::filterPower, s.filter ? 1.0f : 0.0f);
                rig.set (Param::filterFreq, 100.0f);
                rig.set (Param::filterEnvAmt, 0.5f);
                if (scan)
                {
                    rig.set (Param::wtScan, 1.0f);
                    rig.set (Param::wtPosition, 0.5f * (float) k);
                }
                else
                {
                    rig.p.getBank().selectFrame (k);
                }
                rig.render (blockSize); // the position settles where it was set
                return rig.render (4096, { 57, 64 });
            };
            const auto played = play (false);
            const auto scanned = play (true);
            ASSERT_GT (rms (played[0]), 0.05) << k;
            EXPECT_TRUE (sameBits (scanned[0], played[0]) && sameBits (scanned[1], played[1]))
                << "frame " << k << ", unison " << s.unison << ", width " << s.width;
        }
}

TEST (Scanning, HalfwayBetweenTwoFramesPlaysTheirAverage)
{
    // Up to the envelope and the volume, the path is linear: the midpoint is the mean of the two
    // frames played alone.
    const std::vector<WaveFrame> frames { saw(), sine (2) };
    const auto play = [&] (float position, bool scan, float unison)
    {
        Rig rig (frames);
        rig.set (Param::unison, unison);
        rig.set (Param::wtScan, scan ? 1.0f : 0.0f);
        rig.set (Param::wtPosition, position);
        rig.p.getBank().selectFrame ((int) position);
        rig.render (blockSize);
        return rig.render (4096, { 60 })[0];
    };
    for (const float unison : { 1.0f, 4.0f })
    {
        const auto first = play (0.0f, false, unison);
        const auto second = play (1.0f, false, unison);
        const auto middle = play (0.5f, true, unison);
        double worst = 0.0;
        for (size_t i = 0; i < middle.size(); ++i)
            worst = std::max (worst, std::abs ((double) middle[i] - 0.5 * ((double) first[i] + second[i])));
        EXPECT_LT (worst, 1e-5) << "unison " << unison;
        EXPECT_GT (rms (middle), 0.1);
    }
}

TEST (Scanning, ThePositionMovesSmoothlyAcrossABlockAndFollowsTheFilterEnvelope)
{
    // Frame 0 silent, frame 1 a constant: the output is the position itself (the anti-alias
    // lowpass passes a constant), so a jump of the host value shows as a ramp over one block.
    Rig rig ({ constant (0.0f), constant (1.0f) });
    rig.set (Param::wtScan, 1.0f);
    rig.set (Param::ampRelease, 1.0f);
    rig.render (4096, { 60 });
    rig.set (Param::wtPosition, 1.0f);
    const auto ramp = rig.render (blockSize)[0];
    float largestStep = 0.0f;
    for (size_t i = 1; i < ramp.size(); ++i)
        largestStep = std::max (largestStep, std::abs (ramp[i] - ramp[i - 1]));
    EXPECT_LT (largestStep, 2.0f / blockSize);
    EXPECT_GT (largestStep, 0.5f / blockSize);
    EXPECT_NEAR (ramp.back(), 1.0f, 0.03f); // the anti-alias lowpass delays it a little
    EXPECT_NEAR (rig.render (blockSize)[0].back(), 1.0f, 1e-4f);

    // The filter envelope moves the position even with the filter section off: it rises from the
    // silent frame while it attacks and falls to the sustain level.
    Rig env ({ constant (0.0f), constant (1.0f) });
    env.set (Param::wtScan, 1.0f);
    env.set (Param::filterPower, 0.0f);
    env.set (Param::filterAttack, 0.05f);
    env.set (Param::filterDecay, 0.05f);
    env.set (Param::filterSustain, 0.4f);
    for (const float amount : { 0.0f, 1.0f, 0.5f })
    {
        Rig r ({ constant (0.0f), constant (1.0f) });
        r.set (Param::wtScan, 1.0f);
        r.set (Param::filterAttack, 0.05f);
        r.set (Param::filterDecay, 0.05f);
        r.set (Param::filterSustain, 0.4f);
        r.set (Param::wtEnvAmt, amount);
        const auto out = r.render (24000, { 60 })[0];
        const auto peak = *std::max_element (out.begin(), out.end());
        EXPECT_NEAR (peak, amount, 0.02f) << amount;
        EXPECT_NEAR (out.back(), 0.4f * amount, 0.02f) << amount;
    }
}

TEST (Scanning, TheDisplayShowsTheNewestVoicesPosition)
{
    Rig rig;
    rig.render (blockSize, { 60 });
    EXPECT_EQ (rig.p.getScanDisplayPosition(), -1.0f) << "not scanning";
    rig.set (Param::wtScan, 1.0f);
    rig.set (Param::wtPosition, 0.25f);
    rig.set (Param::wtEnvAmt, 0.5f);
    rig.render (blockSize * 4);
    const float first = rig.p.getScanDisplayPosition();
    EXPECT_GT (first, 0.25f);
    EXPECT_LE (first, 0.75f);
    rig.set (Param::wtEnvAmt, 0.0f);
    rig.render (blockSize * 2);
    EXPECT_FLOAT_EQ (rig.p.getScanDisplayPosition(), 0.25f);
    rig.set (Param::oscSelect, (float) arcPhaseSource);
    rig.p.updateCurrentWave();
    rig.render (blockSize);
    EXPECT_EQ (rig.p.getScanDisplayPosition(), -1.0f) << "a designer is the source";
}

TEST (Scanning, FramesRemovedAddedAndEditedUnderScanningVoicesStayInTheBank)
{
    // Voices scanning at the last frame while the bank shrinks to one frame and grows again: no
    // read outside the bank (the sanitizer build runs this), and one frame plays that frame.
    std::vector<WaveFrame> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back (sine (i + 1, 0.5f));
    Rig rig (frames);
    rig.set (Param::wtScan, 1.0f);
    rig.set (Param::wtPosition, 1.0f);
    rig.set (Param::wtEnvAmt, -0.3f);
    rig.set (Param::unison, 3.0f);
    rig.render (blockSize, { 48, 60, 72 });
    auto& bank = rig.p.getBank();
    while (bank.getNumFrames() > 1)
    {
        bank.removeFrame (bank.getNumFrames() - 1);
        bank.setFrame (0, sine (bank.getNumFrames(), 0.5f));
        const auto out = rig.render (blockSize);
        for (const auto x : out[0])
            ASSERT_TRUE (std::isfinite (x));
    }
    bank.resizeWavetable (maxFrames);
    rig.render (blockSize * 2);
    bank.removeAllFrames();
    rig.render (blockSize * 2);

    // A bank of one frame: scanning plays it at any position.
    Rig one ({ saw() });
    Rig plain ({ saw() });
    one.set (Param::wtScan, 1.0f);
    one.set (Param::wtPosition, 0.7f);
    EXPECT_TRUE (sameBits (one.render (2048, { 60 })[0], plain.render (2048, { 60 })[0]));
}

TEST (Voices, SixteenHoldSixteenNotesFourStealAndLoweringReleasesTheSurplus)
{
    std::vector<int> notes;
    for (int i = 0; i < maxRenderedVoices; ++i)
        notes.push_back (40 + 3 * i);

    Rig sixteen ({ sine() });
    sixteen.set (Param::voices, 16.0f);
    sixteen.set (Param::ampRelease, 0.2f);
    const auto out = sixteen.render (48000, notes)[0];
    EXPECT_EQ (sixteen.soundingNotes(), std::multiset<int> (notes.begin(), notes.end()));
    for (const int note : notes)
        EXPECT_GT (amplitudeAt (out, noteHz (note), 24000), 0.8) << note;

    Rig four ({ sine() });
    four.render (4800, notes);
    EXPECT_EQ (four.soundingNotes().size(), 4u);

    // Down to four: the twelve others release (and go quiet after the release time).
    sixteen.set (Param::voices, 4.0f);
    sixteen.render (blockSize);
    int released = 0;
    for (int i = 0; i < maxRenderedVoices; ++i)
        released += sixteen.p.getVoice (i).isPlayingButReleased() ? 1 : 0;
    EXPECT_EQ (released, 12);
    sixteen.render (24000);
    EXPECT_EQ (sixteen.soundingNotes().size(), 4u);
}

TEST (Unison, ChannelsAreEqualWithOneOscillatorOrNoWidthAndDifferWithWidth)
{
    const struct
    {
        float unison, width;
        bool equal;
    } cases[] { { 1, 0.0f, true }, { 1, 1.0f, true }, { 4, 0.0f, true }, { 2, 1.0f, false }, { 8, 0.5f, false } };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.set (Param::unison, c.unison);
        rig.set (Param::unisonWidth, c.width);
        const auto out = rig.render (8192, { 60, 67 });
        EXPECT_GT (rms (out[0]), 0.1);
        EXPECT_EQ (out[0] == out[1], c.equal) << "unison " << c.unison << ", width " << c.width;
    }

    // One oscillator and the defaults: today's voice, the same samples in both channels.
    Rig single, wide;
    wide.set (Param::unisonWidth, 1.0f);
    wide.set (Param::unisonDetune, 100.0f);
    EXPECT_TRUE (sameBits (single.render (4096, { 62 })[0], wide.render (4096, { 62 })[0]));
}

TEST (Unison, DetuneSpreadsThePartialsByTheCentsAndKeepsTheLoudness)
{
    // Two oscillators 100 cents apart: partials 50 cents either side of the note, each half the
    // power; nothing left at the note itself.
    Rig rig ({ sine() });
    rig.set (Param::unison, 2.0f);
    rig.set (Param::unisonDetune, 100.0f);
    rig.set (Param::unisonWidth, 0.0f);
    const auto out = rig.render (96000, { 69 })[0];
    const double low = 440.0 * std::pow (2.0, -50.0 / 1200.0), high = 440.0 * std::pow (2.0, 50.0 / 1200.0);
    EXPECT_NEAR (amplitudeAt (out, low, 48000), std::sqrt (0.5), 0.02);
    EXPECT_NEAR (amplitudeAt (out, high, 48000), std::sqrt (0.5), 0.02);
    EXPECT_LT (amplitudeAt (out, 440.0, 48000), 0.05);

    // The loudness stays about the same from one oscillator to eight, once they drift apart.
    Rig one ({ saw() });
    const double reference = rms (one.render (96000, { 81 })[0], 24000);
    for (const float unison : { 2.0f, 5.0f, 8.0f })
    {
        Rig many ({ saw() });
        many.set (Param::unison, unison);
        many.set (Param::unisonDetune, 50.0f);
        const auto both = many.render (96000, { 81 });
        const double level = std::sqrt (0.5 * (rms (both[0], 24000) * rms (both[0], 24000) + rms (both[1], 24000) * rms (both[1], 24000)));
        EXPECT_NEAR (level / reference, 1.0, 0.25) << unison;
    }
}

TEST (Velocity, HalfVelocityAtFullAmountHalvesTheLevelAndNoAmountIgnoresIt)
{
    const auto level = [] (float amount, float velocity)
    {
        Rig rig;
        rig.set (Param::velocity, amount);
        return rms (rig.render (8192, { 60 }, velocity)[0], 4096);
    };
    EXPECT_NEAR (level (1.0f, 0.5f) / level (1.0f, 1.0f), 0.5, 0.01);
    EXPECT_NEAR (level (0.5f, 0.5f) / level (0.5f, 1.0f), 0.75, 0.01);
    EXPECT_EQ (level (0.0f, 0.2f), level (0.0f, 1.0f));
}
