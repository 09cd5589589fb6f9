#pragma once
// Random MIDI for the tests that play the instrument the way a host or a player might.

#include <juce_audio_basics/juce_audio_basics.h>

#include <random>

namespace velmora::testing
{
/** Adds 0..maxEvents events on channel 1 at random offsets of an n-sample block: note-ons (45 %, notes
    lowNote..highNote, velocity 1..127), note-offs (35 %), pitch wheel (15 %), all-notes-off (5 %). */
inline void addRandomMidi (juce::MidiBuffer& midi, std::mt19937& random, int n, int maxEvents,
                           int lowNote = 24, int highNote = 108)
{
    const auto between = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    for (int e = between (0, maxEvents); e > 0; --e)
    {
        const int at = between (0, n - 1);
        const int kind = between (0, 19);
        if (kind < 9)
        {
            // Velocity first, then the note, spelled out: the order in which a call's arguments are
            // evaluated is up to the compiler, and differs between processors.
            const auto velocity = (juce::uint8) between (1, 127);
            const int note = between (lowNote, highNote);
            midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), at);
        }
        else if (kind < 16)
            midi.addEvent (juce::MidiMessage::noteOff (1, between (lowNote, highNote)), at);
        else if (kind < 19)
            midi.addEvent (juce::MidiMessage::pitchWheel (1, between (0, 16383)), at);
        else
            midi.addEvent (juce::MidiMessage::allNotesOff (1), at);
    }
}
} // namespace velmora::testing
