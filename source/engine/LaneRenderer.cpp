/*
 * Runs the oscillator and filter stages in one pattern: collect a key per item, group equal keys
 * into batches, write each item's state into the lanes, run the kernel, read the state back. Both
 * stages share one batches member, and each grouping discards the previous one, so a stage has to
 * finish with its batches before the next grouping starts.
 */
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
    // The capacity comes from the key itself, so batches with different keys may hold different
    // numbers of voices.
    batches.group (oscillatorKeys.data(), count, [] (const OscillatorLanes::Shared& key) noexcept { return key.capacity(); });

    auto& lanes = oscillatorLanes;
    lanes.numSamples = numSamples;
    for (const auto& batch : batches)
    {
        lanes.shared = oscillatorKeys[(size_t) batch.items[0]];
        lanes.numNotes = batch.size;
        // The last note group is filled up with unused notes.
        const int notes = (batch.size + numLanes - 1) / numLanes * numLanes;
        // Rounds up to whole groups: were numLanes 4, five notes would give (5 + 3) / 4 * 4 = 8,
        // and notes 5 to 7 go to clearLane, since the lanes are reused from batch to batch.
        for (int note = 0; note < notes; ++note)
        {
            if (note < batch.size)
                voices[batch.items[(size_t) note]]->writeOscillatorLane (lanes, note);
            else
                lanes.clearLane (note);
        }
        kernels->oscillator (lanes);
        for (int note = 0; note < batch.size; ++note)
            voices[batch.items[(size_t) note]]->readOscillatorLane (lanes, note);
    }
}

void LaneRenderer::renderFilterStage (SynthVoice* const* voices, int count, int numSamples) noexcept
{
    jassert (count <= maxRenderedVoices);
    int numFiltering = 0;
    for (int i = 0; i < count; ++i)
    {
        // Called for every voice, even if its filter is off or there are no samples, because this
        // is also where the voice takes its cutoffs.
        const int type = voices[i]->beginFilterStage (numSamples);
        if (VoiceFilter::isFilterType (type) && numSamples > 0)
        {
            for (int channel = 0; channel < voices[i]->getNumChannels(); ++channel)
            {
                filtering[(size_t) numFiltering] = voices[i];
                filterChannels[(size_t) numFiltering] = channel;
                filterTypes[(size_t) numFiltering++] = type;
            }
        }
    }
    // Items are channels, not voices: stereo voices of types 1, 2 and 1 give items 0 to 5, grouped
    // as 0, 1, 4, 5 and 2, 3 if the capacity allows.
    batches.group (filterTypes.data(), numFiltering, FilterLanes::maxLanes);

    auto& lanes = filterLanes;
    lanes.numSamples = numSamples;
    for (const auto& batch : batches)
    {
        lanes.typeIndex = filterTypes[(size_t) batch.items[0]];
        // The last lane group is filled up with unused lanes.
        lanes.numGroups = (batch.size + numLanes - 1) / numLanes;
        for (int lane = 0; lane < lanes.numGroups * numLanes; ++lane)
        {
            const auto item = (size_t) batch.items[(size_t) lane];
            if (lane < batch.size)
                filtering[item]->writeFilterLane (lanes, lane, filterChannels[item]);
            else
                lanes.clearLane (lane);
        }
        VoiceFilter::processLanes (*kernels, lanes);
        for (int lane = 0; lane < batch.size; ++lane)
        {
            const auto item = (size_t) batch.items[(size_t) lane];
            filtering[item]->readFilterLane (lanes, lane, filterChannels[item]);
        }
    }
}
} // namespace velmora
