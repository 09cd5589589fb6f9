#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace velmora
{
/** The output level reading: the RMS of channel 0 of each block in decibels (floor -100), rising
    at once and falling linearly over half a second; and a count of the blocks in which a sample of
    any channel went beyond full scale (above 0 dBFS). Measured on the audio thread, read from any
    thread through atomic copies. */
class OutputMeter
{
public:
    static constexpr float floorDb = -100.0f;
    static constexpr double fallSeconds = 0.5;

    /** Sets the fall time for the sample rate and resets the reading to the floor. */
    void prepare (double sampleRate);

    /** Measures one block and publishes the new reading. Audio thread. */
    void update (const juce::AudioBuffer<float>& buffer) noexcept;

    /** The last published reading in decibels. Any thread. */
    float getLevelDb() const noexcept { return published.load (std::memory_order_relaxed); }

    /** How many blocks so far had a sample beyond full scale (magnitude above 1); a reader that
        sees it grow knows the output clipped since it last looked. Any thread. */
    juce::uint32 getClippedBlocks() const noexcept { return clippedBlocks.load (std::memory_order_relaxed); }

private:
    juce::LinearSmoothedValue<float> level;
    std::atomic<float> published { floorDb };
    std::atomic<juce::uint32> clippedBlocks { 0 };
};
} // namespace velmora
