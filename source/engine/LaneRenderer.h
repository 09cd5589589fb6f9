#pragma once

#include <array>

#include "engine/FilterLanes.h"
#include "engine/LaneBatches.h"
#include "engine/LaneKernels.h"
#include "engine/OscillatorLanes.h"

namespace velmora
{
class SynthVoice;

/** Runs the middle of a render call for a list of voices (each after its beginRender) in lane
    batches: the oscillator stage, then the filter stage. Each voice writes its state into its
    lanes and reads it back, so every voice ends as it would alone, whichever batch it shares.
    Holds the lane data, so it allocates nothing: audio thread, but for construction and
    setKernels. */
class LaneRenderer
{
public:
    explicit LaneRenderer (const LaneKernels& kernels) noexcept : kernels (&kernels) {}

    void setKernels (const LaneKernels& newKernels) noexcept { kernels = &newKernels; }

    /** The oscillator stage of voices[0 .. count - 1] (count <= maxRenderedVoices): voices that
        read the same samples at the same device rate with the same oscillators and channels share
        a kernel call (up to OscillatorLanes::Shared::capacity() of them). */
    void renderOscillatorStage (SynthVoice* const* voices, int count, int numSamples) noexcept;

    /** The filter stage of the same voices: each takes its cutoffs, and the channels of the voices
        whose filter section is on share batches of up to FilterLanes::maxLanes by filter type. */
    void renderFilterStage (SynthVoice* const* voices, int count, int numSamples) noexcept;

private:
    const LaneKernels* kernels;
    LaneBatches batches;
    std::array<OscillatorLanes::Shared, maxRenderedVoices> oscillatorKeys {};
    /** The filter stage's items: a voice's channel each. */
    std::array<SynthVoice*, LaneBatches::maxItems> filtering {};
    std::array<int, LaneBatches::maxItems> filterChannels {};
    std::array<int, LaneBatches::maxItems> filterTypes {};
    OscillatorLanes oscillatorLanes;
    FilterLanes filterLanes;
};
} // namespace velmora
