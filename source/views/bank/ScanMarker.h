#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmora
{
/** The line over the slot icons that shows where the voices play while they scan the bank: a
    line down the icons with a small head above and below them. It polls the position every
    pollMs and repaints only the strips it leaves and enters.

    Usage: a child of the slot strip, over its icons and as large as the strip (it takes no clicks);
    the strip tells it how many icons there are. */
class ScanMarker : public juce::Component,
                   private juce::Timer
{
public:
    /** numIcons: how many icons the strip shows now. */
    explicit ScanMarker (std::function<int()> numIcons);
    ~ScanMarker() override;

    /** Where the scanned position comes from: 0 plays the first slot, 1 the last, anything below 0
        (or not a number) means the bank is not being scanned and no marker shows. Empty (the
        default) shows no marker and stops polling. */
    void setPositionSource (std::function<float()> source);
    /** Reads the position and repaints the marker if it moved (also when the icons changed). */
    void update();
    /** The marker's x: the first icon's centre at 0, the last icon's centre at 1; -1 while none shows. */
    float getMarkerX() const noexcept;

    void paint (juce::Graphics&) override;

    static constexpr int pollMs = 60;

private:
    void timerCallback() override { update(); }
    float markerXFor (float position) const noexcept;
    /** The area a marker at x covers, as a whole-pixel rectangle. */
    juce::Rectangle<int> markerArea (float x) const;

    const std::function<int()> numIcons;
    std::function<float()> positionSource;
    float position = -1.0f;
    float paintedX = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScanMarker)
};
} // namespace velmora
