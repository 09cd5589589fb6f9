#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{
/** The framework's choice of a voice to steal (the oldest voice already playing the note, else
    the oldest released one, else the oldest without a key down, else the oldest that is neither
    the lowest nor the highest held note, else the highest, else the lowest), made without the
    heap: the framework's own version clears (and so frees) its candidate list on every call and
    grows it again. Returns nullptr when no voice can play the sound. Up to maxCandidates voices;
    beyond that the caller asks the framework. Audio thread. */
juce::SynthesiserVoice* chooseVoiceToSteal (const juce::OwnedArray<juce::SynthesiserVoice>& voices,
                                            juce::SynthesiserSound* soundToPlay, int midiNoteNumber) noexcept;

/** The same choice among voices[0 .. count - 1] (count <= maxStealCandidates). */
juce::SynthesiserVoice* chooseVoiceToSteal (juce::SynthesiserVoice* const* voices, int count,
                                            juce::SynthesiserSound* soundToPlay, int midiNoteNumber) noexcept;

/** The most voices chooseVoiceToSteal chooses among. */
inline constexpr int maxStealCandidates = 64;
} // namespace velmora
