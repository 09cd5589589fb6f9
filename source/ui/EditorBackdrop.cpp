#include "ui/EditorBackdrop.h"

#include "ui/EditorLayout.h"
#include "ui/Palette.h"

namespace velmora::editorBackdrop
{
namespace
{
namespace layout = editorLayout;

/** The bands' left-to-right fade: the right end's channels are the left end's scaled by it. */
constexpr float bandFade = 0.9302325f;

void fillBand (juce::Graphics& g, juce::uint32 argb, juce::Rectangle<int> area)
{
    const auto left = juce::Colour (argb);
    g.setGradientFill (juce::ColourGradient::horizontal (left, (float) area.getX(), palette::scaledChannels (left, bandFade),
                                                         (float) area.getRight()));
    g.fillRect (area);
}

/** g.drawRect (area, thickness), left out when the clip region meets none of its sides: a
    rectangle outline is rasterised over its whole bounding box, which costs a full-size pass even
    when a drag repaints only a small part inside it. */
void drawOutline (juce::Graphics& g, juce::Rectangle<int> area, int thickness)
{
    const juce::Rectangle<int> sides[] { area.withHeight (thickness), area.withTop (area.getBottom() - thickness),
                                         area.withWidth (thickness), area.withLeft (area.getRight() - thickness) };
    for (const auto& side : sides)
    {
        if (g.clipRegionIntersects (side))
        {
            g.drawRect (area, thickness);
            return;
        }
    }
}
} // namespace

void paint (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::Array<juce::Rectangle<int>>& backdrops)
{
    const auto width = (float) bounds.getWidth();
    {
        // What the opaque backdrops cover is left out (all but their outer pixels, so that at any
        // zoom every pixel the backdrops only partly cover is drawn as before): a drag over the
        // curve repaints only covered parts, and the gradients are the dearest fills here.
        const juce::Graphics::ScopedSaveState state (g);
        for (const auto& area : backdrops)
            g.excludeClipRegion (area.expanded (layout::backdropSurelyCovered));

        fillBand (g, palette::controlGrey, bounds);
        for (const auto& band : { layout::headerArea, layout::designerArea, layout::envelopeArea })
            fillBand (g, palette::panelBackground, band);
        fillBand (g, palette::darkBackground, layout::bottomStripArea);

        // A line on the first pixel row of the tab row, the views, the frame strip and the envelopes;
        // a thinner one over the bottom strip.
        g.setColour (juce::Colour (palette::separator));
        for (const auto& band : { layout::tabArea, layout::designerArea, layout::frameStripArea, layout::envelopeArea })
        {
            const float y = (float) band.getY() + layout::lineOffset;
            g.drawLine (0.0f, y, width, y, layout::bandLineThickness);
        }
        g.setColour (juce::Colour (palette::midGrey));
        const float bottomLineY = (float) layout::bottomStripArea.getY() + layout::lineOffset;
        g.drawLine (0.0f, bottomLineY, width, bottomLineY, layout::keyboardLineThickness);

        g.setColour (juce::Colour (palette::faintFrame));
        for (const auto& area : backdrops)
            drawOutline (g,
                         area.withTrimmedLeft (-layout::frameMarginLeft).withTrimmedRight (-layout::frameMarginRight)
                             .withTrimmedTop (-layout::frameMarginTop).withTrimmedBottom (-layout::frameMarginBottom),
                         1);
    }

    g.setColour (juce::Colour (palette::darkBackground));
    for (const auto& area : backdrops)
        g.fillRect (area.expanded (layout::backdropMargin));

    g.setColour (juce::Colour (palette::separator));
    drawOutline (g, bounds.expanded (layout::outerFrameMargin), layout::outerFrameThickness);
}
} // namespace velmora::editorBackdrop
