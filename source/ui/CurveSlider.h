#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>
#include "ui/Palette.h"
#include "ui/ValueEntry.h"
#include "ui/WheelRun.h"

namespace velmora
{
/** The 25 x 25 square that edits one envelope stage's curve amount (drag up/down) and shows
    the resulting stage shape. A right-click opens the "EXP" / "POW" curve-type menu; a Ctrl-click
    (Cmd-click on a Mac) a field to type the amount; a run of wheel turns is one gesture.

    Usage: construct with the stage direction (+1 attack, -1 decay/release) and the stage's curve
    type parameter (…_CURVE_TYPE), which it binds itself. The owner binds the amount (…_CURVE)
    with a juce::SliderParameterAttachment and then calls updatePreview() once. Destroy that
    attachment before the slider. */
class CurveSlider : public juce::Slider
{
public:
    CurveSlider (int direction, juce::RangedAudioParameter& curveTypeParameter);
    ~CurveSlider() override;

    /** Recomputes the drawn curve from the amount, the curve type and the direction. */
    void updatePreview();

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;

    /** Applies a curve-type menu choice (expId or powId) as the menu does; other IDs do nothing. */
    void chooseCurveType (int typeId);

    /** The right-click menu: "EXP" and "POW", the current type ticked. */
    juce::PopupMenu createCurveTypeMenu() const;

    int getCurveType() const noexcept { return curveType; }
    const std::vector<float>& getPreview() const noexcept { return preview; }

    static constexpr int expId = 1;
    static constexpr int powId = 2;

    /** Typing the amount (Ctrl-click). */
    ValueEntry entry { *this };

protected:
    /** Opens createCurveTypeMenu() at the mouse and applies the choice when it arrives. */
    virtual void showCurveTypeMenu();

private:
    std::unique_ptr<juce::ParameterAttachment> curveTypeAttachment;

    int curveType = expId;
    float direction;
    float baseline;
    juce::Rectangle<int> area;
    int pointCount = 0;
    int lastIndex = 0;
    std::vector<float> preview;
    float linearStep = 0.0f;
    float positionStep = 0.0f;
    juce::Colour lineColour { palette::text };
    float expScale = 12.0f;
    float powScale = 6.0f;

    /** True while a right-button press (the menu) or a Ctrl-click (typing) is in progress: its drags
        and release must not move the value. */
    bool menuPress = false;
    /** The last press opened the typing field (kept until the next press: a double-click event
        follows the release). */
    bool pressOpenedEntry = false;
    WheelRun wheelRun { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSlider)
};
} // namespace velmora
