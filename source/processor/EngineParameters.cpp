/*
 * Looks up the address of each table parameter's raw value once, at construction, and then turns
 * those values into what the engine takes. The settings are gathered by separate loads through
 * read(), so a block read while parameters are changing can mix old and new fields.
 */
#include "processor/EngineParameters.h"

namespace velmora
{
EngineParameters::EngineParameters (juce::AudioProcessorValueTreeState& tree)
{
    for (const auto& spec : parameterTable)
    {
        values[(size_t) spec.param] = tree.getRawParameterValue (spec.id);
        // The parameter layout registers every parameter of the table.
        jassert (values[(size_t) spec.param] != nullptr);
    }

    // Made after the loop, since the table it is given holds null pointers until then.
    voice = VoiceParameters (values);
}

CurvedAdsr::Settings EngineParameters::readEnvelope (const EnvelopeParams& envelope) const noexcept
{
    CurvedAdsr::Settings s;
    s.attackCurveType = (int) read (envelope.attackCurveType);
    s.attackCurve = read (envelope.attackCurve);
    s.attackTime = read (envelope.attack);
    s.decayCurveType = (int) read (envelope.decayCurveType);
    s.decayCurve = read (envelope.decayCurve);
    s.decayTime = read (envelope.decay);
    s.sustain = read (envelope.sustain);
    s.releaseCurveType = (int) read (envelope.releaseCurveType);
    s.releaseCurve = read (envelope.releaseCurve);
    s.releaseTime = read (envelope.release);
    return s;
}

VoiceBlockSettings EngineParameters::readBlockSettings() const noexcept
{
    VoiceBlockSettings settings;
    settings.amp = readEnvelope (ampEnvelopeParams);
    settings.filter = readEnvelope (filterEnvelopeParams);
    settings.outputLevelDb = read (Param::masterVolume);
    return settings;
}

int EngineParameters::readVoiceLimit() const noexcept
{
    // Truncated first, then clamped: 0.9 becomes 0 and so gives 1 voice.
    return juce::jlimit (1, maxVoices, (int) read (Param::voices));
}

float EngineParameters::readDesignerRate (int source) const noexcept
{
    // An index out of range reads the nearest source: -1 the first, 7 the last.
    return read (designerRateParams[(size_t) juce::jlimit (0, (int) designerRateParams.size() - 1, source)]);
}
} // namespace velmora
