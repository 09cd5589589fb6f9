#pragma once

#include <array>
#include <cstddef>

#include "engine/AntiAliasFilter.h"
#include "engine/EngineConstants.h"
#include "engine/WaveFrame.h"

namespace velmora
{
/** The oscillator stage of up to maxRenderedVoices notes at once: each note's table oscillators
    (one, or "UNISON" of them mixed into one or two channels), oversamplingFactor times
    oversampled, the anti-alias sections of each of its channels and the keeping of every
    oversamplingFactor-th sample. Each voice writes its own note (SynthVoice::writeOscillatorLane)
    and reads it back after the kernel ran; every note's results are those of the voice alone.

    Notes sit in groups of numLanes, note n in group n / numLanes at lane n % numLanes. A note's
    channel c runs in the anti-alias chain chainOf (n, c): the chains form groups of numLanes too,
    each note group followed by its second channel's group when the batch is stereo, and the
    kernel runs all chain groups of the call together.

    A note of one oscillator reads and interpolates in doubles, its phase a double. A note of
    several oscillators keeps each phase in 32-bit fixed point for the call (the top 11 bits the
    frame sample, the low 21 its fraction; the increment rounded to that grid, the phase stored
    back exactly) and reads, interpolates, crossfades and mixes in floats; each oscillator's sample
    is frame[i0] + (frame[i0 + 1] - frame[i0]) x fraction, crossfaded (unless the crossfade is 0)
    as a + (b - a) x fade, times the sign.

    The notes of one call share what Shared holds. Plain data, no allocation, no locks: audio
    thread. */
struct OscillatorLanes
{
    static constexpr int numSections = AntiAliasFilter::numSections;
    /** Anti-alias chains (and notes) one call holds at most. */
    static constexpr int maxChains = maxLaneGroups * numLanes;

    template <typename T>
    using PerChain = std::array<T, maxChains>;

    /** What the notes of a call have in common: the samples they read (a frame, or the bank's
        frames one after the other while scanning), the length of a frame, the anti-alias
        coefficients (which follow the device rate), the oscillators per note and the channels per
        note. */
    struct Shared
    {
        const float* table = nullptr;
        int tableSize = frameSize;
        AntiAliasFilter::Coefficients coefficients {};
        int unison = 1;       // 1 .. maxUnison
        int channels = 1;     // 1 or 2
        bool scanning = false;

        bool operator== (const Shared& other) const noexcept
        {
            return table == other.table && tableSize == other.tableSize && coefficients == other.coefficients
                && unison == other.unison && channels == other.channels && scanning == other.scanning;
        }

        /** Whether the notes play one oscillator into one channel from one frame: the stage as
            it always was. */
        bool isPlain() const noexcept { return unison == 1 && channels == 1 && ! scanning; }

        /** Notes one call takes. */
        int capacity() const noexcept { return maxChains / channels; }
    };

    Shared shared;
    /** Device-rate samples of this call: the oscillators run oversamplingFactor times as many steps. */
    int numSamples = 0;
    /** Notes of this call (0 .. shared.capacity()): notes from here on are unused. */
    int numNotes = numLanes;

    /** The chain of note n's channel c. */
    int chainOf (int note, int channel) const noexcept
    {
        return ((note / numLanes) * shared.channels + channel) * numLanes + note % numLanes;
    }
    /** Chain groups this call runs. */
    int numChainGroups() const noexcept { return (numNotes + numLanes - 1) / numLanes * shared.channels; }

    // Per note: each oscillator's phase and increment (table samples), the sign, each oscillator's
    // gain into each channel (used when the note plays more than one oscillator or two channels:
    // channel c is gain[c][0] o0 + gain[c][1] o1 + ..., summed in that order in floats), and,
    // while scanning, per device sample the offsets of the two frames read (multiples of the frame
    // size into the table) and the crossfade between them (0: the first frame alone).
    std::array<PerChain<double>, maxUnison> phase {}, increment {};
    PerChain<double> polarity {};
    std::array<std::array<PerChain<float>, maxUnison>, 2> gain {};
    PerChain<const int*> frameOffset {}, nextFrameOffset {};
    PerChain<const float*> fade {};

    // Per chain: section states (by section, then chain) and where every kept sample goes. A chain
    // whose output is null is unused: it is computed and its results are dropped.
    std::array<PerChain<float>, numSections> s1 {}, s2 {};
    PerChain<float*> output {};

    /** Makes note `note` and its chains unused: no output, still oscillators, cleared sections. */
    void clearLane (int note) noexcept;

    /** The stage for every note, built once per vector width (floats per vector: 4, 8 or 16) in
        the LaneKernels* files; LaneKernels picks one. The sections run as a wavefront, so all
        sections of all chains advance together in wide vectors. */
    template <int vectorWidth>
    static void render (OscillatorLanes& lanes) noexcept;

    using Kernel = void (*) (OscillatorLanes&) noexcept;
};
} // namespace velmora
