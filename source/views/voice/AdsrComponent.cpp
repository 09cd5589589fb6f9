#include "views/voice/AdsrComponent.h"

#include "ui/Palette.h"
#include "processor/PluginProcessor.h"

namespace velmora
{
AdsrComponent::AdsrComponent (VelmoraAudioProcessor& processor, const juce::String& attackCurveTypeId,
                              const juce::String& decayCurveTypeId, const juce::String& releaseCurveTypeId)
    : AdsrComponent (processor, processor.apvts, attackCurveTypeId, decayCurveTypeId, releaseCurveTypeId)
{
}

AdsrComponent::AdsrComponent (VelmoraAudioProcessor&, juce::AudioProcessorValueTreeState& apvts,
                              const juce::String& attackCurveTypeId, const juce::String& decayCurveTypeId,
                              const juce::String& releaseCurveTypeId)
    : attackCurve (1, apvts, attackCurveTypeId),
      decayCurve (-1, apvts, decayCurveTypeId),
      releaseCurve (-1, apvts, releaseCurveTypeId)
{
    addAndMakeVisible (title);
    for (auto* knob : { &attackKnob, &decayKnob, &sustainKnob, &releaseKnob })
        addAndMakeVisible (knob);
    for (auto* curve : { &attackCurve, &decayCurve, &releaseCurve })
        addAndMakeVisible (curve);

    attackKnob.knob.display.mode = ValueDispUtil::time;
    decayKnob.knob.display.mode = ValueDispUtil::time;
    sustainKnob.knob.display.mode = ValueDispUtil::percent;
    releaseKnob.knob.display.mode = ValueDispUtil::time;

    title.setJustificationType (juce::Justification::centred);
    title.setFont (juce::Font (20.0f));
    title.setColour (juce::Label::textColourId, juce::Colour (palette::text));
}

void AdsrComponent::resized()
{
    const int midY = getHeight() / 2;

    // Each knob starts 40 pixels after the previous one ends, so their 105-pixel boxes overlap
    // by the caption margins while the 45-pixel knobs stay apart.
    title.setSize (180, 30);
    title.setCentrePosition (70, midY);
    attackKnob.setCentrePosition (title.getRight(), midY);
    decayKnob.setCentrePosition (attackKnob.getRight() + 40, midY);
    sustainKnob.setCentrePosition (decayKnob.getRight() + 40, midY);
    releaseKnob.setCentrePosition (sustainKnob.getRight() + 40, midY);

    attackCurve.setCentrePosition (attackKnob.getRight() - 15, midY - 10);
    decayCurve.setCentrePosition (decayKnob.getRight() - 15, midY - 10);
    releaseCurve.setCentrePosition (releaseKnob.getRight() - 15, midY - 10);
}
} // namespace velmora
