#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

#include "engine/VoiceParameters.h"
#include "parameters/ParameterTable.h"

namespace velmora
{
/** The addresses of every parameter's raw (denormalised) value, looked up once by the ID in the
    parameter table when the processor is built, so that nothing on the audio thread searches by
    string. Reads are relaxed atomic loads; any thread. */
class EngineParameters
{
public:
    /** tree: holds every parameter of the table. */
    explicit EngineParameters (juce::AudioProcessorValueTreeState& tree);

    /** The raw value of a parameter. */
    float read (Param p) const noexcept { return address (p)->load (std::memory_order_relaxed); }
    /** The address of a parameter's raw value. */
    const std::atomic<float>* address (Param p) const noexcept { return values[(size_t) p]; }

    /** For the voices, which read these themselves while rendering. */
    const VoiceParameters& getVoiceParameters() const noexcept { return voice; }

    /** Both envelopes' settings (curve types truncated to integers) and the master volume, as
        pushed into every voice before every block (the caller adds the block's length). */
    VoiceBlockSettings readBlockSettings() const noexcept;

    /** "VOICES" as a whole number of voices, 1 .. maxVoices. */
    int readVoiceLimit() const noexcept;

    /** "OSC_SELECT" truncated to an integer. */
    int readOscSelect() const noexcept { return (int) read (Param::oscSelect); }

    /** The rate parameter of the designer of source 0..2 (clamped to those). */
    float readDesignerRate (int source) const noexcept;

private:
    CurvedAdsr::Settings readEnvelope (const EnvelopeParams& envelope) const noexcept;

    std::array<const std::atomic<float>*, numParameters> values {};
    VoiceParameters voice;
};
} // namespace velmora
