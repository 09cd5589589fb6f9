// The body of OscillatorLanes' kernel, written once in portable C++ (the compiler's vector
// extensions) and built once per vector width by the LaneKernels* files: LaneKernelsBaseline.cpp
// (VELMORA_LANE_WIDTH 4: SSE2 on x86-64, NEON on AArch64), and on x86-64 LaneKernelsAvx2.cpp (8)
// and LaneKernelsAvx512.cpp (16), each built with its own target flags. A file may define
// VELMORA_LANE_GATHER (a function taking the table and eight indices) for the eight- and
// sixteen-float builds' table reads, VELMORA_LANE_PERMUTE (a vector of laneWidth floats picked by
// as many indices) to pick samples out of whole vectors of a frame, and VELMORA_LANE_WIDEN (four
// floats or ints to four doubles); without them the samples are read one by one and the
// conversions are the vector extensions' own.
//
// Every operation below is the one a voice alone performs on its oscillator and anti-alias
// sections (the table read, interpolation, sign, phase wrap and eight sections, in the same order
// and precision), applied to each lane: the bits match. Only the order in which independent work
// is done differs.
//
// The sections run as a wavefront: at step t section j works on sample t - skew * j, taking the
// output section j - 1 produced skew steps earlier. All sections of all voices then advance
// together, and each step waits only on the sections' own recurrences (with a skew of two, the
// hand-over from one section to the next no longer adds to a step's length).
//
// The parts, by job: OscillatorKernelCommon.inl (the vectors, the sections' layout in them, the
// table reads), OscillatorOneGroupKernel.inl (one chain group of plain notes, the oscillators
// fused into the sections' steps), OscillatorFronts.inl (what a front is; plain notes of more than
// one group, notes of one oscillator scanning the bank), OscillatorUnisonFront.inl (notes of
// several oscillators). This file runs the sections of several chain groups fed by a front, and
// picks the path for a call.

#include "engine/OscillatorKernelCommon.inl"
#include "engine/OscillatorOneGroupKernel.inl"
#include "engine/OscillatorFronts.inl"
#include "engine/OscillatorUnisonFront.inl"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace velmora
{
namespace
{
/** The sections of numChainGroups chain groups, all advancing in every step (independent
    recurrences side by side, so that one group's latency hides behind the others' work), fed by
    a front end in chunks of steps. */
template <int numChainGroups, typename Front>
void renderChains (OscillatorLanes& lanes, Front& front) noexcept
{
    constexpr int oversampling = oversamplingFactor;
    static constexpr int chunk = Front::chunkSteps;
    static_assert (chunk % oversamplingFactor == 0, "chunks start on a device sample");
    const int numOversampled = lanes.numSamples * oversampling;

    const Sections gR = splat (lanes.shared.coefficients.gR);
    const Sections h = splat (lanes.shared.coefficients.h);
    const Sections g = splat (lanes.shared.coefficients.g);

    // The sections' states and their outputs of the last two steps, by group and vector. A
    // section's input is its predecessor's output from `skew` steps before.
    Sections s1[numChainGroups][numVectors], s2[numChainGroups][numVectors];
    Sections out[numChainGroups][numVectors], earlier[numChainGroups][numVectors];
    float* output[numChainGroups][numLanes];
    for (int group = 0; group < numChainGroups; ++group)
        for (int voice = 0; voice < numLanes; ++voice)
        {
            const auto chain = (size_t) (group * numLanes + voice);
            output[group][voice] = lanes.output[chain];
            for (int section = 0; section <= lastSection; ++section)
            {
                const int k = vectorOf (section), lane = laneOf (section, voice);
                s1[group][k][lane] = lanes.s1[(size_t) section][chain];
                s2[group][k][lane] = lanes.s2[(size_t) section][chain];
                out[group][k][lane] = earlier[group][k][lane] = 0.0f;
            }
        }

    /** One step of every section of a group; inactive sections (outside the call's samples, at
        its first and last steps) keep their states and outputs. */
    const auto stepGroup = [&] (int group, Voices x, auto masked, const SectionMask* active) noexcept
    {
        const Sections (&source)[numVectors] = skew == 1 ? out[group] : earlier[group];
        Sections in[numVectors];
        in[0] = firstInput (x, source[numVectors - 1]);
        for (int k = 1; k < numVectors; ++k)
            in[k] = source[k - 1];
        if constexpr (skew != 1)
            for (int k = 0; k < numVectors; ++k)
                earlier[group][k] = out[group][k];
        for (int k = 0; k < numVectors; ++k)
        {
            Sections a1 = s1[group][k], a2 = s2[group][k], o = out[group][k];
            VELMORA_SECTION (in[k], a1, a2, o)
            if constexpr (decltype (masked)::value)
            {
                s1[group][k] = active[k] ? a1 : s1[group][k];
                s2[group][k] = active[k] ? a2 : s2[group][k];
                out[group][k] = active[k] ? o : out[group][k];
            }
            else
            {
                s1[group][k] = a1;
                s2[group][k] = a2;
                out[group][k] = o;
            }
        }
    };

    /** Every oversampling-th sample leaving the last section goes to the chains' outputs. */
    const auto keep = [&output, &out, numOversampled] (int t) noexcept
    {
        const int sample = t - delay;
        if (sample >= 0 && sample < numOversampled && (sample & (oversampling - 1)) == 0)
            for (int group = 0; group < numChainGroups; ++group)
                for (int voice = 0; voice < numLanes; ++voice)
                    if (float* dest = output[group][voice])
                        dest[sample / oversampling] = out[group][numVectors - 1][lastSectionLane (voice)];
    };

    // Chunk by chunk: the front works out the chunk's inputs, then the sections take its steps.
    Voices xs[chunk][numChainGroups];
    const int total = numOversampled + delay;
    for (int t0 = 0; t0 < total; t0 += chunk)
    {
        const int count = std::min (chunk, total - t0);
        const int live = std::clamp (numOversampled - t0, 0, count);
        front.begin (live);
        for (int unit = 0; unit < front.units(); ++unit)
            front.template work<numChainGroups> (xs, unit);
        front.template finish<numChainGroups> (xs);
        for (int i = live; i < count; ++i)
            for (int group = 0; group < numChainGroups; ++group)
                xs[i][group] = Voices {};
        for (int i = 0; i < count; ++i)
        {
            const int t = t0 + i;
            if (t >= delay && t < numOversampled)
            {
                for (int group = 0; group < numChainGroups; ++group)
                    stepGroup (group, xs[i][group], std::false_type {}, nullptr);
            }
            else
            {
                int flags[numVectors][laneWidth];
                for (int section = 0; section <= lastSection; ++section)
                {
                    const int sample = t - skew * section;
                    const int flag = sample >= 0 && sample < numOversampled ? -1 : 0;
                    for (int voice = 0; voice < numLanes; ++voice)
                        flags[vectorOf (section)][laneOf (section, voice)] = flag;
                }
                SectionMask active[numVectors];
                std::memcpy (active, flags, sizeof (active));
                for (int group = 0; group < numChainGroups; ++group)
                    stepGroup (group, xs[i][group], std::true_type {}, active);
            }
            keep (t);
        }
    }

    front.store (lanes);
    for (int group = 0; group < numChainGroups; ++group)
        for (int section = 0; section <= lastSection; ++section)
            for (int voice = 0; voice < numLanes; ++voice)
            {
                const int k = vectorOf (section), lane = laneOf (section, voice);
                const auto chain = (size_t) (group * numLanes + voice);
                lanes.s1[(size_t) section][chain] = s1[group][k][lane];
                lanes.s2[(size_t) section][chain] = s2[group][k][lane];
            }
}

template <typename Front>
void renderChainGroups (OscillatorLanes& lanes) noexcept
{
    Front front (lanes);
    switch (lanes.numChainGroups())
    {
        case 1: renderChains<1> (lanes, front); break;
        case 2: renderChains<2> (lanes, front); break;
        case 3: renderChains<3> (lanes, front); break;
        default: renderChains<maxLaneGroups> (lanes, front); break;
    }
}
} // namespace

template <int vectorWidth>
void OscillatorLanes::render (OscillatorLanes& lanes) noexcept
{
    static_assert (vectorWidth == laneWidth);
    static_assert (maxLaneGroups == 4, "the chain groups are chosen by a switch over one to four");
    if (lanes.numSamples <= 0 || lanes.shared.table == nullptr || lanes.numNotes <= 0)
        return;

    if (lanes.shared.isPlain())
    {
        if (lanes.numChainGroups() == 1)
            renderOneGroup (lanes);
        else
            renderChainGroups<PlainFront> (lanes);
    }
    else if (lanes.shared.unison == 1)
    {
        // One oscillator and not plain: it scans the bank (one channel takes more than one).
        renderChainGroups<ScanFront> (lanes);
    }
    else if (lanes.shared.scanning)
    {
        renderChainGroups<UnisonFront<true>> (lanes);
    }
    else
    {
        renderChainGroups<UnisonFront<false>> (lanes);
    }
}

#undef VELMORA_SECTION
#undef VELMORA_TO_DOUBLES

// This build's instance.
template void OscillatorLanes::render<VELMORA_LANE_WIDTH> (OscillatorLanes&) noexcept;
} // namespace velmora
