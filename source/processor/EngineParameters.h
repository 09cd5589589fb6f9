#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

#include "engine/VoiceParameters.h"

namespace velmora
{
/** The addresses of the parameter values that the audio path, the choice of the played frame and
    the designers' recalculation read, looked up by ID once when the processor is built, so that
    nothing on the audio thread searches by string. Reads are relaxed atomic loads of the tree's
    raw (denormalised) values; any thread. */
class EngineParameters
{
public:
    explicit EngineParameters (juce::AudioProcessorValueTreeState& tree);

    /** For the voices, which read these themselves while rendering. */
    const VoiceParameters& getVoiceParameters() const noexcept { return voice; }

    /** Both envelopes' settings (curve types truncated to integers) and the master volume, as
        pushed into every voice before every block. */
    VoiceBlockSettings readBlockSettings() const noexcept;

    /** "OSC_SELECT" truncated to an integer. */
    int readOscSelect() const noexcept;

    /** The rate parameter of the designer of source 0..2. */
    float readDesignerRate (int source) const noexcept;

private:
    /** The ten parameters of one envelope. */
    struct EnvelopeValues
    {
        const std::atomic<float>* attackCurveType;
        const std::atomic<float>* attackCurve;
        const std::atomic<float>* attack;
        const std::atomic<float>* decayCurveType;
        const std::atomic<float>* decayCurve;
        const std::atomic<float>* decay;
        const std::atomic<float>* sustain;
        const std::atomic<float>* releaseCurveType;
        const std::atomic<float>* releaseCurve;
        const std::atomic<float>* release;

        CurvedAdsr::Settings read() const noexcept;
    };

    VoiceParameters voice;
    EnvelopeValues amp, filter;
    const std::atomic<float>* masterVolume;
    const std::atomic<float>* oscSelect;
    std::array<const std::atomic<float>*, 3> designerRates;
};
} // namespace velmora
