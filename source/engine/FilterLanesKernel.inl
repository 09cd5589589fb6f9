// The bodies of the filters' lane kernels, written once in portable C++ (the compiler's vector
// extensions) and built once per vector width by the LaneKernels* files, each with its own target
// flags (VELMORA_LANE_WIDTH names the width that tells the builds apart). Every operation is the
// one a filter alone performs on a sample, lane by lane and in the same order, so each lane's
// results are the filter's own.

#include <algorithm>

#include "engine/FilterLanes.h"
#include "engine/StateSnap.h"

namespace velmora
{
namespace
{
typedef float LaneFloats __attribute__ ((vector_size (sizeof (float) * numLanes)));   // one float per lane
typedef double LaneDoubles __attribute__ ((vector_size (sizeof (double) * numLanes))); // one double per lane
} // namespace

template <int vectorWidth>
void OnePoleCascade::processLanes (FilterLanes& lanes, int stages) noexcept
{
    using Floats = LaneFloats;
    const int numSamples = lanes.numSamples;
    const auto& samples = lanes.samples;
    const auto& cutoffs = lanes.cutoffs;
    const int count = std::clamp (stages, 1, maxStages);
    PerLane<OnePoleCascade*> f;
    Floats state[maxStages];
    for (int l = 0; l < numLanes; ++l)
    {
        auto& fl = *(f[(size_t) l] = &lanes.onePole[(size_t) l]);
        fl.stageCount = count;
        for (int j = 0; j < maxStages; ++j)
            state[j][l] = fl.s[(size_t) j];
    }

    Floats G {};
    const auto takeCoefficients = [&] () noexcept
    {
        for (int l = 0; l < numLanes; ++l)
            G[l] = f[(size_t) l]->G;
    };

    /** One sample of every lane: the filter's loop body. */
    const auto step = [&] (int i) noexcept
    {
        Floats x;
        for (int l = 0; l < numLanes; ++l)
            x[l] = samples[(size_t) l] != nullptr ? samples[(size_t) l][i] : 0.0f;

        for (int j = 0; j < count; ++j)
        {
            const Floats v = (x - state[j]) * G;
            const Floats y = v + state[j];
            state[j] = y + v;
            x = y;
        }

        for (int l = 0; l < numLanes; ++l)
            if (samples[(size_t) l] != nullptr)
                samples[(size_t) l][i] = x[l];
    };

    // A cutoff held for the whole call keeps every lane's coefficient: then the loop needs no
    // look at it.
    bool held = true;
    for (int l = 0; l < numLanes && held; ++l)
    {
        if (samples[(size_t) l] == nullptr || numSamples == 0)
            continue;
        auto& fl = *f[(size_t) l];
        if (cutoffs[(size_t) l][0] != fl.cutoff)
            fl.updateCoefficient (cutoffs[(size_t) l][0]);
        for (int i = 1; i < numSamples && held; ++i)
            held = cutoffs[(size_t) l][i] == fl.cutoff;
    }

    if (held)
    {
        takeCoefficients();
        for (int i = 0; i < numSamples; ++i)
            step (i);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            for (int l = 0; l < numLanes; ++l)
            {
                auto& fl = *f[(size_t) l];
                if (samples[(size_t) l] != nullptr && cutoffs[(size_t) l][i] != fl.cutoff)
                    fl.updateCoefficient (cutoffs[(size_t) l][i]);
            }
            takeCoefficients();
            step (i);
        }
    }

    for (int l = 0; l < numLanes; ++l)
        for (int j = 0; j < maxStages; ++j)
            f[(size_t) l]->s[(size_t) j] = snapToZero (state[j][l]);
}

template <int vectorWidth>
void SvfCascade::processLanes (FilterLanes& lanes, int mode) noexcept
{
    using Floats = LaneFloats;
    const int numSamples = lanes.numSamples;
    const auto& samples = lanes.samples;
    const auto& cutoffs = lanes.cutoffs;
    const int outputMode = std::clamp (mode, 0, 7);
    const int sectionsRun = outputMode / 2 + 1;
    const bool addBandPass = (outputMode % 2) == 0;

    PerLane<SvfCascade*> f;
    Floats s1s[numSections], s2s[numSections];
    for (int l = 0; l < numLanes; ++l)
    {
        auto& fl = *(f[(size_t) l] = &lanes.svf[(size_t) l]);
        fl.outputMode = outputMode;
        for (int j = 0; j < numSections; ++j)
        {
            s1s[j][l] = fl.s1[(size_t) j];
            s2s[j][l] = fl.s2[(size_t) j];
        }
    }

    Floats g {}, R {}, h {};
    const auto takeCoefficients = [&] () noexcept
    {
        for (int l = 0; l < numLanes; ++l)
        {
            g[l] = f[(size_t) l]->g;
            R[l] = f[(size_t) l]->R;
            h[l] = f[(size_t) l]->h;
        }
    };
    /** The coefficients follow the lane's cutoff (a change of Q recomputed them already). */
    const auto follow = [&] (int l, int i) noexcept
    {
        auto& fl = *f[(size_t) l];
        if (samples[(size_t) l] != nullptr && cutoffs[(size_t) l][i] != fl.cutoff)
        {
            fl.cutoff = cutoffs[(size_t) l][i];
            fl.updateCoefficients();
        }
    };

    /** One sample of every lane: the filter's loop body. */
    const auto step = [&] (int i) noexcept
    {
        Floats x;
        for (int l = 0; l < numLanes; ++l)
            x[l] = samples[(size_t) l] != nullptr ? samples[(size_t) l][i] : 0.0f;

        Floats lp {}, bp {};
        for (int j = 0; j < sectionsRun; ++j)
        {
            const Floats v = (x - (g + R) * s1s[j] - s2s[j]) * h * g;
            bp = v + s1s[j];
            s1s[j] = v + bp;
            const Floats w = g * bp;
            lp = w + s2s[j];
            s2s[j] = w + lp;
            x = lp;
        }
        const Floats y = addBandPass ? lp + bp : lp;

        for (int l = 0; l < numLanes; ++l)
            if (samples[(size_t) l] != nullptr)
                samples[(size_t) l][i] = y[l];
    };

    // A cutoff held for the whole call keeps every lane's coefficients: then the loop needs no
    // look at them.
    bool held = true;
    for (int l = 0; l < numLanes && held; ++l)
    {
        if (samples[(size_t) l] == nullptr || numSamples == 0)
            continue;
        follow (l, 0);
        for (int i = 1; i < numSamples && held; ++i)
            held = cutoffs[(size_t) l][i] == f[(size_t) l]->cutoff;
    }

    if (held)
    {
        takeCoefficients();
        for (int i = 0; i < numSamples; ++i)
            step (i);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            for (int l = 0; l < numLanes; ++l)
                follow (l, i);
            takeCoefficients();
            step (i);
        }
    }

    for (int l = 0; l < numLanes; ++l)
        for (int j = 0; j < numSections; ++j)
        {
            f[(size_t) l]->s1[(size_t) j] = s1s[j][l];
            f[(size_t) l]->s2[(size_t) j] = s2s[j][l];
        }
}

template <int vectorWidth>
void LadderFilter::processLanes (FilterLanes& lanes, int slope) noexcept
{
    using Doubles = LaneDoubles;
    static_assert (numPoles == 8, "the loop below names the eight poles");
    const int numSamples = lanes.numSamples;
    const auto& samples = lanes.samples;
    const auto& cutoffs = lanes.cutoffs;

    PerLane<LadderFilter*> f;
    for (size_t l = 0; l < (size_t) numLanes; ++l)
    {
        f[l] = &lanes.ladder[l];
        f[l]->selectSlope (slope);
    }

    // Lane l of each vector belongs to filter l. The poles and weights are named one by one so that
    // they stay in registers across the samples.
    Doubles poles[numPoles], weights[numPoles + 1], comps, u;
    for (int l = 0; l < numLanes; ++l)
    {
        const auto& fl = *f[(size_t) l];
        for (int j = 0; j < numPoles; ++j)
            poles[j][l] = fl.s[(size_t) j];
        for (int j = 0; j <= numPoles; ++j)
            weights[j][l] = fl.A[(size_t) j];
        comps[l] = fl.comp;
        u[l] = fl.u;
    }
    Doubles s0 = poles[0], s1 = poles[1], s2 = poles[2], s3 = poles[3], s4 = poles[4], s5 = poles[5], s6 = poles[6], s7 = poles[7];
    const Doubles w0 = weights[0], w1 = weights[1], w2 = weights[2], w3 = weights[3], w4 = weights[4],
                  w5 = weights[5], w6 = weights[6], w7 = weights[7], w8 = weights[8];
    Doubles b {}, k {}, a0 {}, a1 {};
    const auto takeCoefficients = [&] () noexcept
    {
        for (int l = 0; l < numLanes; ++l)
        {
            const auto& c = f[(size_t) l]->coefficients;
            b[l] = c.b;
            k[l] = c.k;
            a0[l] = c.a0;
            a1[l] = c.a1;
        }
    };

    /** One sample of every lane: the filter's loop body. */
    const auto step = [&] (int i) noexcept
    {
        Doubles x;
        for (int l = 0; l < numLanes; ++l)
            x[l] = samples[(size_t) l] != nullptr ? (double) samples[(size_t) l][i] : 0.0;

        u = x - k * (s7 - x * comps);
        s0 = u * a0 + b * s0 + u * a1;
        s1 = s0 * a0 + b * s1 + s0 * a1;
        s2 = s1 * a0 + b * s2 + s1 * a1;
        s3 = s2 * a0 + b * s3 + s2 * a1;
        s4 = s3 * a0 + b * s4 + s3 * a1;
        s5 = s4 * a0 + b * s5 + s4 * a1;
        s6 = s5 * a0 + b * s6 + s5 * a1;
        s7 = s6 * a0 + b * s7 + s6 * a1;
        const Doubles y = w0 * u + w1 * s0 + w2 * s1 + w3 * s2 + w4 * s3 + w5 * s4 + w6 * s5 + w7 * s6 + w8 * s7;

        for (int l = 0; l < numLanes; ++l)
            if (samples[(size_t) l] != nullptr)
                samples[(size_t) l][i] = (float) y[l];
    };

    /** The lane's cutoff at sample i; an unused lane holds one. */
    const auto cutoffAt = [&samples, &cutoffs] (int l, int i) noexcept
    {
        return samples[(size_t) l] != nullptr ? cutoffs[(size_t) l][i] : unusedLaneCutoff;
    };

    // A cutoff held for the whole call (the usual case between envelope stages) keeps every lane's
    // coefficients: then the loop needs no look at them.
    bool held = true;
    for (int l = 0; l < numLanes && held; ++l)
    {
        auto& fl = *f[(size_t) l];
        if (numSamples > 0)
            fl.updateCoefficients (cutoffAt (l, 0));
        for (int i = 1; i < numSamples && held; ++i)
            held = cutoffAt (l, i) == fl.coefficients.cutoff;
    }

    if (held)
    {
        takeCoefficients();
        for (int i = 0; i < numSamples; ++i)
            step (i);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // Each lane's coefficients follow its cutoff; the vectors are rebuilt when one changed.
            bool changed = i == 0;
            for (int l = 0; l < numLanes; ++l)
            {
                auto& fl = *f[(size_t) l];
                const float cutoff = cutoffAt (l, i);
                if (! (cutoff == fl.coefficients.cutoff && fl.resonance == fl.coefficients.resonance))
                {
                    fl.updateCoefficients (cutoff);
                    changed = true;
                }
            }
            if (changed)
                takeCoefficients();
            step (i);
        }
    }

    poles[0] = s0; poles[1] = s1; poles[2] = s2; poles[3] = s3; poles[4] = s4; poles[5] = s5; poles[6] = s6; poles[7] = s7;
    for (int l = 0; l < numLanes; ++l)
    {
        auto& fl = *f[(size_t) l];
        for (int j = 0; j < numPoles; ++j)
            fl.s[(size_t) j] = poles[j][l];
        fl.u = u[l];
        if (samples[(size_t) l] != nullptr && numSamples > 0)
            fl.cutoff = (double) cutoffs[(size_t) l][numSamples - 1];
    }
}

// This build's instances.
template void OnePoleCascade::processLanes<VELMORA_LANE_WIDTH> (FilterLanes&, int) noexcept;
template void SvfCascade::processLanes<VELMORA_LANE_WIDTH> (FilterLanes&, int) noexcept;
template void LadderFilter::processLanes<VELMORA_LANE_WIDTH> (FilterLanes&, int) noexcept;
} // namespace velmora
