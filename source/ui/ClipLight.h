#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/OutputMeter.h"

namespace velmora
{
/** The light beside the level meter that says the output clipped: it lights when a block went
    beyond full scale (above 0 dBFS) and stays lit holdMs after the last such block; unlit it is a
    dark dot, so the player knows where to look. Polls the output meter every periodMs.

    Usage: construct with the meter (the timer starts at once) and give it its bounds; the timer
    stops when it is destroyed. */
class ClipLight : public juce::Component,
                  public juce::SettableTooltipClient,
                  private juce::Timer
{
public:
    explicit ClipLight (const OutputMeter& meter);
    ~ClipLight() override;

    void paint (juce::Graphics&) override;

    /** Reads the meter and repaints when the light changes (the timer's work, callable directly). */
    void timerCallback() override;

    bool isLit() const noexcept { return lit; }

    static constexpr int periodMs = 60;
    static constexpr juce::uint32 holdMs = 1000;
    static constexpr juce::uint32 litColour = 0xffff3b30;
    static constexpr juce::uint32 unlitColour = 0xff3a1f1f;

private:
    const OutputMeter& meter;
    juce::uint32 seenClips;
    juce::uint32 lastClipMs = 0;
    bool lit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipLight)
};
} // namespace velmora
