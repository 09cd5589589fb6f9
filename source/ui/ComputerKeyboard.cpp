#include "ui/ComputerKeyboard.h"

#include <cstring>
#include <string>

namespace velmora
{
namespace
{
    /** A key press's character as the keys are listed: lower case ("A" with Shift plays as "a"). */
    int keyCharacter (const juce::KeyPress& key)
    {
        return (int) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode());
    }
} // namespace

ComputerKeyboard::ComputerKeyboard (juce::MidiKeyboardState& keyboardState)
    : state (keyboardState)
{
    static_assert (std::char_traits<char>::length (noteKeys) == numNoteKeys);
    playing.fill (-1);
}

ComputerKeyboard::~ComputerKeyboard()
{
    releaseAll();
}

void ComputerKeyboard::setEnabled (bool shouldBeEnabled)
{
    if (! shouldBeEnabled)
        releaseAll();
    enabled = shouldBeEnabled;
}

bool ComputerKeyboard::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (! enabled || mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    const int character = keyCharacter (key);
    if (character == octaveDownKey || character == octaveUpKey)
    {
        const int moved = juce::jlimit (lowestBaseNote, highestBaseNote, baseNote + (character == octaveUpKey ? 12 : -12));
        if (moved != baseNote)
        {
            // Held notes end where they began; the next ones start in the new octave.
            releaseAll();
            baseNote = moved;
            if (onOctaveChanged != nullptr)
                onOctaveChanged();
        }
        return true;
    }

    const auto* found = character > 0 && character < 128 ? std::strchr (noteKeys, character) : nullptr;
    if (found == nullptr)
        return false;

    // A key held down repeats its press: the note is struck once.
    const auto index = (size_t) (found - noteKeys);
    if (playing[index] < 0)
    {
        const int note = baseNote + (int) index;
        if (note > 127)
            return true;
        playing[index] = note;
        state.noteOn (channel, note, (float) velocity / 127.0f);
    }
    return true;
}

void ComputerKeyboard::keyStateChanged()
{
    for (int i = 0; i < numNoteKeys; ++i)
        if (playing[(size_t) i] >= 0 && ! isKeyDown ((int) noteKeys[i]))
            stop (i);
}

void ComputerKeyboard::releaseAll()
{
    for (int i = 0; i < numNoteKeys; ++i)
        if (playing[(size_t) i] >= 0)
            stop (i);
}

void ComputerKeyboard::stop (int index)
{
    state.noteOff (channel, playing[(size_t) index], 0.0f);
    playing[(size_t) index] = -1;
}
juce::String ComputerKeyboard::describeKeys() const
{
    constexpr int octaveForMiddleC = 3; // as the on-screen keys are labelled
    return "the computer keyboard: A S D F G H J K L ; are the white keys from "
           + juce::MidiMessage::getMidiNoteName (baseNote, true, true, octaveForMiddleC)
           + ", W E T Y U O P the black keys, Z and X move the octave down and up";
}
} // namespace velmora
