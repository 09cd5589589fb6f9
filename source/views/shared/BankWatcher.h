#pragma once

#include <juce_events/juce_events.h>

#include <functional>

#include "bank/WavetableBank.h"

namespace velmora
{
/** Lets a view follow the bank: `changed` runs on the message thread after every change of the
    bank, at once when the change was made there (or by a thread holding it), otherwise as soon as
    the message thread runs (then as a change of everything). Owned by the view; it stops listening
    when it goes. */
class BankWatcher : private WavetableBank::Listener,
                    private juce::AsyncUpdater
{
public:
    using Changed = std::function<void (WavetableBank::Change change, int slot)>;

    BankWatcher (WavetableBank& bank, Changed changed);
    ~BankWatcher() override;

private:
    void bankChanged (WavetableBank::Change change, int slot) override;
    void handleAsyncUpdate() override;

    WavetableBank& bank;
    const Changed changed;

    JUCE_DECLARE_NON_COPYABLE (BankWatcher)
};
} // namespace velmora
