#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "engine/WaveFrame.h"

namespace velmora
{
/** Writes one frame as a mono 24-bit 44100 Hz WAV of 2048 samples (6248 bytes, through JUCE's
    WAV writer, which clips to -1..+1). The file is replaced completely or not at all.
    Returns false when nothing was written (empty path, unwritable folder...). */
bool exportWaveform (const WaveFrame& frame, const juce::File& target);

/** The file of frame number `number` (1-based) in a series based on `chosen`: its folder,
    its name without extension, then " 001" ... " 099", " 100" ... and ".wav". */
juce::File seriesFileFor (const juce::File& chosen, int number);

/** Writes every frame as its own file of the series based on `chosen` (which itself is not
    written); a frame that fails is skipped and the rest go on. Returns the files written. */
int exportAllWaveforms (const std::vector<WaveFrame>& frames, const juce::File& chosen);
} // namespace velmora
