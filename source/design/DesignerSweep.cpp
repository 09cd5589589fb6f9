#include "design/DesignerSweep.h"

#include "parameters/ParameterTable.h"

#include <array>

namespace velmora
{
namespace
{
/** The rate knob of each designer, by source. */
constexpr std::array<Param, DesignerSet::numDesigners> rateParameters { Param::arcPhaseHz, Param::chirpPhaseHz, Param::sineStartHz };

int clampSource (int source) noexcept { return juce::jlimit (0, DesignerSet::numDesigners - 1, source); }

/** The knob's range as its parameter has it: stepped and skewed (none of the rate rows has its end
    off the step grid). */
juce::NormalisableRange<float> rateRange (int source)
{
    const auto& spec = specOf (rateParameters[(size_t) clampSource (source)]);
    return { spec.min, spec.max, spec.step, spec.skew };
}

/** The parameter's own conversions (a ranged parameter snaps on both ways). */
float toNormalised (const juce::NormalisableRange<float>& range, float value)
{
    return range.convertTo0to1 (range.snapToLegalValue (value));
}

float fromNormalised (const juce::NormalisableRange<float>& range, float proportion)
{
    return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, proportion)));
}

/** What the parameter holds after being set to `value`: normalised, then back. */
float heldValue (const juce::NormalisableRange<float>& range, float value)
{
    if (! std::isfinite (value))
        value = range.start;
    return fromNormalised (range, toNormalised (range, value));
}

float rateOfFrame (const juce::NormalisableRange<float>& range, float startRate, float endRate, int frame, int numFrames)
{
    const float start = heldValue (range, startRate);
    const float end = heldValue (range, endRate);
    if (frame <= 0 || numFrames < 2)
        return start;
    if (frame >= numFrames - 1)
        return end;
    const float from = toNormalised (range, start);
    const float to = toNormalised (range, end);
    const float t = (float) frame / (float) (numFrames - 1);
    return heldValue (range, fromNormalised (range, from + t * (to - from)));
}
} // namespace

float sweepRate (float startRate, float endRate, int frame, int numFrames, int source)
{
    return rateOfFrame (rateRange (source), startRate, endRate, frame, numFrames);
}

float defaultSweepEnd (float current, int source)
{
    const auto range = rateRange (source);
    return heldValue (range, juce::jlimit (range.start, range.end, 2.0f * current));
}

std::vector<WaveFrame> sweepDesigner (const DesignerSet& designers, int source, float startRate, float endRate,
                                      int numFrames)
{
    source = clampSource (source);
    numFrames = juce::jlimit (minSweepFrames, maxSweepFrames, numFrames);
    const auto range = rateRange (source);

    // Scratch designers with the live one's published values: the live designers (their spectra,
    // their output and the voices reading it) stay untouched.
    const juce::CriticalSection scratchLock;
    DesignerSet scratch (scratchLock);
    const auto& live = designers.get (source);
    auto& designer = scratch.get (source);
    for (int curve = 0; curve < live.getNumCurves(); ++curve)
        designer.getCurve (curve).values = live.getCurve (curve).values;

    std::vector<WaveFrame> frames;
    frames.reserve ((size_t) numFrames);
    for (int i = 0; i < numFrames; ++i)
    {
        designer.recalculate (rateOfFrame (range, startRate, endRate, i, numFrames));
        frames.push_back (designer.getOutput());
    }
    return frames;
}
} // namespace velmora
