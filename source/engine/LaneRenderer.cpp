#include "engine/LaneRenderer.h"

#include "engine/SynthVoice.h"
#include "engine/VoiceFilter.h"

namespace velmora
{
void LaneRenderer::renderOscillatorStage (SynthVoice* const* voices, int count, int numSamples) noexcept
{
    jassert (count <= maxRenderedVoices);
    for (int i = 0; i < count; ++i)
        oscillatorKeys[(size_t) i] = voices[i]->getOscillatorBatch();
    batches.group (oscillatorKeys.data(), count);

    auto& lanes = oscillatorLanes;
    lanes.numSamples = numSamples;
    for (const auto& batch : batches)
    {
        lanes.shared = oscillatorKeys[(size_t) batch.items[0]];
        for (int lane = 0; lane < numLanes; ++lane)
        {
            if (lane < batch.size)
                voices[batch.items[(size_t) lane]]->writeOscillatorLane (lanes, lane);
            else
                lanes.clearLane (lane);
        }
        kernels->oscillator (lanes);
        for (int lane = 0; lane < batch.size; ++lane)
            voices[batch.items[(size_t) lane]]->readOscillatorLane (lanes, lane);
    }
}

void LaneRenderer::renderFilterStage (SynthVoice* const* voices, int count, int numSamples) noexcept
{
    jassert (count <= maxRenderedVoices);
    int numFiltering = 0;
    for (int i = 0; i < count; ++i)
    {
        const int type = voices[i]->beginFilterStage (numSamples);
        if (VoiceFilter::isFilterType (type) && numSamples > 0)
        {
            filtering[(size_t) numFiltering] = voices[i];
            filterTypes[(size_t) numFiltering++] = type;
        }
    }
    batches.group (filterTypes.data(), numFiltering);

    auto& lanes = filterLanes;
    lanes.numSamples = numSamples;
    for (const auto& batch : batches)
    {
        lanes.typeIndex = filterTypes[(size_t) batch.items[0]];
        for (int lane = 0; lane < numLanes; ++lane)
        {
            if (lane < batch.size)
                filtering[(size_t) batch.items[(size_t) lane]]->writeFilterLane (lanes, lane);
            else
                lanes.clearLane (lane);
        }
        VoiceFilter::processLanes (*kernels, lanes);
        for (int lane = 0; lane < batch.size; ++lane)
            filtering[(size_t) batch.items[(size_t) lane]]->readFilterLane (lanes, lane);
    }
}
} // namespace velmora
