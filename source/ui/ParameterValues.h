#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{
/** A parameter's value in its own units (not normalised). Message thread, as controls read it. */
inline float plainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

/** Sets a parameter from a value in its own units (snapped to its range), notifying the host, as a
    control would: one complete gesture (so the host records it and the editor's undo history takes
    it as one step); an unchanged value is left alone. */
inline void setPlainValue (juce::RangedAudioParameter& parameter, float value)
{
    if (plainValue (parameter) == value)
        return;
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    parameter.endChangeGesture();
}
} // namespace velmora
