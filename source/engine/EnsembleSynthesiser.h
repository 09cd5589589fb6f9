#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/LaneKernels.h"

namespace velmora
{
/** The framework's synthesiser (note allocation, stealing, splitting blocks at MIDI events) whose
    SynthVoices render together: for every sub-block the voices that sound run their oscillator
    stage in the lanes of one OscillatorLanes kernel and their filter sections in the lanes of
    VoiceFilter::processLanes; then each applies its amplitude envelope and volume and is mixed
    into the output, in voice order. The result is bit-identical to each voice rendering alone
    (the framework's own renderVoices), which setKernels (nullptr) selects.

    Calls that do not fit the lanes (more sounding voices than lanes, voices reading different
    frames or prepared differently) render voice by voice. Audio thread, but for construction
    and setKernels. */
class EnsembleSynthesiser : public juce::Synthesiser
{
public:
    /** Uses the widest kernels this processor runs. */
    EnsembleSynthesiser();

    /** The lane kernels to use (one of LaneKernels' sets); nullptr renders every voice on its own,
        as the framework's synthesiser would. */
    void setKernels (const LaneKernels* newKernels) noexcept { kernels = newKernels; }
    const LaneKernels* getKernels() const noexcept { return kernels; }

protected:
    void renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

    /** The framework's choice of a voice to steal (the oldest voice already playing the note, else
        the oldest released one, else the oldest without a key down, else the oldest that is neither
        the lowest nor the highest held note, else the highest, else the lowest), made without the
        heap: the framework's own version clears (and so frees) its candidate list on every call and
        grows it again. Falls back to the framework's version beyond maxStealCandidates voices. */
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    static constexpr int maxStealCandidates = 64;

    const LaneKernels* kernels;
    OscillatorLanes lanes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnsembleSynthesiser)
};
} // namespace velmora
