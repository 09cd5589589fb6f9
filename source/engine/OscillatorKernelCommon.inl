// The vectors, section layout and table reads every part of the oscillator kernel shares (see
// OscillatorLanesKernel.inl, which includes this file once per build).

#include <cstring>

#include "engine/OscillatorLanes.h"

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
} // namespace
} // namespace velmora
