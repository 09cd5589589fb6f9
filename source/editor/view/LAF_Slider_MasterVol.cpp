/*
 * Draws a linear slider as a single downward-pointing triangle, with no track.
 */
#include "editor/view/LAF_Slider_MasterVol.h"

namespace velmora
{
void LAF_Slider_MasterVol::drawLinearSlider (juce::Graphics& g, int, int y, int, int height,
                                             float sliderPos, float, float,
                                             juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto r = (float) getSliderThumbRadius (slider);

    juce::Path thumb;
    // The top edge is centred on the slider position: at 50 with radius 6 it runs from 44 to 56.
    thumb.addTriangle (sliderPos - r, (float) y,
                       sliderPos + r, (float) y,
                       sliderPos, (float) (height / 2));

    g.setColour (juce::Colour (0xff9d8df1));
    g.fillPath (thumb);
}
} // namespace velmora
