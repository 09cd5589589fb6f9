/*
 * Carries out bank edits and records an undo step for those that changed something. Edits of
 * single slots check their arguments, keep what the bank is about to overwrite, call the bank and
 * then hand a step to record. Edits of the whole bank go through recordContentChange instead. The
 * old state must be read before the bank call, because a content step takes the new state from the
 * bank itself.
 */
#include "bank/BankEdits.h"

#include "bank/BankEditAction.h"

namespace velmora
{
// The result is held while the step is recorded, so edit must return a value; void bank operations
// are wrapped in lambdas that return 0.
template <typename Edit>
auto BankEdits::recordContentChange (Edit&& edit)
{
    const auto before = BankEditAction::capture (bank);
    const auto result = edit();
    record (BankEditAction::contentChange (bank, before));
    return result;
}

void BankEdits::record (std::unique_ptr<juce::UndoableAction> step)
{
    if (step == nullptr)
        return;
    // Without a new transaction, one undo could revert several edits together. The history takes
    // ownership of the released step.
    history.beginNewTransaction();
    history.perform (step.release());
}

void BankEdits::appendFrame()
{
    recordContentChange ([this] { bank.appendFrame(); return 0; });
}

void BankEdits::removeFrame (int i)
{
    if (bank.getNumFrames() < 2 || ! juce::isPositiveAndBelow (i, bank.getNumFrames()))
        return;
    // A copy, not a reference: after the removal, slot i holds the following frame or no longer
    // exists.
    const auto removed = bank.getFrame (i);
    const int indexBefore = bank.getIndex();
    bank.removeFrame (i);
    record (BankEditAction::removed (bank, i, removed, indexBefore));
}

void BankEdits::moveFrame (int from, int to)
{
    const int count = bank.getNumFrames();
    // The bank ignores bad slots without reporting it, so they are caught here before a step is
    // made for a move that never happened.
    if (from == to || ! juce::isPositiveAndBelow (from, count) || ! juce::isPositiveAndBelow (to, count))
        return;
    const int indexBefore = bank.getIndex();
    bank.moveFrame (from, to);
    record (BankEditAction::moved (bank, from, to, indexBefore));
}

void BankEdits::swapFrames (int a, int b)
{
    const int count = bank.getNumFrames();
    if (a == b || ! juce::isPositiveAndBelow (a, count) || ! juce::isPositiveAndBelow (b, count))
        return;
    const int indexBefore = bank.getIndex();
    bank.swapFrames (a, b);
    record (BankEditAction::swapped (bank, a, b, indexBefore));
}

void BankEdits::copyFrame (int from, int to)
{
    // getFrame clamps its argument: with 4 frames, copying from slot 9 would otherwise copy slot
    // 3.
    if (! juce::isPositiveAndBelow (from, bank.getNumFrames()))
        return;
    setFrame (to, bank.getFrame (from));
}

void BankEdits::setFrame (int i, const WaveFrame& source)
{
    if (! juce::isPositiveAndBelow (i, bank.getNumFrames()))
        return;
    const auto before = bank.getFrame (i);
    bank.setFrame (i, source);
    recordFrameChange (i, before);
}

void BankEdits::pasteClipboardToFrame (int i)
{
    setFrame (i, bank.getClipboard());
}

void BankEdits::initAllFrames()
{
    recordContentChange ([this] { bank.initAllFrames(); return 0; });
}

void BankEdits::removeAllFrames()
{
    recordContentChange ([this] { bank.removeAllFrames(); return 0; });
}

int BankEdits::replaceAllFrames (const std::vector<WaveFrame>& newFrames)
{
    return recordContentChange ([this, &newFrames] { return bank.replaceAllFrames (newFrames); });
}

int BankEdits::appendFrames (const std::vector<WaveFrame>& newFrames)
{
    return recordContentChange ([this, &newFrames] { return bank.appendFrames (newFrames); });
}

void BankEdits::recordFrameChange (int slot, const WaveFrame& before)
{
    record (BankEditAction::frameChange (bank, slot, before));
}
} // namespace velmora
