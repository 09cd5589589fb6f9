// The oscillator kernel's front for notes of several oscillators (see OscillatorLanesKernel.inl).

#include <cstring>

namespace velmora
{
namespace
{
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
} // namespace
} // namespace velmora
