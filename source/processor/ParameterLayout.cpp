#include "processor/ParameterLayout.h"

#include "engine/VelmoraConstants.h"

namespace velmora
{
namespace
{
    using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

    void addInt (Layout& layout, const char* id, const char* name, int min, int max, int def)
    {
        layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { id, 0 }, name, min, max, def));
    }

    void addFloat (Layout& layout, const char* id, const char* name,
                   float start, float end, float step, float skew, float def)
    {
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 0 }, name,
                                                                 juce::NormalisableRange<float> (start, end, step, skew), def));
    }

    void addBool (Layout& layout, const char* id, const char* name, bool def)
    {
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 0 }, name, def));
    }

    void addEnvelope (Layout& layout, bool amp)
    {
        // Times and their curve settings share one shape for both envelopes; only the names
        // and the sustain range/default differ.
        const float timeMin = 0.0001f, timeStep = 0.00001f, timeSkew = 0.5f;
        if (amp)
        {
            addInt (layout, ids::oscView, names::oscView, 0, 3, 0);
            addInt (layout, ids::oscSelect, names::oscSelect, 0, 3, 0);
            addFloat (layout, ids::ampAttack, names::ampAttack, timeMin, 1.0f, timeStep, timeSkew, 0.0001f);
            addFloat (layout, ids::ampDecay, names::ampDecay, timeMin, 1.0f, timeStep, timeSkew, 0.1f);
            addFloat (layout, ids::ampSustain, names::ampSustain, 0.0f, 1.0f, timeStep, 1.0f, 1.0f);
            addFloat (layout, ids::ampRelease, names::ampRelease, timeMin, 1.0f, timeStep, timeSkew, 0.0001f);
            addFloat (layout, ids::ampAttackCurve, names::ampAttackCurve, -1.0f, 1.0f, 0.0001f, 1.0f, 0.0f);
            addFloat (layout, ids::ampDecayCurve, names::ampDecayCurve, -1.0f, 1.0f, 0.0001f, 1.0f, 0.0f);
            addFloat (layout, ids::ampReleaseCurve, names::ampReleaseCurve, -1.0f, 1.0f, 0.0001f, 1.0f, 0.0f);
            addInt (layout, ids::ampAttackCurveType, names::ampAttackCurveType, 1, 2, 1);
            addInt (layout, ids::ampDecayCurveType, names::ampDecayCurveType, 1, 2, 1);
            addInt (layout, ids::ampReleaseCurveType, names::ampReleaseCurveType, 1, 2, 1);
        }
        else
        {
            addFloat (layout, ids::filterAttack, names::filterAttack, timeMin, 1.0f, timeStep, timeSkew, 0.0001f);
            addFloat (layout, ids::filterDecay, names::filterDecay, timeMin, 1.0f, timeStep, timeSkew, 0.1f);
            addFloat (layout, ids::filterSustain, names::filterSustain, 0.0001f, 1.0f, timeStep, 1.0f, 0.0001f);
            addFloat (layout, ids::filterRelease, names::filterRelease, timeMin, 1.0f, timeStep, timeSkew, 0.4f);
            addFloat (layout, ids::filterAttackCurve, names::filterAttackCurve, -1.0f, 1.0f, 0.0001f, 1.0f, 0.0f);
            addFloat (layout, ids::filterDecayCurve, names::filterDecayCurve, -1.0f, 1.0f, 0.0001f, 1.0f, 0.0f);
            addFloat (layout, ids::filterReleaseCurve, names::filterReleaseCurve, -1.0f, 1.0f, 0.0001f, 1.0f, 0.0f);
            addInt (layout, ids::filterAttackCurveType, names::filterAttackCurveType, 1, 2, 1);
            addInt (layout, ids::filterDecayCurveType, names::filterDecayCurveType, 1, 2, 1);
            addInt (layout, ids::filterReleaseCurveType, names::filterReleaseCurveType, 1, 2, 1);
        }
    }
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;
    addEnvelope (layout, true);
    addEnvelope (layout, false);

    juce::StringArray filterTypes;
    for (auto* name : filterTypeNames)
        filterTypes.add (name);
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ids::filterType, 0 },
                                                              names::filterType, filterTypes, 0));
    addBool (layout, ids::filterPower, names::filterPower, false);
    // The cutoff starts fully open at the range end, 22 000 Hz. The end is not on the 0.1 grid
    // that starts at 20 Hz, so plain snapping would pull it down to 21 950 Hz; keep it reachable.
    {
        juce::NormalisableRange<float> range (
            filterFreqMin, filterFreqMax,
            [] (float start, float end, float proportion) { return start + proportion * (end - start); },
            [] (float start, float end, float value) { return (value - start) / (end - start); },
            [] (float start, float end, float value)
            {
                if (value >= end - 0.05f)
                    return end;
                value = start + 0.1f * std::floor ((value - start) / 0.1f + 0.5f);
                return juce::jlimit (start, end, value);
            });
        range.interval = 0.1f;
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ids::filterFreq, 0 },
                                                                 names::filterFreq, range, filterFreqMax));
    }
    addFloat (layout, ids::filterRes, names::filterRes, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f);
    addFloat (layout, ids::filterEnvAmt, names::filterEnvAmt, -1.0f, 1.0f, 0.0f, 1.0f, 0.0f);
    addFloat (layout, ids::arcPhaseHz, names::arcPhaseHz, 1.0f, 64.0f, 0.1f, 1.0f, 1.0f);
    addFloat (layout, ids::chirpPhaseHz, names::chirpPhaseHz, 1.0f, 512.0f, 0.1f, 1.0f, 1.0f);
    addFloat (layout, ids::sineStartHz, names::sineStartHz, 1.0f, 512.0f, 0.1f, 1.0f, 1.0f);
    addInt (layout, ids::sineMsegView, names::sineMsegView, 0, 1, 0);
    addInt (layout, ids::vtResize, names::vtResize, 1, 64, 1);
    addInt (layout, ids::semi, names::semi, -24, 24, 0);
    addInt (layout, ids::bendRange, names::bendRange, 0, 24, 0);
    addBool (layout, ids::phaseInvert, names::phaseInvert, false);
    addFloat (layout, ids::masterVolume, names::masterVolume, -60.0f, 6.0f, 0.01f, 1.0f, 0.0f);
    return layout;
}
} // namespace velmora
