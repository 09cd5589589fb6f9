#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own step of its message loop (defined by juce_events for every platform); the plug-in is
// built without modal loops, so MessageManager::runDispatchLoopUntil does not exist there.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace velmora::testing
{
/** Handles the message thread's messages (timers, repaints, asynchronous calls, window events)
    for `milliseconds`, as a running application's loop would. Tests and off-screen tools only, on
    the message thread; false once a quit message has arrived. */
inline bool runMessageLoopFor (int milliseconds)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, milliseconds);
    for (;;)
    {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
        if (juce::MessageManager::getInstance()->hasStopMessageBeenSent())
            return false;
        if (juce::Time::getMillisecondCounter() >= end)
            return true;
    }
}

/** Handles messages until none is pending (every queued asynchronous call and window event has
    run) or `maxMilliseconds` have passed; true when the queue ran empty. A host deleting a
    component that queued calls to itself (JUCE's XEmbedComponent does, on each ConfigureNotify)
    drains the queue first. Same threads as runMessageLoopFor. */
inline bool runMessageLoopUntilIdle (int maxMilliseconds)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, maxMilliseconds);
    while (juce::dispatchNextMessageOnSystemQueue (true))
        if (juce::MessageManager::getInstance()->hasStopMessageBeenSent() || juce::Time::getMillisecondCounter() >= end)
            return false;
    return true;
}
} // namespace velmora::testing
