/*
 * Keeps the frame list, the current index and the clipboard, and changes them in a common pattern.
 * An operation takes both locks through OperationLock, checks its slots, edits the list in place
 * and, where the layout may have changed, calls layoutChanged while still locked. The inner scope
 * then ends, releasing the locks before notify tells the listeners, so their work does not hold up
 * rendering.
 */
#include "bank/WavetableBank.h"

#include <algorithm>

namespace velmora
{
WavetableBank::WavetableBank (const juce::CriticalSection& render, const juce::CriticalSection& edit)
    : renderLock (render), editLock (edit)
{
    frames.reserve ((size_t) maxFrames);
    // The list starts with one zero frame because getCurrentFrame and the clamp in getFrame need
    // at least one slot.
    frames.push_back (WaveFrame {});
}

const WaveFrame& WavetableBank::getFrame (int i) const noexcept
{
    // The result refers to the slot, not to a particular frame: after a move or removal it can
    // show other samples, so copy it to keep the old ones.
    return frames[(size_t) juce::jlimit (0, getNumFrames() - 1, i)];
}

void WavetableBank::layoutChanged()
{
    // Calling an empty std::function throws, so an owner that sets no callback is allowed for
    // here.
    if (onLayoutChanged)
        onLayoutChanged();
}

void WavetableBank::addListener (Listener* listener)
{
    // A listener added twice is kept once, so it hears of each change once and a single removal is
    // enough.
    if (listener != nullptr && std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back (listener);
}

void WavetableBank::removeListener (Listener* listener)
{
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
}

void WavetableBank::notify (Change change, int slot)
{
    // This walks the live list, so a listener that added or removed one during the call could
    // invalidate the iteration.
    for (auto* listener : listeners)
        listener->bankChanged (change, slot);
}

void WavetableBank::selectFrame (int i)
{
    bool selects = false;
    {
        // With a bank built on a single lock, this enters the same CriticalSection twice, which
        // works because it is re-entrant.
        const OperationLock sl (*this);
        // Worked out before index is overwritten; afterwards the comparison would always find them
        // equal.
        selects = isSlot (i) && i != index;
        if (isSlot (i))
            index = i;
        layoutChanged();
    }
    if (selects)
        notify (Change::selection, i);
}

void WavetableBank::appendFrame()
{
    {
        const OperationLock sl (*this);
        if (isFull())
        {
            layoutChanged();
            return;
        }
        frames.push_back (WaveFrame {}); // within the reserved capacity: no allocation
        layoutChanged();
    }
    notify (Change::everything, -1);
}

void WavetableBank::removeFrame (int i)
{
    {
        const OperationLock sl (*this);
        if (getNumFrames() < 2 || ! isSlot (i))
            return;

        // Only the current index is looked at: it stays in range and keeps its slot position.
        if (index == getNumFrames() - 1)
            --index;

        frames.erase (frames.begin() + i);
        layoutChanged();
    }
    notify (Change::everything, -1);
}

void WavetableBank::moveFrame (int from, int to)
{
    bool moves = false;
    {
        const OperationLock sl (*this);
        moves = isSlot (from) && isSlot (to) && from != to;
        // With frames A B C D E, moving 1 to 3 gives A C D B E, and moving 3 to 1 gives A D B C E.
        // The index is left alone, so it may now name another frame.
        if (moves)
        {
            // Rotating gives the same order as erase-then-insert, without touching the storage.
            if (from < to)
                std::rotate (frames.begin() + from, frames.begin() + from + 1, frames.begin() + to + 1);
            else
                std::rotate (frames.begin() + to, frames.begin() + from, frames.begin() + from + 1);
        }
        layoutChanged();
    }
    if (moves)
        notify (Change::everything, -1);
}

void WavetableBank::swapFrames (int a, int b)
{
    {
        const OperationLock sl (*this);
        if (! isSlot (a) || ! isSlot (b))
            return;
        std::swap (frames[(size_t) a], frames[(size_t) b]);
    }
    notify (Change::everything, -1);
}

void WavetableBank::copyFrame (int from, int to)
{
    {
        const OperationLock sl (*this);
        if (! isSlot (from) || ! isSlot (to))
            return;
        frames[(size_t) to] = frames[(size_t) from];
    }
    notify (Change::oneFrame, to);
}

void WavetableBank::setFrame (int i, const WaveFrame& source)
{
    {
        const OperationLock sl (*this);
        if (! isSlot (i))
            return;
        // Source may itself be a frame of this bank, as when BankEdits copies a slot; nothing is
        // resized here, so the reference stays valid.
        frames[(size_t) i] = source;
    }
    notify (Change::oneFrame, i);
}

void WavetableBank::copyFrameToClipboard (int i)
{
    // The clipboard is a copy, so later edits of the slot do not reach it. Until the first copy it
    // is a zero frame.
    if (isSlot (i))
        clipboard = frames[(size_t) i]; // the clipboard is not voice-read: no lock needed
}

void WavetableBank::pasteClipboardToFrame (int i)
{
    setFrame (i, clipboard);
}

void WavetableBank::initAllFrames()
{
    {
        const OperationLock sl (*this);
        for (auto& frame : frames)
            frame.fill (0.0f);
    }
    notify (Change::everything, -1);
}

void WavetableBank::removeAllFrames()
{
    {
        const OperationLock sl (*this);
        frames.resize (1);
        frames[0].fill (0.0f);
        index = 0;
        layoutChanged();
    }
    notify (Change::everything, -1);
}

void WavetableBank::resizeWavetable (int count)
{
    {
        const OperationLock sl (*this);
        count = juce::jlimit (1, maxFrames, count);
        frames.resize ((size_t) count, WaveFrame {});
        // Shrinking may have dropped the current slot: index 5 with a new count of 3 becomes 2.
        index = juce::jlimit (0, count - 1, index);
        layoutChanged();
    }
    notify (Change::everything, -1);
}

int WavetableBank::replaceAllFrames (const std::vector<WaveFrame>& newFrames)
{
    if (newFrames.empty())
        return 0;

    const auto count = std::min (newFrames.size(), (size_t) maxFrames);
    {
        const OperationLock sl (*this);
        // newFrames must not be the bank's own list, since assign cannot read from the vector it
        // is overwriting.
        frames.assign (newFrames.begin(), newFrames.begin() + (std::ptrdiff_t) count); // within the reserved capacity
        index = 0;
        layoutChanged();
    }
    notify (Change::everything, -1);
    return (int) count;
}

int WavetableBank::appendFrames (const std::vector<WaveFrame>& newFrames)
{
    size_t count = 0;
    {
        const OperationLock sl (*this);
        // With 120 frames held and 20 offered, 8 are taken; a full bank takes 0 and the listeners
        // are not told.
        count = std::min (newFrames.size(), (size_t) (maxFrames - getNumFrames()));
        frames.insert (frames.end(), newFrames.begin(), newFrames.begin() + (std::ptrdiff_t) count);
        layoutChanged();
    }
    if (count > 0)
        notify (Change::everything, -1);
    return (int) count;
}

void WavetableBank::insertFrame (int i, const WaveFrame& frame)
{
    bool inserted = false;
    {
        const OperationLock sl (*this);
        // i may equal the frame count, which puts the frame after the last one.
        inserted = ! isFull() && i >= 0 && i <= getNumFrames();
        if (inserted)
            frames.insert (frames.begin() + i, frame); // within the reserved capacity
        layoutChanged();
    }
    if (inserted)
        notify (Change::everything, -1);
}

void WavetableBank::restoreSlots (int count, const std::vector<SlotFrame>& slots, int newIndex)
{
    {
        const OperationLock sl (*this);
        count = juce::jlimit (1, maxFrames, count);
        // The resize comes first so that slots beyond the old count exist when they are written
        // below. Undoing a removal of several frames relies on this.
        frames.resize ((size_t) count, WaveFrame {});
        for (const auto& s : slots)
            if (isSlot (s.slot))
                frames[(size_t) s.slot] = s.frame;
        index = juce::jlimit (0, count - 1, newIndex);
        layoutChanged();
    }
    notify (Change::everything, -1);
}
} // namespace velmora
