#pragma once

#include "effects/ChorusEffect.h"
#include "effects/DelayEffect.h"
#include "effects/DriveEffect.h"
#include "effects/ReverbEffect.h"
#include "engine/VoiceParameters.h"

namespace velmora
{
/** The effects the instrument's stereo output runs through, in this order: drive, chorus, delay,
    reverb, each with its own switch. An effect that is off passes its input through untouched and
    does no work; one switched on starts from silence. An effect that is on works while its input
    sounds and on through its tail: once its input has been below -100 dBFS for as long as its tail
    lasts, it is emptied (its tail is below -100 dBFS by then) and rests until its input sounds
    again. Both moments are samples of the stream, whatever the blocks, so a render does not depend
    on the host's block size.

    Reads its parameters by Param once per block. Audio thread, but for prepare() and the static
    functions. */
class EffectsChain
{
public:
    /** Every effect's settings as the parameters hold them (tempo in BPM for the synced delay). */
    struct Settings
    {
        bool driveOn = false, chorusOn = false, delayOn = false, reverbOn = false;
        DriveEffect::Settings drive;
        ChorusEffect::Settings chorus;
        DelayEffect::Settings delay;
        ReverbEffect::Settings reverb;
    };

    explicit EffectsChain (const VoiceParameters& parameters) noexcept : parameters (parameters) {}

    /** Sizes every effect for the rate and the largest block, and empties them. */
    void prepare (double sampleRate, int maximumBlockSize);

    /** Runs the chain over a block of both channels; bpm is the tempo the synced delay follows. */
    void process (float* left, float* right, int numSamples, double bpm) noexcept;

    /** The settings the parameters hold now (any thread). */
    static Settings read (const VoiceParameters& parameters, double bpm) noexcept;
    /** How long the chain rings on after its input stops, in seconds: the tails of the effects
        that are on, one after the other. */
    static double tailSeconds (const Settings& settings) noexcept;

    /** Whether an effect (0 drive .. 3 reverb) did work in the last block. */
    bool isWorking (int effect) const noexcept { return stages[(size_t) effect].working; }

private:
    struct Stage
    {
        bool wasOn = false;
        bool working = false;
        /** The tail ended in this block: the effect is emptied after its samples. */
        bool endsNow = false;
        /** Samples since the input last sounded (while resting: more than the tail). */
        double silentSamples = 0.0;
    };

    /** Runs one stage; `last` is the index of the block's last sounding sample as the stage gets
        it (-2: not known yet), and what the next stage gets. */
    template <typename Effect, typename EffectSettings>
    void run (Stage& stage, Effect& effect, bool on, const EffectSettings& settings, float* left, float* right, int numSamples,
              double tail, int& last) noexcept;
    /** The drive's filters ring for a few samples only. */
    static constexpr double driveTailSeconds = 0.01;

    /** How many of the block's first samples a stage works on: all while its input sounds or its
        tail rings, fewer in the block where the tail ends (the effect is emptied after them),
        none while it rests or is off. Starts it from silence when it was off. */
    template <typename Effect>
    int follow (Stage& stage, Effect& effect, bool on, int last, int numSamples, double tail) noexcept;

    const VoiceParameters parameters;
    double sampleRate = 48000.0;
    DriveEffect drive;
    ChorusEffect chorus;
    DelayEffect delay;
    ReverbEffect reverb;
    std::array<Stage, 4> stages {};
};
} // namespace velmora
