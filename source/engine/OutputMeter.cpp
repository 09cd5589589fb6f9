/*
 * Turns each audio block into one decibel reading that jumps up and sinks back gradually, and
 * counts clipped blocks. prepare has to run before the first update, since it sets the ramp length
 * of the fall; it leaves the clip count as it is.
 */
#include "engine/OutputMeter.h"

#include <cmath>

namespace velmora
{
void OutputMeter::prepare (double sampleRate)
{
    level.reset ((int) std::floor (fallSeconds * sampleRate));
    level.setCurrentAndTargetValue (floorDb);
    published.store (floorDb, std::memory_order_relaxed);
}

void OutputMeter::update (const juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    level.skip (numSamples);

    float reading = floorDb;
    if (numSamples > 0 && buffer.getNumChannels() > 0 && ! buffer.hasBeenCleared())
    {
        const float* data = buffer.getReadPointer (0);
        double sum = 0.0;
        for (int i = 0; i < numSamples; ++i)
            sum += (double) data[i] * (double) data[i];
        const double rms = std::sqrt (sum / (double) numSamples);
        // log10 of zero is minus infinity, so silence takes the floor directly; an rms of 0.1
        // gives -20 dB.
        reading = rms > 0.0 ? juce::jmax (floorDb, (float) (20.0 * std::log10 (rms))) : floorDb;
    }

    // Instant rise, linear fall over the ramp length.
    if (reading < level.getCurrentValue())
        level.setTargetValue (reading);
    else
        level.setCurrentAndTargetValue (reading);

    published.store (level.getCurrentValue(), std::memory_order_relaxed);

    if (buffer.hasBeenCleared())
        return;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (buffer.getReadPointer (ch), numSamples);
        if (range.getStart() < -1.0f || range.getEnd() > 1.0f)
        {
            // Returning at the first channel out of range keeps the count to one per block.
            clippedBlocks.fetch_add (1, std::memory_order_relaxed);
            return;
        }
    }
}
} // namespace velmora
