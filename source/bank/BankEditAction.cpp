/*
 * Records one edit of a WavetableBank as an undoable step that knows the bank on both sides of the
 * edit. The factories must run after the bank has changed, because the constructor reads the
 * bank's present count and index as the after side, while the caller supplies the earlier values.
 * Content steps store the frames that differ; moves, swaps and removals store slot numbers and
 * replay the operation or its inverse through apply.
 */
#include "bank/BankEditAction.h"

namespace velmora
{
namespace
{
constexpr int bytesPerUnit = 1024;
} // namespace

BankEditAction::BankEditAction (WavetableBank& b, Kind k) : bank (b), kind (k)
{
    after.count = bank.getNumFrames();
    after.index = bank.getIndex();
}

std::unique_ptr<BankEditAction> BankEditAction::contentChange (WavetableBank& bank, const Before& old)
{
    std::unique_ptr<BankEditAction> action (new BankEditAction (bank, Kind::content));
    action->before.count = (int) old.frames.size();
    action->before.index = old.index;

    const auto& now = bank.getFrames();
    const auto slots = std::max (old.frames.size(), now.size());
    // Walks the longer of the two banks so that added and dropped slots are both seen. Growing
    // from 3 to 5 frames with the first three unchanged stores nothing in before and slots 3 and 4
    // in after; undo then relies on the count of 3.
    for (size_t i = 0; i < slots; ++i)
    {
        const bool wasThere = i < old.frames.size(), isThere = i < now.size();
        if (wasThere && isThere && old.frames[i] == now[i])
            continue;
        // A slot that only exists on one side comes and goes with the count.
        if (wasThere)
            action->before.slots.push_back ({ (int) i, old.frames[i] });
        if (isThere)
            action->after.slots.push_back ({ (int) i, now[i] });
    }

    // A changed index alone still makes a step, with no frames stored.
    if (action->before.slots.empty() && action->after.slots.empty() && action->before.index == action->after.index)
        return nullptr;
    return action;
}

std::unique_ptr<BankEditAction> BankEditAction::frameChange (WavetableBank& bank, int slot, const WaveFrame& old)
{
    if (! juce::isPositiveAndBelow (slot, bank.getNumFrames()) || bank.getFrame (slot) == old)
        return nullptr;
    std::unique_ptr<BankEditAction> action (new BankEditAction (bank, Kind::content));
    // Copies the after side's count and index, so undoing a frame change selects the same frame as
    // redoing it.
    action->before = { action->after.count, action->after.index, { { slot, old } } };
    action->after.slots.push_back ({ slot, bank.getFrame (slot) });
    return action;
}

std::unique_ptr<BankEditAction> BankEditAction::moved (WavetableBank& bank, int from, int to, int indexBefore)
{
    return reordered (bank, Kind::move, from, to, indexBefore);
}

std::unique_ptr<BankEditAction> BankEditAction::swapped (WavetableBank& bank, int a, int b, int indexBefore)
{
    return reordered (bank, Kind::swap, a, b, indexBefore);
}

std::unique_ptr<BankEditAction> BankEditAction::reordered (WavetableBank& bank, Kind kind, int first, int second, int indexBefore)
{
    std::unique_ptr<BankEditAction> action (new BankEditAction (bank, kind));
    action->first = first;
    action->second = second;
    action->before.index = indexBefore;
    return action;
}

std::unique_ptr<BankEditAction> BankEditAction::removed (WavetableBank& bank, int slot, const WaveFrame& frame, int indexBefore)
{
    std::unique_ptr<BankEditAction> action (new BankEditAction (bank, Kind::remove));
    action->first = slot;
    action->before.index = indexBefore;
    action->before.slots.push_back ({ slot, frame });
    return action;
}

//==================================================================================================
bool BankEditAction::perform()
{
    // The edit was carried out before the step was recorded.
    if (alreadyDone)
    {
        // Only the first perform is skipped; a later one, as on redo, reaches apply.
        alreadyDone = false;
        return true;
    }
    apply (true);
    return true;
}

bool BankEditAction::undo()
{
    apply (false);
    return true;
}

void BankEditAction::apply (bool forward)
{
    const auto& side = forward ? after : before;
    switch (kind)
    {
        case Kind::content:
            bank.restoreSlots (side.count, side.slots, side.index);
            return;

        case Kind::move:
            if (forward)
                bank.moveFrame (first, second);
            else
                bank.moveFrame (second, first);
            break;

        case Kind::swap:
            bank.swapFrames (first, second);
            break;

        case Kind::remove:
            if (forward)
                bank.removeFrame (first);
            else
                bank.insertFrame (first, before.slots.front().frame);
            // Needs the one frame that removed() stored.
            break;
    }
    // Selected last, since the index refers to the bank as rearranged above; content steps pass
    // theirs to restoreSlots instead.
    bank.selectFrame (side.index);
}

int BankEditAction::getSizeInUnits()
{
    const auto bytes = (size_t) getNumStoredFrames() * sizeof (WaveFrame) + sizeof (*this);
    // The division rounds down, so a step under 1024 bytes would otherwise count as 0 units.
    return juce::jmax (1, (int) (bytes / bytesPerUnit));
}
} // namespace velmora
