#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/CurveSlider.h"
#include "ui/SliderWithLabel.h"

namespace velmora
{
/** One curved ADSR envelope row: a title, four knobs "A", "D", "S", "R" and the curve squares
    of the attack, decay and release stages. It only builds and places its controls.

    Usage: construct with the stages' curve-type parameters (…_ATTACK_CURVE_TYPE,
    …_DECAY_CURVE_TYPE, …_RELEASE_CURVE_TYPE), which the curve squares bind themselves. The
    editor sets `title`'s text and binds with slider attachments: attackKnob.knob, decayKnob.knob,
    sustainKnob.knob, releaseKnob.knob to …_ATTACK/_DECAY/_SUSTAIN/_RELEASE, and attackCurve,
    decayCurve, releaseCurve to …_ATTACK_CURVE/_DECAY_CURVE/_RELEASE_CURVE, then calls
    updatePreview() on the three curves. Give it a 70-pixel-high row. */
class AdsrComponent : public juce::Component
{
public:
    AdsrComponent (juce::RangedAudioParameter& attackCurveType, juce::RangedAudioParameter& decayCurveType,
                   juce::RangedAudioParameter& releaseCurveType);

    void paint (juce::Graphics&) override {}
    void resized() override;

    SliderWithLabel attackKnob { "A" }, decayKnob { "D" }, sustainKnob { "S" }, releaseKnob { "R" };
    CurveSlider attackCurve, decayCurve, releaseCurve;
    juce::Label title;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdsrComponent)
};
} // namespace velmora
