/*
 * Sets up the framework's keyboard entirely in the constructor: colours, key mappings and focus
 * behaviour. Playing and drawing stay with the base class, which works on the caller's
 * MidiKeyboardState.
 */
#include "ui/OnScreenKeyboard.h"

#include "ui/Palette.h"

namespace velmora
{
namespace
{
/** The key separators: the accent's channels scaled by it. */
constexpr float keySeparatorShade = 0.27027026f;
/** The octave scroll buttons' ground. */
constexpr juce::uint32 scrollButtonBackground = 0xff212121;
} // namespace

OnScreenKeyboard::OnScreenKeyboard (juce::MidiKeyboardState& state, Orientation orientation)
    : juce::MidiKeyboardComponent (state, orientation)
{
    // The base constructor installs default key mappings, so they can only be cleared after it has
    // run.
    clearKeyMappings();

    const auto accent = juce::Colour (palette::accent);
    setColour (whiteNoteColourId, juce::Colour (palette::midGrey));
    setColour (blackNoteColourId, juce::Colours::black);
    // Channels are truncated: the accent's 157, 141, 241 become 42, 38, 65.
    setColour (keySeparatorLineColourId, palette::scaledChannels (accent, keySeparatorShade));
    setColour (mouseOverKeyOverlayColourId, accent);
    setColour (keyDownOverlayColourId, accent);
    setColour (textLabelColourId, accent);
    setColour (shadowColourId, juce::Colours::transparentBlack);
    setColour (upDownButtonBackgroundColourId, juce::Colour (scrollButtonBackground));
    setColour (upDownButtonArrowColourId, accent);
    setMouseClickGrabsKeyboardFocus (false);
}
} // namespace velmora
