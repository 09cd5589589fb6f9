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

#include <algorithm>
#include <cstring>
#include <type_traits>


namespace velmora
{
namespace
{
constexpr int laneWidth = VELMORA_LANE_WIDTH;                              // floats per vector
constexpr int sectionsPerVector = laneWidth / numLanes;                     // numLanes voices each
constexpr int numVectors = OscillatorLanes::numSections / sectionsPerVector;
constexpr int lastSection = OscillatorLanes::numSections - 1;
constexpr int skew = laneWidth == 16 ? 2 : 1;
/** Steps from a sample entering section 0 to it leaving the last section. */
constexpr int delay = skew * lastSection;

typedef float Sections __attribute__ ((vector_size (sizeof (float) * laneWidth)));  // some sections, every voice each
typedef int SectionMask __attribute__ ((vector_size (sizeof (int) * laneWidth)));
typedef float Voices __attribute__ ((vector_size (sizeof (float) * numLanes)));    // one float per voice
typedef int VoiceInts __attribute__ ((vector_size (sizeof (int) * numLanes)));
typedef double VoiceDoubles __attribute__ ((vector_size (sizeof (double) * numLanes)));
typedef long long VoiceDoubleMask __attribute__ ((vector_size (sizeof (long long) * numLanes)));
static_assert (numLanes == 4, "the shuffles below are written for four voices");

// Section s lives in vector s % numVectors, in lane group s / numVectors.
constexpr int vectorOf (int section) { return section % numVectors; }
constexpr int laneOf (int section, int voice) { return (section / numVectors) * numLanes + voice; }
constexpr int lastSectionLane (int voice) { return laneOf (lastSection, voice); }

inline Sections splat (float v) noexcept
{
    Sections s;
    for (int i = 0; i < laneWidth; ++i)
        s[i] = v;
    return s;
}

/** The input of vector 0: section 0 takes the new samples; the other sections it holds take the
    output of the section before them, which the last vector holds (one group lower). */
inline Sections firstInput (Voices x, Sections lastOutput) noexcept
{
#if VELMORA_LANE_WIDTH == 4
    (void) lastOutput;
    return x;
#elif VELMORA_LANE_WIDTH == 8
    const Voices lowerGroup = __builtin_shufflevector (lastOutput, lastOutput, 0, 1, 2, 3);
    return __builtin_shufflevector (x, lowerGroup, 0, 1, 2, 3, 4, 5, 6, 7);
#elif VELMORA_LANE_WIDTH == 16
    const Sections xs = __builtin_shufflevector (x, x, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
    return __builtin_shufflevector (xs, lastOutput, 0, 1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27);
#else
 #error "unsupported lane width"
#endif
}

/** Whether any voice's flag is set: the lanes folded together by halves. */
inline bool anyLane (const VoiceDoubleMask& m) noexcept
{
    const auto pairs = __builtin_shufflevector (m, m, 0, 1) | __builtin_shufflevector (m, m, 2, 3);
    return (pairs[0] | pairs[1]) != 0;
}

/** One section on its next sample: AntiAliasFilter's section, lane by lane. */
#define VELMORA_SECTION(in, a1, a2, out)                                  \
    {                                                                      \
        const Sections v = ((in) - gR * (a1) - (a2)) * h * g;              \
        const Sections bp = v + (a1);                                      \
        (a1) = v + bp;                                                     \
        const Sections w = g * bp;                                         \
        (out) = w + (a2);                                                  \
        (a2) = w + (out);                                                  \
    }
} // namespace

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

/** A step counter's device sample. */
constexpr int deviceSampleOf (int step) { return step / oversamplingFactor; }

/** Four floats or ints as doubles (a macro: the baseline build has no registers for a returned
    vector of four doubles). */
#ifdef VELMORA_LANE_WIDEN
 #define VELMORA_TO_DOUBLES(v) VELMORA_LANE_WIDEN (v)
#else
 #define VELMORA_TO_DOUBLES(v) __builtin_convertvector ((v), VoiceDoubles)
#endif

/** The table's samples at i0 and at i1 for every voice, as doubles. Where every i1 is i0 + 1
    (all but the rare steps at the table's last sample), each voice's two samples come in one
    load. */
inline void readTable (const float* table, VoiceInts i0, VoiceInts i1, VoiceDoubles& w0, VoiceDoubles& w1) noexcept
{
    const VoiceInts apart = i1 - i0 - 1;
    if ((apart[0] | apart[1] | apart[2] | apart[3]) == 0)
    {
        typedef float Pair __attribute__ ((vector_size (2 * sizeof (float))));
        Pair p[numLanes];
        for (int voice = 0; voice < numLanes; ++voice)
            std::memcpy (&p[voice], table + i0[voice], sizeof (Pair));
        const Voices low = __builtin_shufflevector (p[0], p[1], 0, 1, 2, 3);
        const Voices high = __builtin_shufflevector (p[2], p[3], 0, 1, 2, 3);
        w0 = VELMORA_TO_DOUBLES (__builtin_shufflevector (low, high, 0, 2, 4, 6));
        w1 = VELMORA_TO_DOUBLES (__builtin_shufflevector (low, high, 1, 3, 5, 7));
        return;
    }
    const Voices w0f { table[i0[0]], table[i0[1]], table[i0[2]], table[i0[3]] };
    const Voices w1f { table[i1[0]], table[i1[1]], table[i1[2]], table[i1[3]] };
    w0 = VELMORA_TO_DOUBLES (w0f);
    w1 = VELMORA_TO_DOUBLES (w1f);
}

/** The oscillators of plain notes, a chain group each, one step at a time (for calls of more
    than one group). */
struct PlainFront
{
    /** Steps of a chunk. */
    static constexpr int chunkSteps = 64;

    explicit PlainFront (const OscillatorLanes& lanes) noexcept
        : size (lanes.shared.tableSize), table (lanes.shared.table), numGroups (lanes.numChainGroups())
    {
        for (int g = 0; g < numGroups; ++g)
            for (int voice = 0; voice < numLanes; ++voice)
            {
                const auto n = (size_t) (g * numLanes + voice);
                phase[g][voice] = lanes.phase[0][n];
                increment[g][voice] = lanes.increment[0][n];
                polarity[g][voice] = lanes.polarity[n];
                wrapsOnce = wrapsOnce && phase[g][voice] >= 0.0 && phase[g][voice] < (double) size
                         && increment[g][voice] >= 0.0 && increment[g][voice] <= 0.5 * (double) size;
            }
    }

    // The chain groups' inputs of a chunk of `count` steps, in units called one after the other
    // (here a step each), then finished.
    void begin (int count) noexcept { numSteps = count; }
    int units() const noexcept { return numSteps; }

    template <int numChainGroups>
    void work (Voices (*xs)[numChainGroups], int i) noexcept
    {
        const double tableSize = (double) size;
        const VoiceDoubleMask end = (VoiceDoubleMask) (VoiceDoubles {} + tableSize);
        for (int g = 0; g < numChainGroups; ++g)
        {
            VoiceDoubles p = phase[g];
            const VoiceInts i0 = __builtin_convertvector (p, VoiceInts);
            const VoiceInts next = i0 + 1;
            const VoiceInts i1 = next == size ? VoiceInts {} : next;
            const VoiceDoubles frac = p - VELMORA_TO_DOUBLES (i0);
            VoiceDoubles w0, w1;
            readTable (table, i0, i1, w0, w1);
            const VoiceDoubles s = w0 + (w1 - w0) * frac;
            p += increment[g];
            // The phase wraps as the voice's does (see renderOneGroup): once at most when it moves
            // by at most half the table.
            VoiceDoubleMask over = p >= tableSize;
            p -= (VoiceDoubles) (over & end);
            if (! wrapsOnce)
            {
                over = p >= tableSize;
                while (anyLane (over))
                {
                    p -= (VoiceDoubles) (over & end);
                    over = p >= tableSize;
                }
            }
            xs[i][g] = __builtin_convertvector (polarity[g] * s, Voices);
            phase[g] = p;
        }
    }

    template <int numChainGroups>
    void finish (Voices (*)[numChainGroups]) noexcept {}

    void store (OscillatorLanes& lanes) const noexcept
    {
        for (int g = 0; g < numGroups; ++g)
            for (int voice = 0; voice < numLanes; ++voice)
                lanes.phase[0][(size_t) (g * numLanes + voice)] = phase[g][voice];
    }

    const int size;
    const float* const table;
    const int numGroups;
    int numSteps = 0;
    /** Whether every phase starts within the table and moves by at most half of it. */
    bool wrapsOnce = true;
    VoiceDoubles phase[maxLaneGroups] {}, increment[maxLaneGroups] {}, polarity[maxLaneGroups] {};
};

/** The oscillators of notes that play several oscillators, two channels or the bank: each note's
    oscillators one after the other, each read as the plain oscillator reads (from two frames and
    crossfaded while scanning), mixed into the note's channels by their gains. */
template <bool scanning>
struct MixFront
{
    /** Steps of a chunk (at most maxChunkSamples device samples). */
    static constexpr int chunkSteps = 64;

    explicit MixFront (const OscillatorLanes& lanes) noexcept
        : size (lanes.shared.tableSize), table (lanes.shared.table), unison (lanes.shared.unison),
          channels (lanes.shared.channels), numNoteGroups (lanes.numChainGroups() / lanes.shared.channels)
    {
        for (int q = 0; q < numNoteGroups; ++q)
            for (int voice = 0; voice < numLanes; ++voice)
            {
                const auto n = (size_t) (q * numLanes + voice);
                for (int j = 0; j < unison; ++j)
                {
                    phase[q][j][voice] = lanes.phase[(size_t) j][n];
                    increment[q][j][voice] = lanes.increment[(size_t) j][n];
                    for (int c = 0; c < channels; ++c)
                        gain[q][c][j][voice] = lanes.gain[(size_t) c][(size_t) j][n];
                }
                polarity[q][voice] = lanes.polarity[n];
                frameOffset[q][voice] = lanes.frameOffset[n];
                nextFrameOffset[q][voice] = lanes.nextFrameOffset[n];
                fade[q][voice] = lanes.fade[n];
            }
    }

    /** The steps of a chunk cover at most this many device samples (chunks start on one). */
    static constexpr int maxChunkSamples = 4;
    static_assert (chunkSteps <= maxChunkSamples * oversamplingFactor, "a chunk covers at most maxChunkSamples");

    template <int numChainGroups>
    void fill (Voices (*xs)[numChainGroups], int count) noexcept
    {
        const double tableSize = (double) size;
        const VoiceDoubleMask end = (VoiceDoubleMask) (VoiceDoubles {} + tableSize);
        const int firstSample = deviceSampleOf (step);
        const int numChunkSamples = count > 0 ? deviceSampleOf (step + count - 1) - firstSample + 1 : 0;
        for (int q = 0; q < numNoteGroups; ++q)
        {
            // While scanning, each device sample's frames and crossfade.
            VoiceInts offsetA[maxChunkSamples] {}, offsetB[maxChunkSamples] {};
            VoiceDoubles crossfade[maxChunkSamples] {};
            VoiceDoubleMask onFirstFrame[maxChunkSamples] {};
            if constexpr (scanning)
                for (int k = 0; k < numChunkSamples; ++k)
                {
                    const int s = firstSample + k;
                    for (int voice = 0; voice < numLanes; ++voice)
                    {
                        const bool used = frameOffset[q][voice] != nullptr;
                        offsetA[k][voice] = used ? frameOffset[q][voice][s] : 0;
                        offsetB[k][voice] = used ? nextFrameOffset[q][voice][s] : 0;
                        crossfade[k][voice] = used ? (double) fade[q][voice][s] : 0.0;
                    }
                    onFirstFrame[k] = crossfade[k] == 0.0;
                }

            const VoiceDoubles sign = polarity[q];
            // Oscillator by oscillator, each mixed into the channels' sums of every step (the
            // sums of a step in the oscillators' order).
            for (int j = 0; j < unison; ++j)
            {
                VoiceDoubles p = phase[q][j];
                const VoiceDoubles inc = increment[q][j];
                const Voices gain0 = gain[q][0][j], gain1 = gain[q][1][j];
                for (int i = 0; i < count; ++i)
                {
                    const int k = deviceSampleOf (step + i) - firstSample;
                    const VoiceInts i0 = __builtin_convertvector (p, VoiceInts);
                    const VoiceInts next = i0 + 1;
                    const VoiceInts i1 = next == size ? VoiceInts {} : next;
                    const VoiceDoubles frac = p - __builtin_convertvector (i0, VoiceDoubles);
                    VoiceDoubles w0, w1;
                    readTable (table, i0 + offsetA[k], i1 + offsetA[k], w0, w1);
                    VoiceDoubles s = w0 + (w1 - w0) * frac;
                    if constexpr (scanning)
                    {
                        VoiceDoubles v0, v1;
                        readTable (table, i0 + offsetB[k], i1 + offsetB[k], v0, v1);
                        const VoiceDoubles other = v0 + (v1 - v0) * frac;
                        // On the first frame exactly, its sample as it is (no crossfade by 0).
                        s = onFirstFrame[k] ? s : s + (other - s) * crossfade[k];
                    }
                    p += inc;
                    VoiceDoubleMask over = p >= tableSize;
                    while (anyLane (over))
                    {
                        p -= (VoiceDoubles) (over & end);
                        over = p >= tableSize;
                    }
                    const Voices o = __builtin_convertvector (sign * s, Voices);
                    Voices& left = xs[i][q * channels];
                    left = j == 0 ? gain0 * o : left + gain0 * o;
                    if (numChainGroups > 1 && channels == 2)
                    {
                        Voices& right = xs[i][(q * channels + 1) % numChainGroups];
                        right = j == 0 ? gain1 * o : right + gain1 * o;
                    }
                }
                phase[q][j] = p;
            }
        }
        step += count;
    }

    // The chunk in one unit.
    void begin (int count) noexcept { numSteps = count; }
    int units() const noexcept { return numSteps > 0 ? 1 : 0; }
    template <int numChainGroups>
    void work (Voices (*xs)[numChainGroups], int) noexcept { fill<numChainGroups> (xs, numSteps); }
    template <int numChainGroups>
    void finish (Voices (*)[numChainGroups]) noexcept {}

    void store (OscillatorLanes& lanes) const noexcept
    {
        for (int q = 0; q < numNoteGroups; ++q)
            for (int voice = 0; voice < numLanes; ++voice)
                for (int j = 0; j < unison; ++j)
                    lanes.phase[(size_t) j][(size_t) (q * numLanes + voice)] = phase[q][j][voice];
    }

    const int size;
    const float* const table;
    const int unison, channels, numNoteGroups;
    int step = 0, numSteps = 0;
    VoiceDoubles phase[maxLaneGroups][maxUnison] {}, increment[maxLaneGroups][maxUnison] {};
    Voices gain[maxLaneGroups][2][maxUnison] {};
    VoiceDoubles polarity[maxLaneGroups] {};
    const int* frameOffset[maxLaneGroups][numLanes] {};
    const int* nextFrameOffset[maxLaneGroups][numLanes] {};
    const float* fade[maxLaneGroups][numLanes] {};
};

// Notes of several oscillators (UNISON above one, in one or two channels, scanning or not) keep
// their phases in fixed point: 32 bits, of which the top 11 are the frame sample and the low 21
// its fraction, so a phase wraps round the frame by itself and the phase of any later step is the
// phase plus a multiple of the increment, exactly. Their table reads, interpolation, crossfade
// and mix are in floats. Each oscillator then runs laneWidth steps per vector, and each note's
// channel sums are formed step vector by step vector.
constexpr int phaseFractionBits = 21;
static_assert ((1ll << (32 - phaseFractionBits)) == frameSize, "the fixed-point phase wraps at the frame's end");
constexpr unsigned phaseFractionMask = (1u << phaseFractionBits) - 1u;
constexpr float phaseFractionScale = 1.0f / (float) (1u << phaseFractionBits);

/** A phase in frame samples (0 <= phase < frameSize) in fixed point, and back (exact). */
inline unsigned toFixedPhase (double phase) noexcept
{
    return (unsigned) (long long) (phase * (double) (1u << phaseFractionBits));
}
inline double fromFixedPhase (unsigned phase) noexcept
{
    return (double) phase * (1.0 / (double) (1u << phaseFractionBits));
}
/** An increment in frame samples per step in fixed point, to the nearest step of the grid. */
inline unsigned toFixedIncrement (double increment) noexcept
{
    return (unsigned) (long long) (increment * (double) (1u << phaseFractionBits) + 0.5);
}

typedef float StepFloats __attribute__ ((vector_size (sizeof (float) * laneWidth)));   // one oscillator, laneWidth steps
typedef int StepInts __attribute__ ((vector_size (sizeof (int) * laneWidth)));
typedef unsigned StepPhases __attribute__ ((vector_size (sizeof (unsigned) * laneWidth)));
constexpr int vectorsPerSample = oversamplingFactor / laneWidth;
static_assert (oversamplingFactor % laneWidth == 0, "a device sample's steps fill whole vectors");

inline StepFloats loadSteps (const float* from) noexcept
{
    StepFloats v;
    std::memcpy (&v, from, sizeof (v));
    return v;
}

/** frame[index[i]] for every lane. */
inline StepFloats readLanes (const float* frame, StepInts index) noexcept
{
#if defined(VELMORA_LANE_GATHER) && VELMORA_LANE_WIDTH == 8
    return VELMORA_LANE_GATHER (frame, index);
#elif defined(VELMORA_LANE_GATHER) && VELMORA_LANE_WIDTH == 16
    typedef int EightIndices __attribute__ ((vector_size (8 * sizeof (int))));
    typedef float EightFloats __attribute__ ((vector_size (8 * sizeof (float))));
    const EightFloats low = VELMORA_LANE_GATHER (frame, (EightIndices) __builtin_shufflevector (index, index, 0, 1, 2, 3, 4, 5, 6, 7));
    const EightFloats high = VELMORA_LANE_GATHER (frame, (EightIndices) __builtin_shufflevector (index, index, 8, 9, 10, 11, 12, 13, 14, 15));
    return __builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
#else
    StepFloats v;
    for (int i = 0; i < laneWidth; ++i)
        v[i] = frame[index[i]];
    return v;
#endif
}

/** The interpolated samples of a frame at the phases of one vector of steps: frame[i0] +
    (frame[i1] - frame[i0]) x fraction, i1 the sample after i0 (round the end), read sample by
    sample. */
inline StepFloats readSteps (const float* frame, StepInts i0, StepFloats fraction) noexcept
{
    const StepFloats w0 = readLanes (frame, i0);
    const StepFloats w1 = readLanes (frame, (i0 + 1) & (frameSize - 1));
    return w0 + (w1 - w0) * fraction;
}

/** The same for a frame crossfaded towards another: each of the two samples first crossfaded,
    a + (b - a) x crossfade, then interpolated. */
inline StepFloats readStepsCrossfaded (const float* first, const float* second, float crossfade, StepInts i0,
                                       StepFloats fraction) noexcept
{
    const StepInts i1 = (i0 + 1) & (frameSize - 1);
    const StepFloats fade = StepFloats {} + crossfade;
    const StepFloats a0 = readLanes (first, i0);
    const StepFloats a1 = readLanes (first, i1);
    const StepFloats w0 = a0 + (readLanes (second, i0) - a0) * fade;
    const StepFloats w1 = a1 + (readLanes (second, i1) - a1) * fade;
    return w0 + (w1 - w0) * fraction;
}

#ifdef VELMORA_LANE_PERMUTE
/** The same when every step's two samples lie within `windows` vectors of the frame from sample
    `base` on (offset: each step's first sample less base; inWindow[k]: whether it lies at or past
    window k): the frame is read in whole vectors and the samples picked out of them. */
template <int windows>
inline StepFloats readWindows (const float* frame, unsigned base, StepInts offset, const StepInts* inWindow,
                               StepFloats fraction) noexcept
{
    const float* from = frame + base;
    StepFloats w0 = VELMORA_LANE_PERMUTE (loadSteps (from), offset);
    StepFloats w1 = VELMORA_LANE_PERMUTE (loadSteps (from + 1), offset);
    for (int k = 1; k < windows; ++k)
    {
        w0 = inWindow[k] ? VELMORA_LANE_PERMUTE (loadSteps (from + k * laneWidth), offset) : w0;
        w1 = inWindow[k] ? VELMORA_LANE_PERMUTE (loadSteps (from + k * laneWidth + 1), offset) : w1;
    }
    return w0 + (w1 - w0) * fraction;
}

/** The same for a frame crossfaded towards another, as readStepsCrossfaded: the windows are
    crossfaded as whole vectors before the samples are picked out of them (half the picking). */
template <int windows>
inline StepFloats readWindowsCrossfaded (const float* first, const float* second, float crossfade, unsigned base,
                                         StepInts offset, const StepInts* inWindow, StepFloats fraction) noexcept
{
    const StepFloats fade = StepFloats {} + crossfade;
    const auto window = [first, second, base, fade] (int at) noexcept
    {
        const StepFloats a = loadSteps (first + base + at);
        return a + (loadSteps (second + base + at) - a) * fade;
    };
    StepFloats w0 = VELMORA_LANE_PERMUTE (window (0), offset);
    StepFloats w1 = VELMORA_LANE_PERMUTE (window (1), offset);
    for (int k = 1; k < windows; ++k)
    {
        w0 = inWindow[k] ? VELMORA_LANE_PERMUTE (window (k * laneWidth), offset) : w0;
        w1 = inWindow[k] ? VELMORA_LANE_PERMUTE (window (k * laneWidth + 1), offset) : w1;
    }
    return w0 + (w1 - w0) * fraction;
}
#endif

/** One oscillator's samples for one vector of steps from fixed-point phase p on (steps p + i x
    increment, `ramp` holding i x increment): from `first`, or while scanning from `first`
    crossfaded towards `second` by `crossfade` sample by sample before the interpolation (exactly
    `first` at 0). `windows` (1 .. 4, or 0 for sample by
    sample) bounds how many vectors of the frame the steps' samples span. */
template <bool scanning, int windows>
inline StepFloats oscillateSteps (const float* first, const float* second, float crossfade, unsigned p, StepPhases ramp,
                                  unsigned lastOffset) noexcept
{
#ifdef VELMORA_LANE_PERMUTE
    if constexpr (windows > 0)
    {
        // The steps do not wrap round the frame and their reads stay before its last sample.
        const unsigned base = p >> phaseFractionBits;
        if (p + lastOffset >= p && base + (unsigned) (windows * laneWidth) < (unsigned) frameSize)
        {
            // The steps' phases less base's whole samples: with no wrap, each step's sample less
            // base, and its fraction as the whole phase's.
            const StepPhases fromBase = (StepPhases {} + (p & phaseFractionMask)) + ramp;
            const StepInts offset = (StepInts) (fromBase >> phaseFractionBits);
            const StepFloats fraction = __builtin_convertvector ((StepInts) (fromBase & phaseFractionMask), StepFloats)
                                      * phaseFractionScale;
            StepInts inWindow[windows > 1 ? windows : 1];
            for (int k = 1; k < windows; ++k)
                inWindow[k] = offset > k * laneWidth - 1;
            if constexpr (scanning)
                if (crossfade != 0.0f)
                    return readWindowsCrossfaded<windows> (first, second, crossfade, base, offset, inWindow, fraction);
            return readWindows<windows> (first, base, offset, inWindow, fraction);
        }
    }
#else
    (void) lastOffset;
#endif
    const StepPhases phases = (StepPhases {} + p) + ramp;
    const StepInts i0 = (StepInts) (phases >> phaseFractionBits);
    const StepFloats fraction = __builtin_convertvector ((StepInts) (phases & phaseFractionMask), StepFloats) * phaseFractionScale;
    if constexpr (scanning)
        if (crossfade != 0.0f)
            return readStepsCrossfaded (first, second, crossfade, i0, fraction);
    return readSteps (first, i0, fraction);
}

/** The oscillators of notes that play several oscillators ("UNISON" above one), mixed into one
    or two channels, reading one frame or crossfading two while scanning: each oscillator is
    read laneWidth steps at a time and added into its note's channels in the oscillators' order. */
template <bool scanning>
struct UnisonFront
{
    static constexpr int chunkSteps = 128;

    explicit UnisonFront (const OscillatorLanes& lanes) noexcept
        : table (lanes.shared.table), unison (lanes.shared.unison), channels (lanes.shared.channels),
          numNotes (lanes.numNotes)
    {
        for (int n = 0; n < numNotes; ++n)
        {
            const auto note = (size_t) n;
            for (int j = 0; j < unison; ++j)
            {
                const unsigned inc = toFixedIncrement (lanes.increment[(size_t) j][note]);
                phase[n][j] = toFixedPhase (lanes.phase[(size_t) j][note]);
                increment[n][j] = inc;
                for (int i = 0; i < laneWidth; ++i)
                    ramp[n][j][i] = (unsigned) i * inc;
                // Vectors whose steps move by less than four vectors of samples read whole vectors.
                const unsigned long long span = (((unsigned long long) (laneWidth - 1) * inc) >> phaseFractionBits) + 1;
                windows[n][j] = span < 4ull * laneWidth ? (int) (span / laneWidth) + 1 : 0;
#ifndef VELMORA_LANE_PERMUTE
                windows[n][j] = 0;
#endif
                for (int c = 0; c < channels; ++c)
                    gain[n][c][j] = lanes.gain[(size_t) c][(size_t) j][note];
            }
            sign[n] = (float) lanes.polarity[note];
            frameOffset[n] = lanes.frameOffset[note];
            nextFrameOffset[n] = lanes.nextFrameOffset[note];
            fade[n] = lanes.fade[note];
            chain[n][0] = lanes.chainOf (n, 0);
            chain[n][1] = lanes.chainOf (n, channels - 1);
        }
    }

    // The chain groups' inputs of a chunk of `count` steps (whole device samples), in units called
    // one after the other: a unit is one note, all its oscillators over the whole chunk into its
    // channels.
    void begin (int count) noexcept
    {
        numSteps = count;
        numChunkSamples = count / oversamplingFactor;
    }
    int units() const noexcept { return numSteps > 0 ? numNotes : 0; }

    template <int numChainGroups>
    void work (Voices (*)[numChainGroups], int n) noexcept
    {
        float* const left = rows[chain[n][0]];
        float* const right = rows[chain[n][1]];
        // Oscillator by oscillator, each step vector's sums taking the oscillators in their order.
        mixOscillator<true> (n, 0, left, right);
        for (int j = 1; j < unison; ++j)
            mixOscillator<false> (n, j, left, right);
    }

    /** Oscillator j of note n over the chunk, set into the note's channel rows (the first) or
        added to them (the others): a build for each window count and channel count. */
    template <bool first>
    void mixOscillator (int n, int j, float* left, float* right) noexcept
    {
        const bool stereo = channels == 2;
        switch (windows[n][j])
        {
            case 1: stereo ? mix<1, true, first> (n, j, left, right) : mix<1, false, first> (n, j, left, right); break;
            case 2: stereo ? mix<2, true, first> (n, j, left, right) : mix<2, false, first> (n, j, left, right); break;
            case 3: stereo ? mix<3, true, first> (n, j, left, right) : mix<3, false, first> (n, j, left, right); break;
            case 4: stereo ? mix<4, true, first> (n, j, left, right) : mix<4, false, first> (n, j, left, right); break;
            default: stereo ? mix<0, true, first> (n, j, left, right) : mix<0, false, first> (n, j, left, right); break;
        }
    }

    /** The sign comes with the gains: times +-1 is exact either way. */
    template <int windowCount, bool stereo, bool first>
    void mix (int n, int j, float* left, float* right) noexcept
    {
        const unsigned inc = increment[n][j];
        const unsigned start = phase[n][j];
        const StepPhases stepRamp = ramp[n][j];
        const unsigned lastOffset = (unsigned) (laneWidth - 1) * inc;
        const float gainLeft = gain[n][0][j] * sign[n];
        const float gainRight = stereo ? gain[n][1][j] * sign[n] : 0.0f;
        const int* const offsets = frameOffset[n];
        const int* const nextOffsets = nextFrameOffset[n];
        const float* const fades = fade[n];
        const int firstSample = step / oversamplingFactor;
        for (int d = 0; d < numChunkSamples; ++d)
        {
            const float* from = table;
            const float* to = table;
            float crossfade = 0.0f;
            if constexpr (scanning)
            {
                if (offsets != nullptr)
                {
                    from = table + offsets[firstSample + d];
                    to = table + nextOffsets[firstSample + d];
                    crossfade = fades[firstSample + d];
                }
            }
            for (int v = 0; v < vectorsPerSample; ++v)
            {
                const int offset = d * oversamplingFactor + v * laneWidth;
                const unsigned p = start + (unsigned) offset * inc;
                const StepFloats s = oscillateSteps<scanning, windowCount> (from, to, crossfade, p, stepRamp, lastOffset);
                StepFloats sum = gainLeft * s;
                if constexpr (! first)
                    sum = loadSteps (left + offset) + sum;
                std::memcpy (left + offset, &sum, sizeof (StepFloats));
                if constexpr (stereo)
                {
                    StepFloats sumRight = gainRight * s;
                    if constexpr (! first)
                        sumRight = loadSteps (right + offset) + sumRight;
                    std::memcpy (right + offset, &sumRight, sizeof (StepFloats));
                }
            }
        }
    }

    /** Chain by chain to step by step, four steps at a time; the phases move on by the chunk. */
    template <int numChainGroups>
    void finish (Voices (*xs)[numChainGroups]) noexcept
    {
        for (int g = 0; g < numChainGroups; ++g)
            for (int i = 0; i < numSteps; i += 4)
            {
                Voices r[numLanes];
                for (int lane = 0; lane < numLanes; ++lane)
                    std::memcpy (&r[lane], rows[g * numLanes + lane] + i, sizeof (Voices));
                const Voices t0 = __builtin_shufflevector (r[0], r[1], 0, 4, 1, 5);
                const Voices t1 = __builtin_shufflevector (r[0], r[1], 2, 6, 3, 7);
                const Voices t2 = __builtin_shufflevector (r[2], r[3], 0, 4, 1, 5);
                const Voices t3 = __builtin_shufflevector (r[2], r[3], 2, 6, 3, 7);
                xs[i][g] = __builtin_shufflevector (t0, t2, 0, 1, 4, 5);
                xs[i + 1][g] = __builtin_shufflevector (t0, t2, 2, 3, 6, 7);
                xs[i + 2][g] = __builtin_shufflevector (t1, t3, 0, 1, 4, 5);
                xs[i + 3][g] = __builtin_shufflevector (t1, t3, 2, 3, 6, 7);
            }
        for (int n = 0; n < numNotes; ++n)
            for (int j = 0; j < unison; ++j)
                phase[n][j] += (unsigned) numSteps * increment[n][j];
        step += numSteps;
    }

    void store (OscillatorLanes& lanes) const noexcept
    {
        for (int n = 0; n < numNotes; ++n)
            for (int j = 0; j < unison; ++j)
                lanes.phase[(size_t) j][(size_t) n] = fromFixedPhase (phase[n][j]);
    }

    const float* const table;
    const int unison, channels, numNotes;
    int step = 0, numSteps = 0, numChunkSamples = 0;
    unsigned phase[OscillatorLanes::maxChains][maxUnison] {}, increment[OscillatorLanes::maxChains][maxUnison] {};
    StepPhases ramp[OscillatorLanes::maxChains][maxUnison] {};
    int windows[OscillatorLanes::maxChains][maxUnison] {};
    float gain[OscillatorLanes::maxChains][2][maxUnison] {};
    float sign[OscillatorLanes::maxChains] {};
    int chain[OscillatorLanes::maxChains][2] {};
    const int* frameOffset[OscillatorLanes::maxChains] {};
    const int* nextFrameOffset[OscillatorLanes::maxChains] {};
    const float* fade[OscillatorLanes::maxChains] {};
    /** Each chain's inputs of the chunk (chains of no note stay silent). */
    alignas (64) float rows[OscillatorLanes::maxChains][chunkSteps] {};
};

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
        renderChainGroups<MixFront<true>> (lanes);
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
