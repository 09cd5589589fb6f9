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
    const std::atomic<float>* wtScan = nullptr;       // 0 / 1: play the bank at wtPosition
    const std::atomic<float>* wtPosition = nullptr;   // 0..1: first to last frame
    const std::atomic<float>* wtEnvAmt = nullptr;     // -1..1: filter envelope onto the position
    const std::atomic<float>* unison = nullptr;       // 1..maxUnison oscillators per note
    const std::atomic<float>* unisonDetune = nullptr; // 0..100 cents, lowest to highest oscillator
    const std::atomic<float>* unisonWidth = nullptr;  // 0..1 stereo spread
    const std::atomic<float>* velocity = nullptr;     // 0..1: how much velocity sets the level
};

/** What the owner pushes into every voice before every block: both envelopes' settings, the
    master volume in decibels and the block's length in samples (over which the scan position
    moves from the last block's value to this one's; 0 when unknown: each render call is then
    taken as a block). */
struct VoiceBlockSettings
{
    CurvedAdsr::Settings amp, filter;
    float outputLevelDb = 0.0f;
    int blockSamples = 0;
};
} // namespace velmora
