// The oscillator kernel's fronts for notes of one oscillator (see OscillatorLanesKernel.inl).

namespace velmora
{
namespace
{
// A front works out the inputs of the chain groups' first sections for renderChains
// (OscillatorLanesKernel.inl), chunk by chunk:
//
//   static constexpr int chunkSteps;       steps per chunk, a multiple of oversamplingFactor
//   explicit Front (const OscillatorLanes&) takes the notes' oscillators (phases, increments, ...)
//   void begin (int count);                a chunk of count <= chunkSteps steps starts (fewer at
//                                          the end of a call, 0 for the steps that only drain the
//                                          sections) ...
//   int units() const;                     ... and is worked out in this many units,
//   template <int G> void work (Voices (*xs)[G], int unit);   each called in order,
//   template <int G> void finish (Voices (*xs)[G]);           then this; after it xs[i][g] is
//                                          step i's input of chain group g, for i < count
//   void store (OscillatorLanes&) const;   writes the phases back at the end of the call.
//
// The units let a front that fills per-chain rows (UnisonFront) work note by note.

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

/** The oscillator of notes of one oscillator that scan the bank: read as the plain oscillator
    reads, from the two frames of each device sample crossfaded (exactly the first frame where
    the crossfade is 0), times its gain. Such notes have one channel, so a note group is a chain
    group. */
struct ScanFront
{
    static constexpr int chunkSteps = 64;
    /** The device samples a chunk covers at most (chunks start on one). */
    static constexpr int maxChunkSamples = chunkSteps / oversamplingFactor;

    explicit ScanFront (const OscillatorLanes& lanes) noexcept
        : size (lanes.shared.tableSize), table (lanes.shared.table), numGroups (lanes.numChainGroups())
    {
        for (int g = 0; g < numGroups; ++g)
            for (int voice = 0; voice < numLanes; ++voice)
            {
                const auto n = (size_t) (g * numLanes + voice);
                phase[g][voice] = lanes.phase[0][n];
                increment[g][voice] = lanes.increment[0][n];
                gain[g][voice] = lanes.gain[0][0][n];
                polarity[g][voice] = lanes.polarity[n];
                frameOffset[g][voice] = lanes.frameOffset[n];
                nextFrameOffset[g][voice] = lanes.nextFrameOffset[n];
                fade[g][voice] = lanes.fade[n];
            }
    }

    // The whole chunk in one unit.
    void begin (int count) noexcept { numSteps = count; }
    int units() const noexcept { return numSteps > 0 ? 1 : 0; }

    template <int numChainGroups>
    void work (Voices (*xs)[numChainGroups], int) noexcept
    {
        const double tableSize = (double) size;
        const VoiceDoubleMask end = (VoiceDoubleMask) (VoiceDoubles {} + tableSize);
        const int firstSample = deviceSampleOf (step);
        const int numChunkSamples = numSteps > 0 ? deviceSampleOf (step + numSteps - 1) - firstSample + 1 : 0;
        for (int g = 0; g < numChainGroups; ++g)
        {
            // Each device sample's frames and crossfade.
            VoiceInts offsetA[maxChunkSamples] {}, offsetB[maxChunkSamples] {};
            VoiceDoubles crossfade[maxChunkSamples] {};
            VoiceDoubleMask onFirstFrame[maxChunkSamples] {};
            for (int k = 0; k < numChunkSamples; ++k)
            {
                const int s = firstSample + k;
                for (int voice = 0; voice < numLanes; ++voice)
                {
                    const bool used = frameOffset[g][voice] != nullptr;
                    offsetA[k][voice] = used ? frameOffset[g][voice][s] : 0;
                    offsetB[k][voice] = used ? nextFrameOffset[g][voice][s] : 0;
                    crossfade[k][voice] = used ? (double) fade[g][voice][s] : 0.0;
                }
                onFirstFrame[k] = crossfade[k] == 0.0;
            }

            VoiceDoubles p = phase[g];
            const VoiceDoubles inc = increment[g];
            for (int i = 0; i < numSteps; ++i)
            {
                const int k = deviceSampleOf (step + i) - firstSample;
                const VoiceInts i0 = __builtin_convertvector (p, VoiceInts);
                const VoiceInts next = i0 + 1;
                const VoiceInts i1 = next == size ? VoiceInts {} : next;
                const VoiceDoubles frac = p - __builtin_convertvector (i0, VoiceDoubles);
                VoiceDoubles w0, w1;
                readTable (table, i0 + offsetA[k], i1 + offsetA[k], w0, w1);
                VoiceDoubles v0, v1;
                readTable (table, i0 + offsetB[k], i1 + offsetB[k], v0, v1);
                const VoiceDoubles s = w0 + (w1 - w0) * frac;
                const VoiceDoubles other = v0 + (v1 - v0) * frac;
                p += inc;
                VoiceDoubleMask over = p >= tableSize;
                while (anyLane (over))
                {
                    p -= (VoiceDoubles) (over & end);
                    over = p >= tableSize;
                }
                const VoiceDoubles mixed = onFirstFrame[k] ? s : s + (other - s) * crossfade[k];
                xs[i][g] = gain[g] * __builtin_convertvector (polarity[g] * mixed, Voices);
            }
            phase[g] = p;
        }
        step += numSteps;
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
    int step = 0, numSteps = 0;
    VoiceDoubles phase[maxLaneGroups] {}, increment[maxLaneGroups] {}, polarity[maxLaneGroups] {};
    Voices gain[maxLaneGroups] {};
    const int* frameOffset[maxLaneGroups][numLanes] {};
    const int* nextFrameOffset[maxLaneGroups][numLanes] {};
    const float* fade[maxLaneGroups][numLanes] {};
};
} // namespace
} // namespace velmora
