#pragma once

#include <juce_events/juce_events.h>

namespace velmora
{
/** Holds the message thread still for the lifetime of the object, so that a thread other than the
    message thread can change models that the message thread's views read and edit, waiting at most
    `timeoutMs` for it.

    On the message thread itself, or with no message manager, it does nothing and isLocked() is
    true. If the message thread does not answer in time (it may be busy, waiting for the calling
    thread, or gone while a host unloads the plug-in) the wait is abandoned and isLocked() is false:
    the caller goes on without it, never deadlocks. Any thread except the audio thread (it may
    start a thread and block). */
class MessageThreadLock
{
public:
    explicit MessageThreadLock (int timeoutMs);

    /** Whether the message thread is held (or need not be). */
    bool isLocked() const noexcept { return locked; }

private:
    juce::MessageManager::Lock lock; // released by its destructor
    bool locked = true;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadLock)
};
} // namespace velmora
