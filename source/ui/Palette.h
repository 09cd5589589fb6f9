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
} // namespace velmora::palette
