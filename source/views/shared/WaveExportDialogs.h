#pragma once

#include <vector>

#include "engine/WaveFrame.h"

namespace velmora
{
/** "Export": asks for a file ("Save waveform", *.wav, native dialog, overwrite warning) and writes the
    frame as one mono 24-bit 44.1 kHz WAV file. The frame is copied before the dialog opens. Cancelling
    writes nothing; a file that cannot be written is reported in an "Error" box. Message thread only. */
void showExportWaveformDialog (const WaveFrame& frame);

/** "Export All": asks for a base file ("Save waveforms") and writes every frame as base 001.wav,
    base 002.wav ... into the chosen file's folder (the chosen file itself is not written). Frames that
    fail are skipped and reported once at the end. Message thread only. */
void showExportAllWaveformsDialog (const std::vector<WaveFrame>& frames);
} // namespace velmora
