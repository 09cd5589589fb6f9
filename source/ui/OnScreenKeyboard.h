#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace velmora
{
/** The framework's on-screen keyboard with a tooltip of its own (the framework's keyboard has
    none), and without the framework's computer-key mapping: the editor's ComputerKeyboard plays
    the computer keyboard, wherever the keyboard focus is. */
class OnScreenKeyboard : public juce::MidiKeyboardComponent,
                         public juce::SettableTooltipClient
{
public:
    OnScreenKeyboard (juce::MidiKeyboardState& state, Orientation orientation)
        : juce::MidiKeyboardComponent (state, orientation)
    {
        clearKeyMappings();
    }
};
} // namespace velmora
