/*
 * Turns each row of the parameter table into the JUCE parameter class its kind calls for and
 * gathers them in a layout. Decimal parameters get their range from decimalRange(), which uses
 * JUCE's own snapping unless the range's end lies off the step grid.
 */
#include "processor/ParameterLayout.h"

#include "parameters/ParameterTable.h"

namespace velmora
{
namespace
{
    /** A decimal range snapped to its step; a range whose end is off the step grid keeps the end
        reachable (values within half a step below it snap to it). */
    juce::NormalisableRange<float> decimalRange (const ParameterSpec& spec)
    {
        if (! spec.endOffGrid)
            return { spec.min, spec.max, spec.step, spec.skew };

        const float step = spec.step;
        // The two conversions are linear, so spec.skew has no effect on such a range.
        juce::NormalisableRange<float> range (
            spec.min, spec.max,
            [] (float start, float end, float proportion) { return start + proportion * (end - start); },
            [] (float start, float end, float value) { return (value - start) / (end - start); },
            [step] (float start, float end, float value)
            {
                // With start 0, end 1 and step 0.3 the grid stops at 0.9: 0.86 is past 0.85 and
                // gives 1, while 0.84 rounds to 0.9.
                if (value >= end - 0.5f * step)
                    return end;
                value = start + step * std::floor ((value - start) / step + 0.5f);
                return juce::jlimit (start, end, value);
            });
        // The constructor that takes functions leaves interval at 0. It is set for code that asks
        // the range for its step; the snapping itself is done by the function above.
        range.interval = step;
        return range;
    }

    std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterSpec& spec)
    {
        const juce::ParameterID id { spec.id, 0 };
        switch (spec.kind)
        {
            case ParameterKind::integer:
                return std::make_unique<juce::AudioParameterInt> (id, spec.name, (int) spec.min, (int) spec.max, (int) spec.defaultValue,
                                                                  juce::AudioParameterIntAttributes().withLabel (spec.unit));
            case ParameterKind::toggle:
                return std::make_unique<juce::AudioParameterBool> (id, spec.name, spec.defaultValue != 0.0f,
                                                                   juce::AudioParameterBoolAttributes().withLabel (spec.unit));
            case ParameterKind::choice:
            {
                juce::StringArray names;
                for (int i = 0; i < spec.choices.count; ++i)
                    names.add (spec.choices.names[i]);
                return std::make_unique<juce::AudioParameterChoice> (id, spec.name, names, (int) spec.defaultValue,
                                                                     juce::AudioParameterChoiceAttributes().withLabel (spec.unit));
            }
            case ParameterKind::decimal:
                // Leaves the switch for the return below, which also ends the function for a value
                // outside the listed kinds.
                break;
        }
        return std::make_unique<juce::AudioParameterFloat> (id, spec.name, decimalRange (spec), spec.defaultValue,
                                                            juce::AudioParameterFloatAttributes().withLabel (spec.unit));
    }
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The order of adding sets each parameter's index, which ParameterHistory expects to equal its
    // Param.
    for (const auto& spec : parameterTable)
        layout.add (createParameter (spec));
    return layout;
}
} // namespace velmora
