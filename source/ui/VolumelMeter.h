#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/OutputMeter.h"

namespace velmora
{
/** The thin output-level bar of the bottom strip: polls the output meter's published level every
    60 ms and fills -60 dB … +6 dB of the track in the accent colour. It adds no ballistics;
    the meter already smooths the level.

    Usage: construct with the meter (the timer starts at once), give it its bounds (136 x 6 in the
    editor); the timer stops when it is destroyed. */
class VolumelMeter : public juce::Component,
                     public juce::SettableTooltipClient,
                     private juce::Timer
{
public:
    explicit VolumelMeter (const OutputMeter& meter);
    ~VolumelMeter() override;

    void paint (juce::Graphics&) override;

    /** Reads the meter's level and repaints (the timer's work, callable directly). */
    void timerCallback() override;

    float getLevelDb() const noexcept { return levelDb; }

    static constexpr int periodMs = 60;

protected:
    const OutputMeter& meter;
    float levelDb = -60.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VolumelMeter)
};
} // namespace velmora
