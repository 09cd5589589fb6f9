/*
 * Runs drive, chorus, delay and reverb in that order over a stereo block, and rests an effect once
 * its input and its tail have gone quiet. process() reads the settings once per block, then run()
 * takes one stage at a time, where follow() decides from the stage's state how many samples the
 * effect has to process. The index of the last sounding sample is handed from stage to stage.
 */
#include "effects/EffectsChain.h"

#include "engine/ModulationContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora
{
namespace
{
/** The index of the block's last sample above silence on either channel, or -1. */
int lastSounding (const float* left, const float* right, int numSamples) noexcept
{
    for (int i = numSamples; --i >= 0;)
        if (std::abs (left[i]) > effectMix::silence || std::abs (right[i]) > effectMix::silence)
            return i;
    return -1;
}
} // namespace

void EffectsChain::prepare (double rate, int maximumBlockSize)
{
    sampleRate = rate > 0.0 ? rate : 48000.0;
    drive.prepare (sampleRate);
    chorus.prepare (sampleRate);
    delay.prepare (sampleRate);
    reverb.prepare (sampleRate, maximumBlockSize);
    stages = {};
}

EffectsChain::Settings EffectsChain::read (const VoiceParameters& p, double bpm) noexcept
{
    Settings s;
    s.driveOn = p.read (Param::fxDriveOn) != 0.0f;
    s.drive = { p.read (Param::fxDrive), p.read (Param::fxDriveMix) };
    s.chorusOn = p.read (Param::fxChorusOn) != 0.0f;
    s.chorus = { p.read (Param::fxChorusRate), p.read (Param::fxChorusDepth), p.read (Param::fxChorusMix) };
    s.delayOn = p.read (Param::fxDelayOn) != 0.0f;
    const bool synced = p.read (Param::fxDelaySync) != 0.0f;
    const int division = std::clamp ((int) p.read (Param::fxDelayDivision), 0, numNoteDivisions - 1);
    const double tempo = std::clamp (bpm, ModulationContext::minTempo, ModulationContext::maxTempo);
    // At 120 bpm a quarter lasts 60 / 120 = 0.5 s, so a division of half a quarter gives 0.25 s.
    // The unsynced time is in milliseconds.
    const double seconds = synced ? noteDivisionQuarters[(size_t) division] * 60.0 / tempo : (double) p.read (Param::fxDelayTime) / 1000.0;
    s.delay.delaySeconds = std::clamp (seconds, 0.001, DelayEffect::maxDelaySeconds);
    s.delay.feedback = p.read (Param::fxDelayFeedback);
    s.delay.pingPong = p.read (Param::fxDelayPingPong) != 0.0f;
    s.delay.toneHz = p.read (Param::fxDelayTone);
    s.delay.mix = p.read (Param::fxDelayMix);
    s.reverbOn = p.read (Param::fxReverbOn) != 0.0f;
    s.reverb = { p.read (Param::fxReverbSize), p.read (Param::fxReverbDamp), p.read (Param::fxReverbWidth), p.read (Param::fxReverbMix) };
    return s;
}

double EffectsChain::tailSeconds (const Settings& s) noexcept
{
    // The effects run one after the other: each one's tail goes on through the next.
    double tail = 0.0;
    if (s.driveOn)
        tail += driveTailSeconds;
    if (s.chorusOn)
        tail += ChorusEffect::tailSeconds();
    if (s.delayOn)
        tail += DelayEffect::tailSeconds (s.delay);
    if (s.reverbOn)
        tail += ReverbEffect::tailSeconds (s.reverb);
    return tail;
}

// Returns how many samples the effect must process. Sound in the block runs all of it and restarts
// the count of silence; a silent block is counted against the tail.
template <typename Effect>
int EffectsChain::follow (Stage& stage, Effect& effect, bool on, int last, int numSamples, double tail) noexcept
{
    if (! on)
    {
        stage = {};
        return 0;
    }
    if (! stage.wasOn)
    {
        effect.reset();
        stage.wasOn = true;
        // With this count no tail is left to ring, so an effect switched on during silence rests
        // until sound arrives.
        stage.silentSamples = std::numeric_limits<double>::max();
    }

    const double tailSamples = std::ceil (tail * sampleRate);
    if (last >= 0)
    {
        stage.working = true;
        // Silence already at the end of this block counts: with 512 samples and the last sound at
        // 499, it starts at 12.
        stage.silentSamples = (double) (numSamples - 1 - last);
        return numSamples;
    }
    if (! stage.working)
        return 0;

    // Silent input: the tail rings until tailSamples after the last sound, then the effect is
    // emptied and rests.
    const double ringing = tailSamples - stage.silentSamples;
    // With a tail of 1000 samples and 12 silent so far, 988 remain: a block of 512 runs whole and
    // the count becomes 524. The next silent block has 476 left, processes just those and ends the
    // tail.
    stage.silentSamples += numSamples;
    if (ringing >= (double) numSamples)
        return numSamples;
    stage.working = false;
    stage.endsNow = true;
    // The remainder is negative when the tail setting was shortened below the silence already
    // counted.
    return std::max (0, (int) ringing);
}

template <typename Effect, typename EffectSettings>
void EffectsChain::run (Stage& stage, Effect& effect, bool on, const EffectSettings& settings, float* left, float* right, int numSamples,
                        double tail, int& last) noexcept
{
    stage.endsNow = false;
    if (! on)
    {
        stage = {};
        return;
    }
    // The block is scanned once while it passes untouched from stage to stage.
    if (last == -2)
        last = lastSounding (left, right, numSamples);
    const int n = follow (stage, effect, on, last, numSamples, tail);
    if (n > 0)
    {
        effect.process (left, right, n, settings);
        // -2 means not scanned: the effect has changed the samples, so the next active stage must
        // scan again. A resting effect leaves them alone and the index stays valid.
        last = -2;
    }
    // The reset has to follow process(), which still needs the effect's state for the last samples
    // of the tail.
    if (stage.endsNow)
        effect.reset();
}

void EffectsChain::process (float* left, float* right, int numSamples, double bpm) noexcept
{
    const auto s = read (parameters, bpm);
    int last = -2;
    run (stages[0], drive, s.driveOn, s.drive, left, right, numSamples, driveTailSeconds, last);
    run (stages[1], chorus, s.chorusOn, s.chorus, left, right, numSamples, ChorusEffect::tailSeconds(), last);
    run (stages[2], delay, s.delayOn, s.delay, left, right, numSamples, DelayEffect::tailSeconds (s.delay), last);
    run (stages[3], reverb, s.reverbOn, s.reverb, left, right, numSamples, ReverbEffect::tailSeconds (s.reverb), last);
}
} // namespace velmora
