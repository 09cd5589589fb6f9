#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace velmora
{
/** Plays the instrument from the computer keyboard, as a player without a MIDI keyboard tries a
    sound: the row A S D F G H J K L ; plays the white keys from C up to the E of the next octave,
    the row above (W E, T Y U, O P) the black keys between them, and Z and X move the octave down
    and up. The notes go into the keyboard state the on-screen keyboard shows and plays, at
    velocity 100, on channel 1. Keys held with Ctrl, Alt or Cmd are left alone (the shortcuts), and
    so is every key while disabled.

    Usage: the owner hands it the key presses that no text field took (keyPressed) and every change
    of the keys held (keyStateChanged), and calls releaseAll when the window loses the keyboard
    focus. Message thread only. */
class ComputerKeyboard
{
public:
    explicit ComputerKeyboard (juce::MidiKeyboardState& state);
    /** Ends the notes it still holds. */
    ~ComputerKeyboard();

    /** True when the key is one of its own (a note or an octave key), which it then plays. */
    bool keyPressed (const juce::KeyPress& key);
    /** Ends the notes whose keys are no longer held. */
    void keyStateChanged();
    /** Ends every note it holds. */
    void releaseAll();

    void setEnabled (bool shouldBeEnabled);
    bool isEnabled() const noexcept { return enabled; }

    /** The note of the A key (a C): 60 at first, moved by an octave with Z and X, lowestBaseNote
        to highestBaseNote. */
    int getBaseNote() const noexcept { return baseNote; }
    /** Runs after Z or X moved the octave. */
    std::function<void()> onOctaveChanged;
    /** What the keys play, for a tooltip: the white keys from the base note's name on, the black
        keys, the octave keys. */
    juce::String describeKeys() const;

    /** Whether a key (its key code) is held now; the platform's reading unless replaced. */
    std::function<bool (int keyCode)> isKeyDown = [] (int keyCode) { return juce::KeyPress::isKeyCurrentlyDown (keyCode); };

    /** The keys in the order of the notes they play, from the base note up. */
    static constexpr const char* noteKeys = "awsedftgyhujkolp;";
    static constexpr char octaveDownKey = 'z', octaveUpKey = 'x';
    static constexpr int lowestBaseNote = 0, highestBaseNote = 108;
    static constexpr int firstBaseNote = 60;
    static constexpr juce::uint8 velocity = 100;
    static constexpr int channel = 1;

private:
    static constexpr int numNoteKeys = 17;
    void stop (int index);

    juce::MidiKeyboardState& state;
    int baseNote = firstBaseNote;
    bool enabled = true;
    /** Per note key: the note it started while held, or -1. */
    std::array<int, numNoteKeys> playing;

    JUCE_DECLARE_NON_COPYABLE (ComputerKeyboard)
};
} // namespace velmora
