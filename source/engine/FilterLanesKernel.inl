// The bodies of the filters' lane kernels, written once in portable C++ (the compiler's vector
// extensions) and built once per vector width by the LaneKernels* files, each with its own target
// flags. Every operation is the one a filter alone performs on a sample, lane by lane and in the
// same order, so each lane's results are the filter's own.
//
// The filters' vectors are numLanes floats in every build; what the builds change is the
// instructions the compiler may use. The template argument is the build's width (VELMORA_LANE_WIDTH,
// checked below): it makes each build's kernel a function of its own, where one name defined three
// ways would leave the linker to keep any one of them.

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "engine/FilterLanes.h"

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
    static_assert (vectorWidth == VELMORA_LANE_WIDTH, "each build instantiates its own width");
    // The groups one after the other, each as numLanes lanes side by side.
    for (int group = 0; group < lanes.numGroups; ++group)
    {
        const int base = group * numLanes;
        PerLane<float*> samples;
        PerLane<const float*> cutoffs;
        for (int l = 0; l < numLanes; ++l)
        {
            samples[(size_t) l] = lanes.samples[(size_t) (base + l)];
            cutoffs[(size_t) l] = lanes.cutoffs[(size_t) (base + l)];
        }
        using Floats = LaneFloats;
        const int numSamples = lanes.numSamples;
        const int count = std::clamp (stages, 1, maxStages);
        PerLane<OnePoleCascade*> f;
        Floats state[maxStages];
        for (int l = 0; l < numLanes; ++l)
        {
            auto& fl = *(f[(size_t) l] = &lanes.onePole[(size_t) (base + l)]);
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
                f[(size_t) l]->s[(size_t) j] = state[j][l];
    }
}

template <int vectorWidth>
void SvfCascade::processLanes (FilterLanes& lanes, int mode) noexcept
{
    static_assert (vectorWidth == VELMORA_LANE_WIDTH, "each build instantiates its own width");
    // The groups one after the other, each as numLanes lanes side by side.
    for (int group = 0; group < lanes.numGroups; ++group)
    {
        const int base = group * numLanes;
        PerLane<float*> samples;
        PerLane<const float*> cutoffs;
        for (int l = 0; l < numLanes; ++l)
        {
            samples[(size_t) l] = lanes.samples[(size_t) (base + l)];
            cutoffs[(size_t) l] = lanes.cutoffs[(size_t) (base + l)];
        }
        using Floats = LaneFloats;
        const int numSamples = lanes.numSamples;
        const int outputMode = std::clamp (mode, 0, 7);
        const int sectionsRun = outputMode / 2 + 1;
        const bool addBandPass = (outputMode % 2) == 0;

        PerLane<SvfCascade*> f;
        Floats s1s[numSections], s2s[numSections];
        for (int l = 0; l < numLanes; ++l)
        {
            auto& fl = *(f[(size_t) l] = &lanes.svf[(size_t) (base + l)]);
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
}

template <int vectorWidth>
void LadderFilter::processLanes (FilterLanes& lanes, int slope) noexcept
{
    static_assert (vectorWidth == VELMORA_LANE_WIDTH, "each build instantiates its own width");
    using Doubles = LaneDoubles;
    static_assert (numPoles == 8, "the loop below names the eight poles");
    const int numSamples = lanes.numSamples;
    const auto& samples = lanes.samples;
    const auto& cutoffs = lanes.cutoffs;
    const int numGroups = std::clamp (lanes.numGroups, 1, maxLaneGroups);
    const int numUsed = numGroups * numLanes;

    std::array<LadderFilter*, FilterLanes::maxLanes> f {};
    for (size_t l = 0; l < (size_t) numUsed; ++l)
    {
        f[l] = &lanes.ladder[l];
        f[l]->selectSlope (slope);
    }

    /** One group's filters: lane l of each vector belongs to the group's filter l. The poles and
        weights are named one by one so that they stay in registers across the samples. */
    struct Group
    {
        Doubles s0, s1, s2, s3, s4, s5, s6, s7;
        Doubles w0, w1, w2, w3, w4, w5, w6, w7, w8;
        Doubles comps {}, u {};
        Doubles b {}, k {}, a0 {}, a1 {};
    };
    const auto load = [&f] (Group& gr, int base) noexcept
    {
        double values[2 * numPoles + 3][numLanes];
        for (int l = 0; l < numLanes; ++l)
        {
            const auto& fl = *f[(size_t) (base + l)];
            for (int j = 0; j < numPoles; ++j)
                values[j][l] = fl.s[(size_t) j];
            for (int j = 0; j <= numPoles; ++j)
                values[numPoles + j][l] = fl.A[(size_t) j];
            values[2 * numPoles + 1][l] = fl.comp;
            values[2 * numPoles + 2][l] = fl.u;
        }
        Doubles poles[numPoles], weights[numPoles + 1];
        for (int j = 0; j < numPoles; ++j)
            std::memcpy (&poles[j], values[j], sizeof (Doubles));
        for (int j = 0; j <= numPoles; ++j)
            std::memcpy (&weights[j], values[numPoles + j], sizeof (Doubles));
        std::memcpy (&gr.comps, values[2 * numPoles + 1], sizeof (Doubles));
        std::memcpy (&gr.u, values[2 * numPoles + 2], sizeof (Doubles));
        gr.s0 = poles[0]; gr.s1 = poles[1]; gr.s2 = poles[2]; gr.s3 = poles[3];
        gr.s4 = poles[4]; gr.s5 = poles[5]; gr.s6 = poles[6]; gr.s7 = poles[7];
        gr.w0 = weights[0]; gr.w1 = weights[1]; gr.w2 = weights[2]; gr.w3 = weights[3]; gr.w4 = weights[4];
        gr.w5 = weights[5]; gr.w6 = weights[6]; gr.w7 = weights[7]; gr.w8 = weights[8];
    };
    const auto takeCoefficients = [&f] (Group& gr, int base) noexcept
    {
        for (int l = 0; l < numLanes; ++l)
        {
            const auto& c = f[(size_t) (base + l)]->coefficients;
            gr.b[l] = c.b;
            gr.k[l] = c.k;
            gr.a0[l] = c.a0;
            gr.a1[l] = c.a1;
        }
    };

    /** One sample of every lane of a group: the filter's loop body. */
    const auto step = [&samples] (Group& gr, int base, int i) noexcept
    {
        Doubles x;
        for (int l = 0; l < numLanes; ++l)
            x[l] = samples[(size_t) (base + l)] != nullptr ? (double) samples[(size_t) (base + l)][i] : 0.0;

        const Doubles b = gr.b, a0 = gr.a0, a1 = gr.a1;
        const Doubles u = x - gr.k * (gr.s7 - x * gr.comps);
        const Doubles s0 = u * a0 + b * gr.s0 + u * a1;
        const Doubles s1 = s0 * a0 + b * gr.s1 + s0 * a1;
        const Doubles s2 = s1 * a0 + b * gr.s2 + s1 * a1;
        const Doubles s3 = s2 * a0 + b * gr.s3 + s2 * a1;
        const Doubles s4 = s3 * a0 + b * gr.s4 + s3 * a1;
        const Doubles s5 = s4 * a0 + b * gr.s5 + s4 * a1;
        const Doubles s6 = s5 * a0 + b * gr.s6 + s5 * a1;
        const Doubles s7 = s6 * a0 + b * gr.s7 + s6 * a1;
        const Doubles y = gr.w0 * u + gr.w1 * s0 + gr.w2 * s1 + gr.w3 * s2 + gr.w4 * s3 + gr.w5 * s4 + gr.w6 * s5
                        + gr.w7 * s6 + gr.w8 * s7;
        gr.u = u;
        gr.s0 = s0; gr.s1 = s1; gr.s2 = s2; gr.s3 = s3; gr.s4 = s4; gr.s5 = s5; gr.s6 = s6; gr.s7 = s7;

        for (int l = 0; l < numLanes; ++l)
            if (samples[(size_t) (base + l)] != nullptr)
                samples[(size_t) (base + l)][i] = (float) y[l];
    };

    /** The lane's cutoff at sample i; an unused lane holds one. */
    const auto cutoffAt = [&samples, &cutoffs] (int l, int i) noexcept
    {
        return samples[(size_t) l] != nullptr ? cutoffs[(size_t) l][i] : unusedLaneCutoff;
    };

    // A cutoff held for the whole call (the usual case between envelope stages) keeps every lane's
    // coefficients: then the loop needs no look at them.
    bool held = true;
    for (int l = 0; l < numUsed && held; ++l)
    {
        auto& fl = *f[(size_t) l];
        if (numSamples > 0)
            fl.updateCoefficients (cutoffAt (l, 0));
        for (int i = 1; i < numSamples && held; ++i)
            held = cutoffAt (l, i) == fl.coefficients.cutoff;
    }

    /** The samples of `groups` groups side by side. */
    const auto run = [&] (auto groups) noexcept
    {
        constexpr int G = decltype (groups)::value;
        Group gr[G];
        for (int g = 0; g < G; ++g)
            load (gr[g], g * numLanes);

        /** One sample of every group, pole by pole across the groups, so that the groups'
            recurrences run side by side. Each lane computes what step () does. */
        const auto stepGroups = [&gr, &samples] (int i) noexcept
        {
            if constexpr (G == 1)
            {
                (void) gr;
                (void) samples;
                (void) i;
            }
            else
            {
                Doubles x[G], u[G];
                for (int g = 0; g < G; ++g)
                    for (int l = 0; l < numLanes; ++l)
                    {
                        const float* from = samples[(size_t) (g * numLanes + l)];
                        x[g][l] = from != nullptr ? (double) from[i] : 0.0;
                    }
                for (int g = 0; g < G; ++g)
                    u[g] = x[g] - gr[g].k * (gr[g].s7 - x[g] * gr[g].comps);
#define VELMORA_POLE(in, pole) \
                for (int g = 0; g < G; ++g) \
                    gr[g].pole = (in) * gr[g].a0 + gr[g].b * gr[g].pole + (in) * gr[g].a1;
                VELMORA_POLE (u[g], s0)
                VELMORA_POLE (gr[g].s0, s1)
                VELMORA_POLE (gr[g].s1, s2)
                VELMORA_POLE (gr[g].s2, s3)
                VELMORA_POLE (gr[g].s3, s4)
                VELMORA_POLE (gr[g].s4, s5)
                VELMORA_POLE (gr[g].s5, s6)
                VELMORA_POLE (gr[g].s6, s7)
#undef VELMORA_POLE
                for (int g = 0; g < G; ++g)
                {
                    const Group& q = gr[g];
                    const Doubles y = q.w0 * u[g] + q.w1 * q.s0 + q.w2 * q.s1 + q.w3 * q.s2 + q.w4 * q.s3 + q.w5 * q.s4
                                    + q.w6 * q.s5 + q.w7 * q.s6 + q.w8 * q.s7;
                    gr[g].u = u[g];
                    for (int l = 0; l < numLanes; ++l)
                        if (float* to = samples[(size_t) (g * numLanes + l)])
                            to[i] = (float) y[l];
                }
            }
        };

        if (held)
        {
            for (int g = 0; g < G; ++g)
                takeCoefficients (gr[g], g * numLanes);
            for (int i = 0; i < numSamples; ++i)
            {
                if constexpr (G == 1)
                    step (gr[0], 0, i);
                else
                    stepGroups (i);
            }
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
            {
                // Each lane's coefficients follow its cutoff; a group's vectors are rebuilt when one
                // of its lanes changed.
                for (int g = 0; g < G; ++g)
                {
                    bool changed = i == 0;
                    for (int l = g * numLanes; l < (g + 1) * numLanes; ++l)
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
                        takeCoefficients (gr[g], g * numLanes);
                }
                if constexpr (G == 1)
                    step (gr[0], 0, i);
                else
                    stepGroups (i);
            }
        }

        for (int g = 0; g < G; ++g)
        {
            const Doubles poles[numPoles] { gr[g].s0, gr[g].s1, gr[g].s2, gr[g].s3, gr[g].s4, gr[g].s5, gr[g].s6, gr[g].s7 };
            for (int l = 0; l < numLanes; ++l)
            {
                const int lane = g * numLanes + l;
                auto& fl = *f[(size_t) lane];
                for (int j = 0; j < numPoles; ++j)
                    fl.s[(size_t) j] = poles[j][l];
                fl.u = gr[g].u[l];
                if (samples[(size_t) lane] != nullptr && numSamples > 0)
                    fl.cutoff = (double) cutoffs[(size_t) lane][numSamples - 1];
            }
        }
    };

    static_assert (maxLaneGroups == 4, "the groups are chosen by a switch over one to four");
    switch (numGroups)
    {
        case 1: run (std::integral_constant<int, 1> {}); break;
        case 2: run (std::integral_constant<int, 2> {}); break;
        case 3: run (std::integral_constant<int, 3> {}); break;
        default: run (std::integral_constant<int, 4> {}); break;
    }
}

// This build's instances.
template void OnePoleCascade::processLanes<VELMORA_LANE_WIDTH> (FilterLanes&, int) noexcept;
template void SvfCascade::processLanes<VELMORA_LANE_WIDTH> (FilterLanes&, int) noexcept;
template void LadderFilter::processLanes<VELMORA_LANE_WIDTH> (FilterLanes&, int) noexcept;
} // namespace velmora
