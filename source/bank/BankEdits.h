#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

#include "bank/WavetableBank.h"

namespace velmora
{
/** The bank's edits as the views make them: each runs the bank's operation of the same name and,
    when it changed something, records one step in the undo history it is given (begun as a
    transaction of its own, named for the menus). Selecting a frame and copying one to the
    clipboard change no frame and are not recorded.

    Message thread only, like the bank's operations. */
class BankEdits
{
public:
    BankEdits (WavetableBank& target, juce::UndoManager& undoHistory) : bank (target), history (undoHistory) {}

    WavetableBank& getBank() noexcept { return bank; }
    const WavetableBank& getBank() const noexcept { return bank; }

    void appendFrame();
    void removeFrame (int i);
    void moveFrame (int from, int to);
    void swapFrames (int a, int b);
    void copyFrame (int from, int to);
    void setFrame (int i, const WaveFrame& source);
    void pasteClipboardToFrame (int i);
    void initAllFrames();
    void removeAllFrames();
    /** Returns what the bank's operation returns. */
    int replaceAllFrames (const std::vector<WaveFrame>& newFrames);
    int appendFrames (const std::vector<WaveFrame>& newFrames);

    /** Records that slot's frame was changed from `before` to what it holds now by writes made
        straight to the bank (a drag in the wave editor's tables writes it at every step): one
        step for the whole gesture. Nothing is recorded when the frame is unchanged. */
    void recordFrameChange (int slot, const WaveFrame& before);

private:
    /** Runs edit (a call of the bank's) and records the change it made to frames, count or index. */
    template <typename Edit>
    auto recordContentChange (Edit&& edit);
    void record (std::unique_ptr<juce::UndoableAction> step);

    WavetableBank& bank;
    juce::UndoManager& history;

    JUCE_DECLARE_NON_COPYABLE (BankEdits)
};
} // namespace velmora
