#include "processor/MessageThreadLock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmora
{
MessageThreadLock::MessageThreadLock (int timeoutMs)
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (manager == nullptr || manager->isThisTheMessageThread() || manager->currentThreadHasLockedMessageManager())
        return;

    // MessageManager::Lock waits until the message thread takes its message, or until abort():
    // a watchdog aborts the wait when the time is up.
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::thread watchdog ([&]
    {
        std::unique_lock<std::mutex> guard (mutex);
        if (! answered.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&] { return done; }))
            lock.abort();
    });

    const bool entered = lock.tryEnter();
    {
        const std::lock_guard<std::mutex> guard (mutex);
        done = true;
    }
    answered.notify_one();
    watchdog.join();
    locked = entered;
}
} // namespace velmora
