#pragma once

#include <array>

#include "engine/EngineConstants.h"

namespace velmora
{
/** Items (the sounding voices of a render call, by their place in its list) grouped into lane
    batches: items with equal keys share a batch, up to numLanes to a batch, each batch in item
    order and the batches in the order of their first items. Any number of items up to
    maxRenderedVoices finds a lane. No allocation: audio thread. */
class LaneBatches
{
public:
    /** Every item may need a batch of its own. */
    static constexpr int maxBatches = maxRenderedVoices;
    static_assert (maxBatches * numLanes >= maxRenderedVoices, "every voice a render call groups must find a lane");

    struct Batch
    {
        PerLane<int> items {};
        int size = 0;
    };

    /** Groups items 0 .. count - 1 by keys[item] (anything with ==); count <= maxRenderedVoices. */
    template <typename Key>
    void group (const Key* keys, int count) noexcept
    {
        numBatches = 0;
        for (int item = 0; item < count; ++item)
        {
            Batch* batch = nullptr;
            for (int b = 0; b < numBatches && batch == nullptr; ++b)
                if (batches[(size_t) b].size < numLanes && keys[batches[(size_t) b].items[0]] == keys[item])
                    batch = &batches[(size_t) b];
            if (batch == nullptr)
            {
                batch = &batches[(size_t) numBatches++];
                batch->size = 0;
            }
            batch->items[(size_t) batch->size++] = item;
        }
    }

    int size() const noexcept { return numBatches; }
    const Batch* begin() const noexcept { return batches.data(); }
    const Batch* end() const noexcept { return batches.data() + numBatches; }

private:
    std::array<Batch, maxBatches> batches {};
    int numBatches = 0;
};
} // namespace velmora
