/*
 * Turns the meter's count of clipped blocks into a light: each timer tick compares counts, and
 * paint draws the resulting state.
 */
#include "ui/ClipLight.h"

namespace velmora
{
ClipLight::ClipLight (const OutputMeter& m)
    : meter (m), seenClips (m.getClippedBlocks())
{
    startTimer (periodMs);
}

ClipLight::~ClipLight()
{
    stopTimer();
}

void ClipLight::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounter();
    const auto clips = meter.getClippedBlocks();
    if (clips != seenClips)
    {
        seenClips = clips;
        lastClipMs = now;
    }

    // Zero means no clip yet; the unsigned difference holds across a wrap of the millisecond
    // counter.
    const bool shouldBeLit = lastClipMs != 0 && now - lastClipMs < holdMs;
    if (shouldBeLit != lit)
    {
        lit = shouldBeLit;
        repaint();
    }
}

void ClipLight::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (lit ? litColour : unlitColour));
    g.fillEllipse (getLocalBounds().toFloat());
}
} // namespace velmora
