// The slot strip's marker of the position the voices play while they scan the bank, read from a
// stand-in position source.
#include <gtest/gtest.h>

#include <limits>

#include "ControlTestSupport.h"
#include "processor/PluginProcessor.h"
#include "views/bank/WaveTableCompo.h"
#include "views/bank/WaveformSelector.h"

using namespace velmora;
using namespace velmora::testing;

namespace
{
/** The slot strip with the views it works with, its bank holding `frames` frames. */
struct ScannedStrip
{
    explicit ScannedStrip (int frames)
    {
        processor.getBank().resizeWavetable (frames);
        selector.rebuildIcons();
        selector.setScanPositionSource ([this] { return published; });
    }

    juce::Image image() { return selector.createComponentSnapshot (selector.getLocalBounds()); }

    /** Pixels of column x, down the icons, in the marker's colour. */
    static int markerPixelsInColumn (const juce::Image& image, int x)
    {
        int count = 0;
        for (int y = 4; y < 52; ++y)
            count += image.getPixelAt (x, y) == juce::Colour (0xfff2f0ff) ? 1 : 0;
        return count;
    }

    static int markerPixels (const juce::Image& image)
    {
        int count = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            count += markerPixelsInColumn (image, x);
        return count;
    }

    float published = -1.0f;
    VelmoraAudioProcessor processor;
    juce::Slider frameSlider { juce::Slider::LinearBar, juce::Slider::TextBoxLeft };
    WaveTableCompo editor { processor.getBankEdits(), processor.getWaveEditorSpectrum() };
    WaveformSelector selector { processor.getBankEdits(), processor.getDesigners(), processor.parameter (Param::oscView), frameSlider };
};
} // namespace

TEST (SlotStripScanMarker, StandsAtThePublishedPositionBetweenTheFirstAndLastIconCentres)
{
    ScannedStrip strip (5);

    // Icon centres: 28 for the first, 52 further for each next one; 0 is the first, 1 the last,
    // beyond 1 holds at the last, and below 0 (or not a number) shows no marker.
    const struct
    {
        float position;
        float x;
    } cases[] {
        { 0.0f, 28.0f },  { 0.5f, 132.0f }, { 0.625f, 158.0f }, { 1.0f, 236.0f },
        { 1.5f, 236.0f }, { -1.0f, -1.0f }, { 0.25f, 80.0f },   { std::numeric_limits<float>::quiet_NaN(), -1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        strip.published = c.position;
        strip.selector.updateScanMarker();
        EXPECT_EQ (strip.selector.getScanMarkerX(), c.x);

        const auto image = strip.image();
        if (c.x < 0.0f)
        {
            EXPECT_EQ (ScannedStrip::markerPixels (image), 0);
            continue;
        }
        // A two-pixel line down the whole icon, drawn over it, and nowhere beside it.
        const int x = (int) c.x;
        EXPECT_GE (ScannedStrip::markerPixelsInColumn (image, x - 1), 44);
        EXPECT_GE (ScannedStrip::markerPixelsInColumn (image, x), 44);
        EXPECT_EQ (ScannedStrip::markerPixelsInColumn (image, x - 6), 0);
        EXPECT_EQ (ScannedStrip::markerPixelsInColumn (image, x + 5), 0);
    }
}

TEST (SlotStripScanMarker, PollsOnItsOwnFollowsTheIconsAndStopsWithoutASource)
{
    ScannedStrip strip (5);

    strip.published = 0.5f;
    pumpMessages (4 * ScanMarker::pollMs);
    EXPECT_EQ (strip.selector.getScanMarkerX(), 132.0f);
    EXPECT_GT (ScannedStrip::markerPixels (strip.image()), 0);

    // Frames coming and going move the marker at an unchanged position; one frame holds it at its
    // icon's centre.
    strip.selector.appendSlot();
    EXPECT_EQ (strip.selector.getScanMarkerX(), 158.0f);
    strip.processor.getBank().resizeWavetable (1);
    strip.selector.rebuildIcons();
    EXPECT_EQ (strip.selector.getScanMarkerX(), 28.0f);

    strip.published = -1.0f;
    pumpMessages (4 * ScanMarker::pollMs);
    EXPECT_EQ (strip.selector.getScanMarkerX(), -1.0f);

    // Without a source nothing is read or shown, whatever was published.
    strip.published = 0.5f;
    strip.selector.setScanPositionSource (nullptr);
    pumpMessages (4 * ScanMarker::pollMs);
    EXPECT_EQ (strip.selector.getScanMarkerX(), -1.0f);
    EXPECT_EQ (ScannedStrip::markerPixels (strip.image()), 0);
}
