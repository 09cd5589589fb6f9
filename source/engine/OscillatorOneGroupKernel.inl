// The oscillator kernel's path for one chain group of plain notes (see OscillatorLanesKernel.inl).

#include <algorithm>
#include <type_traits>

namespace velmora
{
namespace
{
/** The stage as it always ran: one chain group of plain notes, the oscillators fused into the
    sections' steps. */
void renderOneGroup (OscillatorLanes& lanes) noexcept
{
    constexpr int oversampling = oversamplingFactor;
    static_assert ((oversampling & (oversampling - 1)) == 0, "kept samples are found with a mask");
    const int numOversampled = lanes.numSamples * oversampling;
    if (numOversampled <= 0 || lanes.shared.table == nullptr)
        return;

    // The oscillator of each lane.
    VoiceDoubles phase, increment, polarity;
    for (int voice = 0; voice < numLanes; ++voice)
    {
        phase[voice] = lanes.phase[0][(size_t) voice];
        increment[voice] = lanes.increment[0][(size_t) voice];
        polarity[voice] = lanes.polarity[(size_t) voice];
    }
    const int size = lanes.shared.tableSize;
    const double tableSize = (double) size;
    const float* const table = lanes.shared.table;

    // The phase wraps as the voice's does: while it is at or past the end, the end is taken off.
    // A phase in [0, size) that moves by at most half the table needs that once at most (the sum
    // stays below 1.5 size, and taking size off it is exact). With eight or sixteen floats per
    // vector the steps then take the end off the lanes past it, with no test across the lanes.
    // With four, the sections need the registers, and the test across the lanes with its rarely
    // taken branch measures faster.
    bool movesAtMostHalfATable = true;
    for (int voice = 0; voice < numLanes; ++voice)
        movesAtMostHalfATable = movesAtMostHalfATable && phase[voice] >= 0.0 && phase[voice] < tableSize
                             && increment[voice] >= 0.0 && increment[voice] <= 0.5 * tableSize;

    // Every step but the wrap is the same either way: each gets a build of its own.
    const auto renderSteps = [&] (auto wrapsOnce) noexcept
    {
        // The end comes off the lanes past it as a subtraction of the end or of +0 (which leaves
        // a phase as it is).
        const VoiceDoubleMask end = (VoiceDoubleMask) (VoiceDoubles {} + tableSize);
        const auto advance = [&phase, &increment, tableSize, end] () noexcept
        {
            phase += increment;
            VoiceDoubleMask over = phase >= tableSize;
            if constexpr (decltype (wrapsOnce)::value)
            {
                phase -= (VoiceDoubles) (over & end);
                return;
            }
            while (anyLane (over))
            {
                phase -= (VoiceDoubles) (over & end);
                over = phase >= tableSize;
            }
        };

        /** One oversampled step of every voice: the table read, interpolation and sign, then the phase. */
        const auto oscillate = [&phase, &polarity, &advance, size, table] () noexcept -> Voices
        {
            const VoiceInts i0 = __builtin_convertvector (phase, VoiceInts);
            const VoiceInts next = i0 + 1;
            const VoiceInts i1 = next == size ? VoiceInts {} : next;
            const VoiceDoubles frac = phase - __builtin_convertvector (i0, VoiceDoubles);
            const Voices w0f { table[i0[0]], table[i0[1]], table[i0[2]], table[i0[3]] };
            const Voices w1f { table[i1[0]], table[i1[1]], table[i1[2]], table[i1[3]] };
            const VoiceDoubles w0 = __builtin_convertvector (w0f, VoiceDoubles);
            const VoiceDoubles w1 = __builtin_convertvector (w1f, VoiceDoubles);
            const VoiceDoubles s = w0 + (w1 - w0) * frac;
            advance();
            return __builtin_convertvector (polarity * s, Voices);
        };

        const Sections gR = splat (lanes.shared.coefficients.gR);
        const Sections h = splat (lanes.shared.coefficients.h);
        const Sections g = splat (lanes.shared.coefficients.g);

        // The sections' states and their outputs of the last two steps, by vector. A section's input
        // is its predecessor's output from `skew` steps before.
        Sections s1[numVectors], s2[numVectors], out[numVectors], earlier[numVectors];
        for (int section = 0; section <= lastSection; ++section)
            for (int voice = 0; voice < numLanes; ++voice)
            {
                const int k = vectorOf (section), lane = laneOf (section, voice);
                s1[k][lane] = lanes.s1[(size_t) section][(size_t) voice];
                s2[k][lane] = lanes.s2[(size_t) section][(size_t) voice];
                out[k][lane] = earlier[k][lane] = 0.0f;
            }

        const auto keep = [&lanes, numOversampled] (int t, Sections lastOutput) noexcept
        {
            const int sample = t - delay;
            if (sample < 0 || sample >= numOversampled || (sample & (oversampling - 1)) != 0)
                return;
            for (int voice = 0; voice < numLanes; ++voice)
                if (float* dest = lanes.output[(size_t) voice])
                    dest[sample / oversampling] = lastOutput[lastSectionLane (voice)];
        };

        /** A step in which only some sections have a sample (the first and last steps of a call): the
            others keep their states and output. */
        const auto stepSome = [&] (int t, Voices x) noexcept
        {
            SectionMask active[numVectors] {};
            for (int section = 0; section <= lastSection; ++section)
            {
                const int sample = t - skew * section;
                const int flag = sample >= 0 && sample < numOversampled ? -1 : 0;
                for (int voice = 0; voice < numLanes; ++voice)
                    active[vectorOf (section)][laneOf (section, voice)] = flag;
            }
            const Sections (&source)[numVectors] = skew == 1 ? out : earlier;
            Sections in[numVectors];
            in[0] = firstInput (x, source[numVectors - 1]);
            for (int k = 1; k < numVectors; ++k)
                in[k] = source[k - 1];
            for (int k = 0; k < numVectors; ++k)
                earlier[k] = out[k];
            for (int k = 0; k < numVectors; ++k)
            {
                Sections a1 = s1[k], a2 = s2[k], o = out[k];
                VELMORA_SECTION (in[k], a1, a2, o)
                s1[k] = active[k] ? a1 : s1[k];
                s2[k] = active[k] ? a2 : s2[k];
                out[k] = active[k] ? o : out[k];
            }
            keep (t, out[numVectors - 1]);
        };

        int t = 0;
        for (; t < delay; ++t)
            stepSome (t, oscillate());

        {
            // Every section has a sample: the steady part, with the state in named locals so that it
            // stays in registers (through memory, every step would add a store and a load to the
            // recurrences).
#if VELMORA_LANE_WIDTH == 16
            // Two steps per turn: the phases advance one step at a time, as they must, but the table
            // reads and the interpolation run for both steps in one vector.
            typedef double PairDoubles __attribute__ ((vector_size (2 * sizeof (double) * numLanes)));
            typedef int PairInts __attribute__ ((vector_size (2 * sizeof (int) * numLanes)));
            typedef float PairFloats __attribute__ ((vector_size (2 * sizeof (float) * numLanes)));
            const PairDoubles pairPolarity { polarity[0], polarity[1], polarity[2], polarity[3],
                                             polarity[0], polarity[1], polarity[2], polarity[3] };

            Sections a10 = s1[0], a11 = s1[1], a20 = s2[0], a21 = s2[1];
            Sections o0 = out[0], o1 = out[1], e0 = earlier[0], e1 = earlier[1];
            // Section 0 takes the voices' samples from the first or the second half of xs.
            const auto step = [&] (Sections xs, auto secondHalf) noexcept
            {
                Sections first;
                if constexpr (decltype (secondHalf)::value)
                    first = __builtin_shufflevector (xs, e1, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27);
                else
                    first = __builtin_shufflevector (xs, e1, 0, 1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27);
                const Sections in1 = e0;
                e0 = o0;
                e1 = o1;
                VELMORA_SECTION (in1, a11, a21, o1)
                VELMORA_SECTION (first, a10, a20, o0)
            };

            for (; t + 1 < numOversampled; t += 2)
            {
                const VoiceDoubles p0 = phase;
                advance();
                const VoiceDoubles p1 = phase;
                advance();
                const PairDoubles p = __builtin_shufflevector (p0, p1, 0, 1, 2, 3, 4, 5, 6, 7);
                const PairInts i0 = __builtin_convertvector (p, PairInts);
                const PairInts next = i0 + 1;
                const PairInts i1 = next == size ? PairInts {} : next;
                const PairDoubles frac = p - __builtin_convertvector (i0, PairDoubles);
#ifdef VELMORA_LANE_GATHER
                const PairFloats w0f = VELMORA_LANE_GATHER (table, i0);
                const PairFloats w1f = VELMORA_LANE_GATHER (table, i1);
#else
                const PairFloats w0f { table[i0[0]], table[i0[1]], table[i0[2]], table[i0[3]],
                                       table[i0[4]], table[i0[5]], table[i0[6]], table[i0[7]] };
                const PairFloats w1f { table[i1[0]], table[i1[1]], table[i1[2]], table[i1[3]],
                                       table[i1[4]], table[i1[5]], table[i1[6]], table[i1[7]] };
#endif
                const PairDoubles w0 = __builtin_convertvector (w0f, PairDoubles);
                const PairDoubles w1 = __builtin_convertvector (w1f, PairDoubles);
                const PairFloats x = __builtin_convertvector (pairPolarity * (w0 + (w1 - w0) * frac), PairFloats);
                const Sections xs = __builtin_shufflevector (x, x, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);

                step (xs, std::false_type {});
                keep (t, o1);
                step (xs, std::true_type {});
                keep (t + 1, o1);
            }
            for (; t < numOversampled; ++t)
            {
                const Voices x = oscillate();
                step (Sections { x[0], x[1], x[2], x[3] }, std::false_type {});
                keep (t, o1);
            }
            s1[0] = a10; s1[1] = a11; s2[0] = a20; s2[1] = a21;
            out[0] = o0; out[1] = o1; earlier[0] = e0; earlier[1] = e1;
#elif VELMORA_LANE_WIDTH == 8
            // The oscillator runs a few steps ahead into a small buffer, so that the loop over the
            // sections has the registers for their states to itself. Vectors are updated from the
            // last down, so each reads its neighbour's output of the previous step.
            constexpr int chunk = 64;
            Voices xs[chunk];
            Sections a10 = s1[0], a11 = s1[1], a12 = s1[2], a13 = s1[3];
            Sections a20 = s2[0], a21 = s2[1], a22 = s2[2], a23 = s2[3];
            Sections o0 = out[0], o1 = out[1], o2 = out[2], o3 = out[3];
            while (t < numOversampled)
            {
                const int count = std::min (chunk, numOversampled - t);
                for (int i = 0; i < count; ++i)
                    xs[i] = oscillate();
                for (int i = 0; i < count; ++i, ++t)
                {
                    const Sections first = firstInput (xs[i], o3);
                    VELMORA_SECTION (o2, a13, a23, o3)
                    VELMORA_SECTION (o1, a12, a22, o2)
                    VELMORA_SECTION (o0, a11, a21, o1)
                    VELMORA_SECTION (first, a10, a20, o0)
                    keep (t, o3);
                }
            }
            s1[0] = a10; s1[1] = a11; s1[2] = a12; s1[3] = a13;
            s2[0] = a20; s2[1] = a21; s2[2] = a22; s2[3] = a23;
            out[0] = o0; out[1] = o1; out[2] = o2; out[3] = o3;
#else
            for (; t < numOversampled; ++t)
            {
                const Sections first = oscillate();
                for (int k = numVectors - 1; k > 0; --k)
                    VELMORA_SECTION (out[k - 1], s1[k], s2[k], out[k])
                VELMORA_SECTION (first, s1[0], s2[0], out[0])
                keep (t, out[numVectors - 1]);
            }
#endif
        }

        for (; t < numOversampled + delay; ++t)
            stepSome (t, Voices {});

        for (int voice = 0; voice < numLanes; ++voice)
            lanes.phase[0][(size_t) voice] = phase[voice];
        for (int section = 0; section <= lastSection; ++section)
            for (int voice = 0; voice < numLanes; ++voice)
            {
                const int k = vectorOf (section), lane = laneOf (section, voice);
                lanes.s1[(size_t) section][(size_t) voice] = s1[k][lane];
                lanes.s2[(size_t) section][(size_t) voice] = s2[k][lane];
            }
    };
    if (laneWidth > numLanes && movesAtMostHalfATable)
        renderSteps (std::true_type {});
    else
        renderSteps (std::false_type {});
}
} // namespace
} // namespace velmora
