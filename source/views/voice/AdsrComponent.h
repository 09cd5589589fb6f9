#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "parameters/ParameterTable.h"
#include "ui/CurveSlider.h"
#include "ui/ParameterControl.h"
#include "ui/SliderWithLabel.h"

namespace velmora
{
/** One curved ADSR envelope row: a title, four knobs "A", "D", "S", "R" and the curve squares
    of the attack, decay and release stages. It only builds and places its controls; captions and
    read-outs come from the envelope's parameter rows.

    Usage: construct with the envelope's parameters and its stages' curve-type parameters
    (…_ATTACK_CURVE_TYPE, …_DECAY_CURVE_TYPE, …_RELEASE_CURVE_TYPE), which the curve squares bind
    themselves. The editor sets `title`'s text and binds parameterControls(). Give it a
    70-pixel-high row. */
class AdsrComponent : public juce::Component
{
public:
    AdsrComponent (const EnvelopeParams& params, juce::RangedAudioParameter& attackCurveType,
                   juce::RangedAudioParameter& decayCurveType, juce::RangedAudioParameter& releaseCurveType);

    /** The knobs and curve squares with their parameters, in the order they are bound. */
    ParameterControls parameterControls();

    void paint (juce::Graphics&) override {}
    void resized() override;

    const EnvelopeParams params;
    SliderWithLabel attackKnob, decayKnob, sustainKnob, releaseKnob;
    CurveSlider attackCurve, decayCurve, releaseCurve;
    juce::Label title;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdsrComponent)
};
} // namespace velmora
