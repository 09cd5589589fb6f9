#pragma once
// PLACEHOLDER: to be replaced by the real filter section.
#include <juce_audio_basics/juce_audio_basics.h>
namespace velmora
{
class VoiceFilter
{
public:
    void prepare (double) {}
    void reset() {}
    void setResonance (float) {}
    void process (juce::AudioBuffer<float>&, int, const float*, int) {}
};
} // namespace velmora
