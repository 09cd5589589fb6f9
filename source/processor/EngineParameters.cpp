#include "processor/EngineParameters.h"

#include "engine/VelmoraConstants.h"

namespace velmora
{
namespace
{
    const std::atomic<float>* lookUp (juce::AudioProcessorValueTreeState& tree, const char* id)
    {
        const auto* value = tree.getRawParameterValue (id);
        // Every ID read here is registered by the parameter layout.
        jassert (value != nullptr);
        return value;
    }

    float read (const std::atomic<float>* value) noexcept
    {
        return value->load (std::memory_order_relaxed);
    }
} // namespace

EngineParameters::EngineParameters (juce::AudioProcessorValueTreeState& tree)
    : voice { lookUp (tree, ids::bendRange), lookUp (tree, ids::semi), lookUp (tree, ids::phaseInvert),
              lookUp (tree, ids::filterPower), lookUp (tree, ids::filterType), lookUp (tree, ids::filterRes),
              lookUp (tree, ids::filterEnvAmt), lookUp (tree, ids::filterFreq) },
      amp { lookUp (tree, ids::ampAttackCurveType), lookUp (tree, ids::ampAttackCurve), lookUp (tree, ids::ampAttack),
            lookUp (tree, ids::ampDecayCurveType), lookUp (tree, ids::ampDecayCurve), lookUp (tree, ids::ampDecay),
            lookUp (tree, ids::ampSustain),
            lookUp (tree, ids::ampReleaseCurveType), lookUp (tree, ids::ampReleaseCurve), lookUp (tree, ids::ampRelease) },
      filter { lookUp (tree, ids::filterAttackCurveType), lookUp (tree, ids::filterAttackCurve), lookUp (tree, ids::filterAttack),
               lookUp (tree, ids::filterDecayCurveType), lookUp (tree, ids::filterDecayCurve), lookUp (tree, ids::filterDecay),
               lookUp (tree, ids::filterSustain),
               lookUp (tree, ids::filterReleaseCurveType), lookUp (tree, ids::filterReleaseCurve), lookUp (tree, ids::filterRelease) },
      masterVolume (lookUp (tree, ids::masterVolume)),
      oscSelect (lookUp (tree, ids::oscSelect)),
      designerRates { lookUp (tree, designerRateIds[0]), lookUp (tree, designerRateIds[1]), lookUp (tree, designerRateIds[2]) }
{
}

CurvedAdsr::Settings EngineParameters::EnvelopeValues::read() const noexcept
{
    CurvedAdsr::Settings s;
    s.attackCurveType = (int) velmora::read (attackCurveType);
    s.attackCurve = velmora::read (attackCurve);
    s.attackTime = velmora::read (attack);
    s.decayCurveType = (int) velmora::read (decayCurveType);
    s.decayCurve = velmora::read (decayCurve);
    s.decayTime = velmora::read (decay);
    s.sustain = velmora::read (sustain);
    s.releaseCurveType = (int) velmora::read (releaseCurveType);
    s.releaseCurve = velmora::read (releaseCurve);
    s.releaseTime = velmora::read (release);
    return s;
}

VoiceBlockSettings EngineParameters::readBlockSettings() const noexcept
{
    VoiceBlockSettings settings;
    settings.amp = amp.read();
    settings.filter = filter.read();
    settings.outputLevelDb = read (masterVolume);
    return settings;
}

int EngineParameters::readOscSelect() const noexcept
{
    return (int) read (oscSelect);
}

float EngineParameters::readDesignerRate (int source) const noexcept
{
    return read (designerRates[(size_t) juce::jlimit (0, (int) designerRates.size() - 1, source)]);
}
} // namespace velmora
