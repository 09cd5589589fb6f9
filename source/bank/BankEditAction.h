#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <vector>

#include "bank/WavetableBank.h"

namespace velmora
{
/** One undo step of the wavetable bank, for the processor's undo history. It is made after the
    edit it stands for has been carried out on the bank, so the first perform() (the history's own
    call when the step is recorded) changes nothing; later ones redo it.

    A step stores only what it needs to go both ways: a change of frame contents or of the frame
    count keeps, for each slot whose frame differs, its frame before and after (a slot that exists
    on one side only keeps that side); a move or a swap keeps the two slots; a removal keeps the
    removed frame. Each side also keeps the current index, restored with it. Every change goes
    through the bank's own operations (under its locks). Message thread only. */
class BankEditAction : public juce::UndoableAction
{
public:
    /** The bank's frames and current index before an edit, to compare with afterwards. */
    struct Before
    {
        std::vector<WaveFrame> frames;
        int index = 0;
    };
    static Before capture (const WavetableBank& bank) { return { bank.getFrames(), bank.getIndex() }; }

    /** The step of an edit of frame contents or count that turned `before` into what the bank
        holds now; null when nothing changed. */
    static std::unique_ptr<BankEditAction> contentChange (WavetableBank& bank, const Before& before);
    /** The step of one frame that an edit (perhaps of several writes) changed from `before` to
        what slot holds now; null when it is unchanged. */
    static std::unique_ptr<BankEditAction> frameChange (WavetableBank& bank, int slot, const WaveFrame& before);
    /** The step of a moveFrame (from, to) or swapFrames (from, to) that was carried out, with the
        current index before it. */
    static std::unique_ptr<BankEditAction> moved (WavetableBank& bank, int from, int to, int indexBefore);
    static std::unique_ptr<BankEditAction> swapped (WavetableBank& bank, int a, int b, int indexBefore);
    /** The step of a removeFrame (slot) that took out `removed`, with the current index before it. */
    static std::unique_ptr<BankEditAction> removed (WavetableBank& bank, int slot, const WaveFrame& removed, int indexBefore);

    bool perform() override;
    bool undo() override;
    /** Kilobytes held (at least 1): a frame is 8. */
    int getSizeInUnits() override;

    /** Frames this step holds, both sides counted. */
    int getNumStoredFrames() const noexcept { return (int) (before.slots.size() + after.slots.size()); }

private:
    enum class Kind { content, move, swap, remove };

    /** One side of a content step: frame count, current index and the frames that differ. */
    struct Side
    {
        int count = 1;
        int index = 0;
        std::vector<WavetableBank::SlotFrame> slots;
    };

    BankEditAction (WavetableBank& bank, Kind kind);
    /** A move or a swap of the slots `first` and `second`: no frames kept, only the index before. */
    static std::unique_ptr<BankEditAction> reordered (WavetableBank& bank, Kind kind, int first, int second, int indexBefore);
    void apply (bool forward);

    WavetableBank& bank;
    const Kind kind;
    Side before, after;
    /** Move, swap: the two slots; remove: the slot (first). */
    int first = 0, second = 0;
    bool alreadyDone = true;
};
} // namespace velmora
