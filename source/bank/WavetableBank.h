#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

#include "engine/WaveFrame.h"

namespace velmora
{
/** Frames a bank holds at most. */
inline constexpr int maxFrames = 128;

/** The wavetable bank: 1 to 128 frames in slot order, the current frame index and the clipboard
    frame of the slot strip.

    Threading: every operation runs on the message thread. The frames are voice-read data, so every
    change of a frame, of the frame list or of the index is made while holding the render lock
    given at construction (the lock the host holds around every audio block), and only for the
    change itself. Each operation also holds the edit lock given at construction for its whole
    length (taken first), so that another thread holding that lock, such as a host saving the
    state, reads the bank between operations, never inside one. Storage for all 128 frames is
    reserved at construction, so no operation allocates and a frame's address never changes while
    it exists.

    Invariants after every operation: 1 <= getNumFrames() <= maxFrames and
    0 <= getIndex() < getNumFrames(). An index argument outside the existing slots changes
    nothing. */
class WavetableBank
{
public:
    /** renderLock: held for each change of voice-read data; editLock: held around each whole
        operation, before renderLock. */
    WavetableBank (const juce::CriticalSection& renderLock, const juce::CriticalSection& editLock);
    /** A bank whose operations take one lock for both purposes. */
    explicit WavetableBank (const juce::CriticalSection& renderLock) : WavetableBank (renderLock, renderLock) {}

    /** Called, still under the render lock, at the end of every operation that can change which
        frame sits at the current index or remove frames (select, append, remove, move, remove all,
        resize), so the owner can re-choose the frame the voices play before they render again. */
    std::function<void()> onLayoutChanged;

    /** What an operation changed, as its listeners hear it. */
    enum class Change
    {
        selection, ///< only the current index (the slot given)
        oneFrame,  ///< only the frame at the slot given
        everything ///< the frames, their count or order, and perhaps the index
    };

    /** Hears of every operation that changed the bank, once it is done (no lock held), on the
        thread that made it: the message thread (or, for a host restoring the state from a thread
        of its own, a thread that holds it, unless it could not). Selecting the current frame again,
        an operation that changes nothing and copying to the clipboard tell nothing. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** slot: the slot of a selection or of one frame's change; -1 for everything. */
        virtual void bankChanged (Change change, int slot) = 0;
    };
    /** Listeners are added and removed on the message thread, never while they are being told. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    int getNumFrames() const noexcept { return (int) frames.size(); }
    int getIndex() const noexcept { return index; }
    bool isFull() const noexcept { return getNumFrames() >= maxFrames; }
    const std::vector<WaveFrame>& getFrames() const noexcept { return frames; }
    /** Frame i (clamped to the existing slots). */
    const WaveFrame& getFrame (int i) const noexcept;
    const WaveFrame& getCurrentFrame() const noexcept { return frames[(size_t) index]; }
    const WaveFrame& getClipboard() const noexcept { return clipboard; }

    /** Makes slot i current. */
    void selectFrame (int i);
    /** Adds a zero frame after the last one unless the bank is full; the current index stays. */
    void appendFrame();
    /** Removes slot i unless it is the only frame. When the current frame is the last one the
        index steps back one; otherwise it stays on its slot position. */
    void removeFrame (int i);
    /** Takes frame `from` out and reinserts it at slot `to`. */
    void moveFrame (int from, int to);
    void swapFrames (int a, int b);
    /** Overwrites frame `to` with frame `from`. */
    void copyFrame (int from, int to);
    /** Overwrites frame i with source. */
    void setFrame (int i, const WaveFrame& source);
    void copyFrameToClipboard (int i);
    void pasteClipboardToFrame (int i);
    /** Zeroes every frame; count and index stay. */
    void initAllFrames();
    /** Leaves one zero frame, current. */
    void removeAllFrames();
    /** count frames (limited to 1..128): frames that exist keep their samples, new ones are zero;
        the index is limited to the new count. */
    void resizeWavetable (int count);
    /** Replaces every frame with the first 128 of newFrames and makes slot 0 current; nothing
        changes when newFrames is empty. Returns how many frames the bank now holds (0: unchanged). */
    int replaceAllFrames (const std::vector<WaveFrame>& newFrames);
    /** Appends newFrames after the last frame, as many as there is room for (the bank holds at
        most 128); the current index stays. Returns how many were appended. */
    int appendFrames (const std::vector<WaveFrame>& newFrames);

    /** Inserts frame at slot i (0 .. getNumFrames()) unless the bank is full; the frames from i on
        move one slot up and the current index stays. */
    void insertFrame (int i, const WaveFrame& frame);

    /** One frame at a slot, for restoreSlots. */
    struct SlotFrame
    {
        int slot = 0;
        WaveFrame frame {};
    };
    /** In one operation: count frames (limited to 1..128; frames that exist keep their samples, new
        ones are zero), then each of slots written where its slot exists, then index made current
        (limited to the new count). What an undo step restores. */
    void restoreSlots (int count, const std::vector<SlotFrame>& slots, int index);

private:
    bool isSlot (int i) const noexcept { return juce::isPositiveAndBelow (i, getNumFrames()); }
    void layoutChanged();
    void notify (Change change, int slot);

    /** Both locks, edit lock first, for the length of one operation. */
    struct OperationLock
    {
        explicit OperationLock (const WavetableBank& b) : edit (b.editLock), render (b.renderLock) {}
        const juce::ScopedLock edit, render;
    };

    const juce::CriticalSection& renderLock;
    const juce::CriticalSection& editLock;
    std::vector<WaveFrame> frames;
    int index = 0;
    WaveFrame clipboard {};
    std::vector<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE (WavetableBank)
};
} // namespace velmora
