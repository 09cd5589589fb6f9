#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace velmora
{
/** The framework's on-screen keyboard in the editor's colours, with a tooltip of its own (the
    framework's keyboard has none), and without the framework's computer-key mapping: the
    editor's ComputerKeyboard plays the computer keyboard, wherever the keyboard focus is. A click
    on a key does not take the keyboard focus. */
class OnScreenKeyboard : public juce::MidiKeyboardComponent,
                         public juce::SettableTooltipClient
{
public:
    OnScreenKeyboard (juce::MidiKeyboardState& state, Orientation orientation);

    /** Key width and scroll button width, in logical pixels; the editor sets them once its
        children are all in place, which decides the keys the keyboard first shows. */
    static constexpr float keyWidth = 20.0f;
    static constexpr int scrollButtonWidth = 15;
};
} // namespace velmora
