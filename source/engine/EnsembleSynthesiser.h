#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

#include "engine/EngineConstants.h"
#include "engine/LaneRenderer.h"

namespace velmora
{
class SynthVoice;
class ModulationContext;

/** The framework's synthesiser (note allocation, stealing, splitting blocks at MIDI events) whose
    SynthVoices render together. Every MIDI event takes effect at its own sample (the block is split
    there, however close the events lie: midiSubBlockSamples), so a render does not depend on where
    the host's blocks begin and end (so nothing is done per call that a split would change: the
    voices run with denormals flushed to zero instead of snapping tiny filter states at the end of
    each call). For every sub-block: the voices that sound are chosen, their
    oscillator stages run in lane batches (voices reading the same frame at the same rate share a
    batch of up to numLanes), then their filter sections (by filter type), and each voice applies
    its amplitude envelope and volume and is mixed into the output in voice order. Any number of
    sounding voices renders this way; the result is bit-identical to each voice rendering alone.

    Holds up to maxRenderedVoices SynthVoices (and no other kind), of which only the first
    getVoiceLimit() take notes: a note looks for a free voice, and steals one, among those alone.
    Audio thread, but for construction, addVoice and setKernels. */
class EnsembleSynthesiser : public juce::Synthesiser
{
public:
    static_assert (defaultVoices <= maxRenderedVoices, "the instrument's voices must fit the lane batches");

    /** Uses the widest kernels this processor runs. */
    EnsembleSynthesiser();

    /** Adds a voice, which the synthesiser then owns; up to maxRenderedVoices. Voices are added
        once and never removed. Message thread. */
    SynthVoice* addVoice (SynthVoice* newVoice);

    /** The modulation its voices follow (null: none), which also takes the controllers' MIDI; the
        synthesiser then keeps the context's stream position and, while a route is live, splits
        its render calls at the control grid's points and evaluates the voices' modulation there.
        Set before playing (voices added later get it too). */
    void setModulationContext (ModulationContext* context) noexcept;

    /** The lane kernels to use (one of LaneKernels' sets). */
    void setKernels (const LaneKernels& newKernels) noexcept { renderer.setKernels (newKernels); }

    /** How many of the voices (the first ones, 1 .. the voices held) take notes. A lower limit
        releases the voices beyond it (note-off with their tails). Call between blocks on the audio
        thread (or before playing). */
    void setVoiceLimit (int limit) noexcept;
    int getVoiceLimit() const noexcept { return voiceLimit; }

    void handleController (int midiChannel, int controllerNumber, int controllerValue) override;
    void handleChannelPressure (int midiChannel, int channelPressureValue) override;
    void handlePitchWheel (int midiChannel, int wheelValue) override;

protected:
    void renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

    /** The framework's search for a free voice, among the first getVoiceLimit() voices. */
    juce::SynthesiserVoice* findFreeVoice (juce::SynthesiserSound* soundToPlay, int midiChannel, int midiNoteNumber,
                                           bool stealIfNoneAvailable) const override;

    /** chooseVoiceToSteal (the framework's choice, made without the heap) among the first
        getVoiceLimit() voices. */
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    // The voices are held typed as well, so they stay as added.
    using juce::Synthesiser::removeVoice;
    using juce::Synthesiser::clearVoices;

    /** A stretch of the stream that no grid point splits. */
    void renderStretch (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples);
    /** The steps of a render call. */
    void chooseSoundingVoices (int startSample, int numSamples, int numOutputChannels);
    void mixInVoiceOrder (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples);

    /** The voices in the framework's order (the same objects as its own list, typed). */
    std::array<SynthVoice*, maxRenderedVoices> synthVoices {};
    int numSynthVoices = 0;
    /** Voices that take notes (never more than are held): all of them until set. */
    int voiceLimit = maxRenderedVoices;
    /** This call's sounding voices, in voice order. */
    std::array<SynthVoice*, maxRenderedVoices> sounding {};
    int numSounding = 0;
    LaneRenderer renderer;
    ModulationContext* modulation = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnsembleSynthesiser)
};
} // namespace velmora
