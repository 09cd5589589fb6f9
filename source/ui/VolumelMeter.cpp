#include "ui/VolumelMeter.h"

#include "ui/Palette.h"

namespace velmora
{
VolumelMeter::VolumelMeter (const OutputMeter& m)
    : meter (m)
{
    startTimer (periodMs);
}

VolumelMeter::~VolumelMeter()
{
    stopTimer();
}

void VolumelMeter::timerCallback()
{
    levelDb = meter.getLevelDb();
    repaint();
}

void VolumelMeter::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    g.setColour (juce::Colours::white.withBrightness (0.4f));
    g.fillRect (0.0f, 0.0f, w, h);

    // -60 dB … +6 dB map linearly onto the track, the same span as the master-volume slider.
    const float extent = w * (levelDb + 60.0f) / 66.0f;
    if (extent > 0.0f)
    {
        g.setColour (juce::Colour (palette::accent));
        g.fillRect (0.0f, 0.0f, juce::jmin (w, extent), h);
    }
}
} // namespace velmora
