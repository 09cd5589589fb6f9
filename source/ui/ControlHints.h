#pragma once

#include <juce_core/juce_core.h>

namespace velmora::controlHints
{
/** How each kind of control is worked, the second line of its tooltip (the first says what it
    does). One way to type a value everywhere: a click with the command key. */
#if JUCE_MAC
#define VELMORA_TYPE_CLICK "Cmd-click"
#else
#define VELMORA_TYPE_CLICK "Ctrl-click"
#endif
inline constexpr const char* valueBox = "Drag up or down or turn the wheel; double-click: default; " VELMORA_TYPE_CLICK ": type a value";
inline constexpr const char* fineValueBox
    = "Drag up or down (Shift: finer) or turn the wheel; double-click: default; " VELMORA_TYPE_CLICK ": type a value";
inline constexpr const char* plainValueBox = "Drag up or down or turn the wheel; " VELMORA_TYPE_CLICK ": type a value";
inline constexpr const char* knob = "Drag or turn the wheel; double-click: default; " VELMORA_TYPE_CLICK ": type a value";
inline constexpr const char* curveSquare
    = "Drag up or down to bend it; right-click: EXP or POW; double-click: straight; " VELMORA_TYPE_CLICK ": type a value";
inline constexpr const char* fader = "Drag or turn the wheel; double-click: default";
inline constexpr const char* toggle = "Click to switch";
inline constexpr const char* choice = "Click to choose; the arrows step through the list";
#undef VELMORA_TYPE_CLICK

/** A control's tooltip: what it does, then how it is worked. */
inline juce::String tooltip (const juce::String& what, const char* how)
{
    return what + "\n" + how;
}
} // namespace velmora::controlHints
