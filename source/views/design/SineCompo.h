#pragma once

#include "views/design/DesignerCompo.h"

namespace velmora
{
/** The Sine phase designer view: one sine sweep whose frequency follows the pitch curve
    ("MSEG_SinePhasePitch") times the "Chirp Ratio" knob (SINE_START_HZ, 60 pixels of drag for its
    range) and whose amplitude follows the amplitude curve ("MSEG_SinePhaseAmp"). Its two curve
    editors share the curve area; the "P I T C H" / "A M P" buttons choose the one shown (and the
    only one the mouse reaches) through SINE_MSEG_VIEW. */
class SineCompo : public DesignerCompo
{
public:
    /** curveView: SINE_MSEG_VIEW, which editor is shown (0 pitch, 1 amplitude). */
    SineCompo (DesignerPanelModel model, juce::RangedAudioParameter& curveView);
    ~SineCompo() override;

    juce::TextButton& getPitchButton() noexcept { return pitchButton; }
    juce::TextButton& getAmpButton() noexcept { return ampButton; }

    /** Shows the editor SINE_MSEG_VIEW names (0 pitch, 1 amplitude) and marks its button. */
    void showCurveEditorFromParameter();

    void resized() override;

    /** The radio group of the two buttons. */
    static constexpr int curveButtonGroup = 3;

private:
    void chooseCurveEditor (int view);

    juce::RangedAudioParameter& curveViewParameter;
    juce::TextButton pitchButton { "P I T C H" };
    juce::TextButton ampButton { "A M P" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SineCompo)
};
} // namespace velmora
