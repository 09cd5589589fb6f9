#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's colours, as ARGB values, each defined once. */
namespace velmora::palette
{
/** Highlights: selected buttons and frames, value bars, waveforms, the meter. */
inline constexpr juce::uint32 accent = 0xff9d8df1;
/** Controls and the editor's base band. */
inline constexpr juce::uint32 controlGrey = 0xff373737;
/** Panel backgrounds. */
inline constexpr juce::uint32 panelBackground = 0xff262626;
/** The darkest backgrounds: the bottom strip, backdrops, boxes. */
inline constexpr juce::uint32 darkBackground = 0xff191919;
/** Labels and read-outs. */
inline constexpr juce::uint32 text = 0xffa0a0a0;
/** Lines between bands and the editor's outer frame. */
inline constexpr juce::uint32 separator = 0xff0f0f0f;
/** Knob value read-outs. */
inline constexpr juce::uint32 readout = 0xffff544f;
/** Faces of buttons, value sliders and curve squares; dimmed value bars. */
inline constexpr juce::uint32 buttonFace = 0xff3c3c3c;
/** A button face under the mouse. */
inline constexpr juce::uint32 buttonHover = 0xff646464;
/** Fine lines on dark ground: waveform centre lines, the keyboard band's edge, scrollbar thumbs,
    white keys. */
inline constexpr juce::uint32 midGrey = 0xff5a5a5a;
/** The highlighted menu item, and the text of an inactive one. */
inline constexpr juce::uint32 menuHighlight = 0xff484848;
/** Value tables and slot icons. */
inline constexpr juce::uint32 tableBackground = 0xff1c1c1c;
/** A slot icon's waveform, and its border under the mouse. */
inline constexpr juce::uint32 iconWave = 0xffc8c8c8;
/** Where a dragged slot icon would land: the target's border and the Move/Swap/Copy label. */
inline constexpr juce::uint32 dropTarget = 0xffffa500;
/** The faint frames around the editor's dark backdrops. */
inline constexpr juce::uint32 faintFrame = 0x1affffff;
/** The slot strip's marker of the position the voices play while the bank is scanned. */
inline constexpr juce::uint32 scanMarker = 0xfff2f0ff;
} // namespace velmora::palette

namespace velmora::palette
{
/** A colour with each colour channel scaled by factor and truncated, alpha kept: how the editor
    derives its shades (a band's right end, the keyboard's key separators). */
inline juce::Colour scaledChannels (juce::Colour c, float factor)
{
    const auto scale = [factor] (juce::uint8 v) { return (juce::uint8) ((float) v * factor); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}
} // namespace velmora::palette
