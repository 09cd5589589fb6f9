/*
 * Draws a slider's value as one filled triangle, its top edge two thumb radii wide.
 */
#include "ui/LAF_Slider_MasterVol.h"
#include "ui/Palette.h"

namespace velmora
{
void LAF_Slider_MasterVol::drawLinearSlider (juce::Graphics& g, int, int y, int, int height,
                                             float sliderPos, float, float,
                                             juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto r = (float) getSliderThumbRadius (slider);

    juce::Path thumb;
    // With radius 8 and sliderPos 100 the top edge runs from x 92 to 108.
    thumb.addTriangle (sliderPos - r, (float) y,
                       sliderPos + r, (float) y,
                       sliderPos, (float) (height / 2));

    g.setColour (juce::Colour (palette::accent));
    g.fillPath (thumb);
}
} // namespace velmora
