/*
 * Picks a voice to take over by listing the voices able to play the sound, oldest first, and
 * searching that list under one condition after another. The same pass notes the lowest and
 * highest notes that are not released. Those two are spared until the last line, unless one of
 * them already plays the requested note. The list is a fixed array on the stack, so no memory is
 * allocated here.
 */
#include "engine/VoiceStealing.h"

#include <algorithm>
#include <array>

namespace velmora
{
juce::SynthesiserVoice* chooseVoiceToSteal (const juce::OwnedArray<juce::SynthesiserVoice>& voices,
                                            juce::SynthesiserSound* soundToPlay, int midiNoteNumber) noexcept
{
    return chooseVoiceToSteal (voices.begin(), voices.size(), soundToPlay, midiNoteNumber);
}

juce::SynthesiserVoice* chooseVoiceToSteal (juce::SynthesiserVoice* const* voices, int numVoices,
                                            juce::SynthesiserSound* soundToPlay, int midiNoteNumber) noexcept
{
    jassert (numVoices <= maxStealCandidates);

    // The same steps as the framework's, in the same order (including a sort after every added
    // candidate), so the same voice is chosen; only the candidate list lives on the stack.
    juce::SynthesiserVoice* low = nullptr; // lowest sounding note, not released
    juce::SynthesiserVoice* top = nullptr; // highest sounding note, not released
    std::array<juce::SynthesiserVoice*, maxStealCandidates> candidates {};
    int count = 0;
    const auto startedBefore = [] (const juce::SynthesiserVoice* a, const juce::SynthesiserVoice* b) { return a->wasStartedBefore (*b); };

    for (int i = 0; i < numVoices; ++i)
    {
        auto* voice = voices[i];
        // Once the array is full, further voices are passed over rather than written past its end.
        if (! voice->canPlaySound (soundToPlay) || count == maxStealCandidates)
            continue;
        candidates[(size_t) count++] = voice;
        // The range stops at count because the entries after it are null and the comparison
        // dereferences both voices.
        std::sort (candidates.begin(), candidates.begin() + count, startedBefore);

        if (! voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();
            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;
            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    // When one voice is both lowest and highest, it stays protected as low alone, and the last
    // line can still return it.
    if (top == low)
        top = nullptr;

    // The list is sorted by start, so the first match is the oldest one.
    const auto oldest = [&] (auto&& wanted) -> juce::SynthesiserVoice*
    {
        for (int i = 0; i < count; ++i)
            if (wanted (candidates[(size_t) i]))
                return candidates[(size_t) i];
        return nullptr;
    };
    const auto unprotected = [&] (const juce::SynthesiserVoice* v) { return v != low && v != top; };

    if (auto* v = oldest ([&] (auto* c) { return c->getCurrentlyPlayingNote() == midiNoteNumber; }))
        return v;
    if (auto* v = oldest ([&] (auto* c) { return unprotected (c) && c->isPlayingButReleased(); }))
        return v;
    if (auto* v = oldest ([&] (auto* c) { return unprotected (c) && ! c->isKeyDown(); }))
        return v;
    if (auto* v = oldest ([&] (auto* c) { return unprotected (c); }))
        return v;
    // Reached when only protected voices are left: with 48 and 72 held and 60 requested, 72 is
    // taken and the bass note stays. Without candidates both are null, and so is the result.
    return top != nullptr ? top : low;
}
} // namespace velmora
