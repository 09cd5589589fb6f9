#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{
/** The only sound: applies to every note on every channel. */
struct SynthSound : public juce::SynthesiserSound
{
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};
} // namespace velmora
