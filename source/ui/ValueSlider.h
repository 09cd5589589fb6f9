#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "ui/LAF_Slider_ValueText.h"
#include "ui/Palette.h"
#include "ui/ValueEntry.h"
#include "ui/WheelRun.h"

namespace velmora
{
/** A small numeric field changed by dragging up or down (frame number, zoom, transpose,
    bend range, designer rates, the scan and voice settings). The value label covers the whole
    control; while hovered two faint arrows at the right edge hint that it can be dragged. During a
    drag the pointer is hidden and unbounded; on release it returns to where the press happened.
    A Ctrl-click (Cmd-click on a Mac) opens a field to type a value (ValueEntry); a run of wheel
    turns is one gesture (WheelRun).

    Two ways to drag: `velocity` (the framework's velocity-sensitive drag, the default) and
    `linear`, where about linearDragPixels of movement cover the whole range, Shift makes it
    fineDragFactor as fast, and a wheel notch moves one step of a whole-number range or
    wheelStepFraction of any other (fineWheelStepFraction with Shift).

    Usage: construct with its size, then set range, suffix (setTextValueSuffix) and, if needed,
    backgroundColour and the drag style; bind with juce::SliderParameterAttachment (the text then
    comes from the parameter, and a double-click or Alt-click returns it to the parameter's
    default). Destroy the attachment before the slider. */
class ValueSlider : public juce::Slider
{
public:
    enum class DragStyle
    {
        velocity,
        linear
    };

    ValueSlider (int width, int height);
    ~ValueSlider() override;

    void setDragStyle (DragStyle style) noexcept { dragStyle = style; }
    DragStyle getDragStyle() const noexcept { return dragStyle; }

    /** The tooltip of the whole field (its value label, which takes the pointer, shows it too). */
    void setTooltip (const juce::String& newTooltip) override;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    bool isHovered() const noexcept { return hovered; }

    LAF_Slider_ValueText textLookAndFeel;
    int width, height;
    juce::Colour backgroundColour { palette::buttonFace };
    /** Typing a value (Ctrl-click). */
    ValueEntry entry { *this };

    static constexpr double linearDragPixels = 250.0;
    static constexpr double fineDragFactor = 0.1;
    static constexpr double wheelStepFraction = 0.05;
    static constexpr double fineWheelStepFraction = 0.01;
    /** Wheel movement the framework reports for one notch of a mouse wheel (smooth scrolling
        sends fractions of it). */
    static constexpr float wheelNotch = 50.0f / 256.0f;

private:
    bool isWholeNumbers() const noexcept;
    void beginLinearDrag (const juce::MouseEvent&);

    DragStyle dragStyle = DragStyle::velocity;
    bool hovered = false;
    /** The last press opened the typing field: its drag, release and double-click change nothing. */
    bool pressOpenedEntry = false;
    /** A linear drag under way: its gesture, where it stands (0..1 of the range, not yet snapped)
        and the pointer's last y. */
    std::unique_ptr<juce::Slider::ScopedDragNotification> linearGesture;
    double linearPosition = 0.0;
    float lastDragY = 0.0f;
    WheelRun wheelRun { *this };
    /** Smooth scrolling's movement not yet taken as a notch. */
    float wheelRemainder = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueSlider)
};
} // namespace velmora
