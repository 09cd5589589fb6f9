/*
 * Computes one note's modulation values at successive stream positions. start sets the note's
 * fixed values and evaluates once; each update moves the last targets into from and evaluates
 * again, which gives ramp its two ends. An evaluation fills the sources first, then sums the
 * routes that read them, then derives the LFO rates from those sums. A change of LFO rate is
 * therefore heard in the phase only from the next evaluation on.
 */
#include "engine/VoiceModulation.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
/** A cycle's random value for one LFO of one note: the same note, LFO and cycle give the same. */
float cycleRandom (std::uint32_t noteSeed, int lfo, std::int64_t cycle) noexcept
{
    // Nothing is stored between cycles, so the value of a coming cycle can be asked for early: the
    // second value of cycle 5 is the first of cycle 6. The products wrap in 32 bits, which is well
    // defined for unsigned values.
    return ModRandom::seeded ((noteSeed * 0x9e3779b1u) ^ ((std::uint32_t) lfo << 28) ^ ((std::uint32_t) cycle * 0x85ebca6bu)).next();
}
} // namespace

void VoiceModulation::start (const ModulationContext& context, std::uint32_t noteSeed, float noteVelocity, int noteNumber,
                             const LiveSources& live) noexcept
{
    seed = noteSeed;
    velocity = std::clamp (noteVelocity, 0.0f, 1.0f);
    // Note 60 gives 0, note 120 gives 1 and note 0 gives -1; note 127 gives about 1.12, as only
    // the destination sums are limited.
    key = (float) (noteNumber - 60) / 60.0f;
    auto generator = ModRandom::seeded (noteSeed ^ 0x5bd1e995u);
    random = generator.next();
    // A negative value means no polyphonic pressure has arrived; it also clears what the previous
    // note left.
    polyPressure = -1.0f;
    // With both positions equal, the first evaluation finds no samples to run and leaves the LFOs
    // at their start phases.
    startPosition = lastPosition = context.getPosition();
    for (int n = 0; n < numLfos; ++n)
    {
        auto& lfo = lfos[(size_t) n];
        lfo.phase = (double) std::clamp (context.getParameters().read (lfoParams[(size_t) n].phase), 0.0f, 1.0f);
        lfo.progress = 0.0;
        lfo.rate = std::clamp (context.baseLfoRate (n), ModulationContext::minLfoRate, ModulationContext::maxLfoRate);
    }
    evaluate (context, live);
    // Equal ends make the ramp flat until the first update.
    from = to;
}

void VoiceModulation::update (const ModulationContext& context, const LiveSources& live) noexcept
{
    // Must come before evaluate, which overwrites to.
    from = to;
    evaluate (context, live);
}

float VoiceModulation::lfoValue (const ModulationContext& context, int n, double noteSeconds) noexcept
{
    const auto& p = lfoParams[(size_t) n];
    const auto& parameters = context.getParameters();
    const double delay = (double) std::clamp (parameters.read (p.delay), 0.0f, specOf (p.delay).max);
    const double fade = (double) std::clamp (parameters.read (p.fade), 0.0f, specOf (p.fade).max);
    // With a delay of 0.5 s and a fade of 2 s, the depth at 1.5 s is (1.5 - 0.5) / 2 = 0.5. A fade
    // of 0 goes straight to full depth and avoids the division.
    const double depth = noteSeconds < delay ? 0.0 : fade > 0.0 ? std::min (1.0, (noteSeconds - delay) / fade) : 1.0;

    const auto mode = (LfoMode) std::clamp ((int) parameters.read (p.mode), 0, (int) LfoMode::count - 1);
    if (mode == LfoMode::free)
    {
        // The phase comes from the context, so the note's own phase and progress stand still in
        // this mode.
        phases[(size_t) n] = (float) context.freeLfoPhase (n);
        return (float) depth * context.freeLfoValue (n);
    }

    // The phase runs once the delay is over, at the rate of the last evaluation.
    auto& lfo = lfos[(size_t) n];
    const double sampleRate = context.getSampleRate();
    const double runFrom = (double) startPosition + delay * sampleRate;
    // Counts only the samples after the delay. If the delay ends at sample 480 and evaluations
    // fall at 448 and 512, the LFO runs 512 - 480 = 32 samples, not 64.
    const double runSamples = (double) context.getPosition() - std::max ((double) lastPosition, runFrom);
    if (runSamples > 0.0)
    {
        const double cycles = lfo.rate * runSamples / sampleRate;
        // Kept apart from phase, which includes the start offset, so that a one-shot runs one
        // whole cycle wherever it starts.
        lfo.progress += cycles;
        lfo.phase += cycles;
    }

    const double start = (double) std::clamp (parameters.read (p.phase), 0.0f, 1.0f);
    double phase = lfo.phase;
    // A start of 0.25 holds at 1.25, which is 0.25 within the cycle. A start of 0 holds at exactly
    // 1.0, which floor would place at the beginning of cycle 1; the branch below turns that into
    // position 1.0 of cycle 0.
    if (mode == LfoMode::oneShot && lfo.progress >= 1.0)
        phase = start + 1.0; // held at the cycle's end
    const double cycle = std::floor (phase);
    double inCycle = phase - cycle;
    std::int64_t cycleIndex = (std::int64_t) cycle;
    if (inCycle == 0.0 && mode == LfoMode::oneShot && lfo.progress >= 1.0)
    {
        inCycle = 1.0; // the end of the cycle, not the start of the next
        --cycleIndex;
    }

    phases[(size_t) n] = (float) inCycle;
    const auto shape = (LfoShape) std::clamp ((int) parameters.read (p.shape), 0, (int) LfoShape::count - 1);
    LfoRandomPair pair;
    if (shape == LfoShape::sampleAndHold || shape == LfoShape::smoothRandom)
        pair = { cycleRandom (seed, n, cycleIndex), cycleRandom (seed, n, cycleIndex + 1) };
    return (float) depth * lfoShapeValue (shape, inCycle, pair, context.getCurve (n));
}

void VoiceModulation::evaluate (const ModulationContext& context, const LiveSources& live) noexcept
{
    const double noteSeconds = (double) (context.getPosition() - startPosition) / context.getSampleRate();

    sources[(size_t) ModSource::none] = 0.0f;
    for (int n = 0; n < numLfos; ++n)
        sources[(size_t) ModSource::lfo1 + (size_t) n] = lfoValue (context, n, noteSeconds);
    sources[(size_t) ModSource::ampEnvelope] = live.ampEnvelope;
    sources[(size_t) ModSource::filterEnvelope] = live.filterEnvelope;
    sources[(size_t) ModSource::velocity] = velocity;
    sources[(size_t) ModSource::key] = key;
    sources[(size_t) ModSource::modWheel] = context.getModWheel();
    // A pressure of exactly 0 counts as received and still overrides channel pressure.
    sources[(size_t) ModSource::aftertouch] = polyPressure >= 0.0f ? polyPressure : context.getChannelPressure();
    sources[(size_t) ModSource::pitchBend] = live.pitchBend;
    sources[(size_t) ModSource::random] = random;
    for (int m = 0; m < numMacros; ++m)
        sources[(size_t) ModSource::macro1 + (size_t) m] = context.getMacro (m);
    // Moved on only after the LFOs have measured their run from the old value.
    lastPosition = context.getPosition();

    to.fill (0.0f);
    routed.fill (false);
    for (const auto& r : context.getRoutes())
    {
        if (! r.isLive())
            continue;
        // The none source holds 0 and would mute the route, so it is replaced by a factor of 1. An
        // amount of 0.5, a source of 0.8 and a via of 0.5 add 0.2.
        const float via = r.via == ModSource::none ? 1.0f : sources[(size_t) r.via];
        to[(size_t) r.destination] += r.amount * sources[(size_t) r.source] * via;
        routed[(size_t) r.destination] = true;
    }
    // Limited after the last route, so the order of routes does not matter: 0.8 + 0.7 - 0.6 gives
    // 0.9, where limiting on the way would give 0.4.
    for (auto& sum : to)
        sum = std::clamp (sum, -1.0f, 1.0f);

    // The rates the LFOs run at until the next evaluation.
    for (int n = 0; n < numLfos; ++n)
    {
        const float m = to[(size_t) ModDestination::lfo1Rate + (size_t) n];
        lfos[(size_t) n].rate = std::clamp (context.baseLfoRate (n) * lfoRateFactor (m), ModulationContext::minLfoRate,
                                            ModulationContext::maxLfoRate);
    }
}
} // namespace velmora
