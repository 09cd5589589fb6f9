// libFuzzer target over the two readers of stored data: the plug-in state and designer presets.
#include "FuzzInput.h"

#include <juce_events/juce_events.h>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juce::MessageManager::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (! velmora::fuzz::applyInput (data, size))
        std::abort();
    return 0;
}
