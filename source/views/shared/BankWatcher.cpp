/*
 * Registers with the bank for its whole lifetime and forwards changes directly when the calling
 * thread holds the message manager, else through an async update.
 */
#include "views/shared/BankWatcher.h"

namespace velmora
{
BankWatcher::BankWatcher (WavetableBank& b, Changed onChange)
    : bank (b), changed (std::move (onChange))
{
    bank.addListener (this);
}

BankWatcher::~BankWatcher()
{
    bank.removeListener (this);
    cancelPendingUpdate();
}

void BankWatcher::bankChanged (WavetableBank::Change change, int slot)
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager != nullptr && messageManager->currentThreadHasLockedMessageManager())
        changed (change, slot);
    else
        triggerAsyncUpdate();
}

void BankWatcher::handleAsyncUpdate()
{
    // Several posted changes coalesce into one callback, so no single change or slot can be named
    // here.
    changed (WavetableBank::Change::everything, -1);
}
} // namespace velmora
