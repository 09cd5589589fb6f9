/*
 * Lays out one envelope as a row: a title, four knobs and three curve selectors. The constructor
 * binds the controls to their parameters, parameterControls hands the same pairs to a caller, and
 * resized places them from left to right. Sustain has no curve.
 */
#include "views/voice/AdsrComponent.h"

#include "ui/Palette.h"

namespace velmora
{
AdsrComponent::AdsrComponent (const EnvelopeParams& envelope, juce::RangedAudioParameter& attackCurveType,
                              juce::RangedAudioParameter& decayCurveType, juce::RangedAudioParameter& releaseCurveType)
    : params (envelope),
      attackKnob (envelope.attack),
      decayKnob (envelope.decay),
      sustainKnob (envelope.sustain),
      releaseKnob (envelope.release),
      attackCurve (1, attackCurveType),
      decayCurve (-1, decayCurveType),
      releaseCurve (-1, releaseCurveType)
{
    addAndMakeVisible (title);
    for (auto* knob : { &attackKnob, &decayKnob, &sustainKnob, &releaseKnob })
        addAndMakeVisible (knob);
    for (auto* curve : { &attackCurve, &decayCurve, &releaseCurve })
        addAndMakeVisible (curve);

    title.setJustificationType (juce::Justification::centred);
    title.setFont (juce::Font (20.0f));
    title.setColour (juce::Label::textColourId, juce::Colour (palette::text));
}

ParameterControls AdsrComponent::parameterControls()
{
    // Knobs are listed by their inner knob member, curves by the component itself.
    return { { params.attack, &attackKnob.knob },        { params.decay, &decayKnob.knob },
             { params.sustain, &sustainKnob.knob },      { params.release, &releaseKnob.knob },
             { params.attackCurve, &attackCurve },       { params.decayCurve, &decayCurve },
             { params.releaseCurve, &releaseCurve } };
}

void AdsrComponent::resized()
{
    const int midY = getHeight() / 2;

    // Each knob starts 40 pixels after the previous one ends, so their 105-pixel boxes overlap
    // by the caption margins while the 45-pixel knobs stay apart.
    title.setSize (180, 30);
    // The title spans -20 to 160, and its right edge becomes the centre of the attack knob. Each
    // later position builds on the one before, so the order of these calls matters.
    title.setCentrePosition (70, midY);
    attackKnob.setCentrePosition (title.getRight(), midY);
    // The 40 pixels run from one box's right edge to the next box's centre: with 105-pixel boxes,
    // attack ends at 213 and decay is centred at 253.
    decayKnob.setCentrePosition (attackKnob.getRight() + 40, midY);
    sustainKnob.setCentrePosition (decayKnob.getRight() + 40, midY);
    releaseKnob.setCentrePosition (sustainKnob.getRight() + 40, midY);

    // Read from the knobs' final positions, so this comes last. Attack's curve is centred at 213 -
    // 15 = 198, slightly above the middle line.
    attackCurve.setCentrePosition (attackKnob.getRight() - 15, midY - 10);
    decayCurve.setCentrePosition (decayKnob.getRight() - 15, midY - 10);
    releaseCurve.setCentrePosition (releaseKnob.getRight() - 15, midY - 10);
}
} // namespace velmora
