#pragma once

#include <array>

#include "engine/EngineConstants.h"

namespace velmora
{
/** Items (the sounding voices of a render call or their channels, by their place in its list)
    grouped into lane batches: items with equal keys share a batch, up to a capacity (numLanes
    unless the caller says otherwise) to a batch, each batch in item order and the batches in the
    order of their first items. Any number of items up to maxItems finds a place. No allocation:
    audio thread. */
class LaneBatches
{
public:
    /** Items one call groups at most: every channel of every voice. */
    static constexpr int maxItems = 2 * maxRenderedVoices;
    /** Every item may need a batch of its own. */
    static constexpr int maxBatches = maxItems;
    /** Items one batch holds at most. */
    static constexpr int maxCapacity = maxRenderedVoices;

    struct Batch
    {
        std::array<int, maxCapacity> items {};
        int size = 0;
    };

    /** Groups items 0 .. count - 1 by keys[item] (anything with ==), at most `capacity` items
        (1 .. maxCapacity) to a batch, or capacityOf (keys[item]) when a function is given;
        count <= maxItems. */
    template <typename Key>
    void group (const Key* keys, int count, int capacity = numLanes) noexcept
    {
        group (keys, count, [capacity] (const Key&) noexcept { return capacity; });
    }

    template <typename Key, typename Capacity>
    void group (const Key* keys, int count, Capacity capacityOf) noexcept
    {
        numBatches = 0;
        for (int item = 0; item < count; ++item)
        {
            const int capacity = capacityOf (keys[item]);
            Batch* batch = nullptr;
            for (int b = 0; b < numBatches && batch == nullptr; ++b)
                if (batches[(size_t) b].size < capacity && keys[batches[(size_t) b].items[0]] == keys[item])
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
