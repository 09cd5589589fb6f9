#include "ui/WaveDrawCanvas.h"

namespace velmora
{
WaveDrawCanvas::WaveDrawCanvas()
{
    setInterceptsMouseClicks (false, false);
    setSize (1024, 400);
}

void WaveDrawCanvas::setCentreLineShown (bool shouldShow)
{
    centreLineShown = shouldShow;
    repaint();
}

void WaveDrawCanvas::paint (juce::Graphics& g)
{
    if (centreLineShown)
    {
        g.setColour (juce::Colour (palette::midGrey));
        g.drawLine (0.0f, 199.5f, 1024.0f, 199.5f, 1.5f);
    }

    // Two samples per pixel; the path starts one pixel left of the edge so the stroke's end cap
    // does not show at x 0.
    juce::Path path;
    path.preallocateSpace ((int) samples.size() * 3 + 3);
    path.startNewSubPath (-1.0f, 200.0f - samples[0] * 199.0f);
    for (size_t n = 0; n < samples.size(); ++n)
        path.lineTo ((float) n * 0.5f, 200.0f - samples[n] * 199.0f);

    g.setColour (pathColour);
    g.strokePath (path, juce::PathStrokeType (2.5f));
}
} // namespace velmora
