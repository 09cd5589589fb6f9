#pragma once

#include <atomic>

#include "engine/CurvedAdsr.h"

namespace velmora
{
/** The parameters a voice reads by itself while it renders, as the addresses of their atomic raw
    values (looked up once, by whoever owns the parameters). Pitch and the filter switches are read
    once per render call, the filter cutoff and depth at every sample. */
struct VoiceParameters
{
    const std::atomic<float>* bendRange = nullptr;    // semitones
    const std::atomic<float>* semi = nullptr;         // semitones
    const std::atomic<float>* phaseInvert = nullptr;  // 0 / 1
    const std::atomic<float>* filterPower = nullptr;  // 0 / 1
    const std::atomic<float>* filterType = nullptr;   // index 0..23
    const std::atomic<float>* filterRes = nullptr;    // 0..1
    const std::atomic<float>* filterEnvAmt = nullptr; // -1..1
    const std::atomic<float>* filterFreq = nullptr;   // semitones above 1 Hz
};

/** What the owner pushes into every voice before every block: both envelopes' settings and the
    master volume in decibels. */
struct VoiceBlockSettings
{
    CurvedAdsr::Settings amp, filter;
    float outputLevelDb = 0.0f;
};
} // namespace velmora
