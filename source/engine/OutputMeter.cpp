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
        reading = rms > 0.0 ? juce::jmax (floorDb, (float) (20.0 * std::log10 (rms))) : floorDb;
    }

    // Instant rise, linear fall over the ramp length.
    if (reading < level.getCurrentValue())
        level.setTargetValue (reading);
    else
        level.setCurrentAndTargetValue (reading);

    published.store (level.getCurrentValue(), std::memory_order_relaxed);
}
} // namespace velmora
