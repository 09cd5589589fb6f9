#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace velmora
{
/** Shows over a slider the span of values its modulation sweeps: an arc outside a rotary knob's
    disc, a bar along the bottom edge of any other slider. It lies over the whole slider as its
    child (always on top, taking no mouse) and shows nothing until it is given a span.

    Usage: construct with the slider (it adds itself), then setSpan from the owner's refresh.
    Message thread. */
class RangeOverlay : public juce::Component
{
public:
    explicit RangeOverlay (juce::Slider& slider);
    ~RangeOverlay() override;

    /** The span in the slider's units (either order), or nothing to show none. */
    void setSpan (std::optional<juce::Range<double>> span);
    /** What is shown, as proportions 0 .. 1 of the slider's length (empty: nothing). */
    std::optional<juce::Range<double>> getShownProportions() const noexcept { return shown; }

    void paint (juce::Graphics&) override;
    void parentSizeChanged() override;

    /** The bar's height and the arc's thickness, and how far the arc lies outside the disc. */
    static constexpr float barHeight = 3.0f, arcThickness = 2.5f, arcGap = 4.5f;

private:
    juce::Slider& slider;
    std::optional<juce::Range<double>> shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RangeOverlay)
};
} // namespace velmora
