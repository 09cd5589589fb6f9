#pragma once

namespace velmora
{
/** Attack-decay-sustain-release envelope that counts samples. Each timed stage is a closed-form
    curve of its sample counter, bent by a curve amount (-1..1) in one of two shapes
    (1 exponential, 2 power). Parameters are pushed once per block; the voice pulls one value
    per output sample. */
class CurvedAdsr
{
public:
    enum Stage { idle = 0, attack = 1, decay = 2, sustain = 3, release = 4 };
    /** Curve types: 1 exponential, 2 power (any other value gives a level of 0). */
    enum CurveType { exponentialCurve = 1, powerCurve = 2 };

    /** The ten settings of an envelope, as its parameters give them: times in seconds, curve
        amounts -1..1, sustain level 0..1. */
    struct Settings
    {
        int attackCurveType = exponentialCurve;
        float attackCurve = 0.0f;
        float attackTime = 1.0f;
        int decayCurveType = exponentialCurve;
        float decayCurve = 0.0f;
        float decayTime = 1.0f;
        float sustain = 0.3f;
        int releaseCurveType = exponentialCurve;
        float releaseCurve = 0.0f;
        float releaseTime = 1.0f;
    };

    /** Stores the settings (the sustain also becomes the working sustain level), then runs
        checkStages(). Called for every voice before every block. */
    void setParameters (const Settings& newSettings) noexcept;

    /** Per-block check: a stage whose counter has reached its (possibly shortened) length
        moves on. Inside a block the stages only end by exact count. */
    void checkStages() noexcept;

    /** Restarts from the start level, skipping stages set to the minimum time. */
    void noteOn() noexcept;
    /** Starts the release from the last level produced. */
    void noteOff() noexcept;
    /** Advances one sample and returns the level. */
    float nextValue() noexcept;

    void reset() noexcept;
    void setSampleRate (double newRate) noexcept;

    int getStage() const noexcept { return stage; }
    float getValue() const noexcept { return value; }
    int getAttackLength() const noexcept { return attackLength; }
    int getDecayLength() const noexcept { return decayLength; }
    int getReleaseLength() const noexcept { return releaseLength; }

    static constexpr float minimumTime = 0.0001f;
    static constexpr float curveScale = 12.0f;

private:
    int lengthInSamples (float seconds) const noexcept;
    float curveValue (int type, float x, int length, int counter) const noexcept;
    void finishRelease() noexcept;

    float startLevel = 0.0f;
    float peakLevel = 1.0f;
    Settings settings;

    int stage = idle;
    int attackLength = 1, decayLength = 1, releaseLength = 1;
    int attackCounter = 0, decayCounter = 0, releaseCounter = 0;
    float sustainLevel = 0.0f;
    float heldLevel = 0.0f;
    float segmentStart = 0.0f, segmentDelta = 1.0f;
    float value = 0.0f;
    double sampleRate = 44100.0;
};
} // namespace velmora
