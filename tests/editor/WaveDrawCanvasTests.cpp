// The waveform display: smooth waveforms are stroked as one path, dense ones drawn as the column
// spans the stroke would cover. Compared with the plain stroked path of every sample.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>

#include "ui/WaveDrawCanvas.h"

namespace velmora::testing
{
namespace
{
WaveFrame makeFrame (const std::function<float (double phase)>& f)
{
    WaveFrame frame {};
    for (size_t n = 0; n < frame.size(); ++n)
        frame[n] = f ((double) n / (double) frame.size());
    return frame;
}

WaveFrame sine (double cycles)
{
    return makeFrame ([cycles] (double p) { return (float) std::sin (juce::MathConstants<double>::twoPi * cycles * p); });
}

juce::Image paintCanvas (const WaveFrame& frame, bool centreLine)
{
    WaveDrawCanvas canvas;
    canvas.setCentreLineShown (centreLine);
    canvas.setSamples (frame);
    juce::Image image (juce::Image::ARGB, 1024, 400, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    canvas.paintEntireComponent (g, false);
    return image;
}

/** Every sample joined by one stroked path, as the display always used to draw. */
juce::Image paintWholePath (const WaveFrame& frame, bool centreLine)
{
    juce::Image image (juce::Image::ARGB, 1024, 400, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    if (centreLine)
    {
        g.setColour (juce::Colour (palette::midGrey));
        g.drawLine (0.0f, 199.5f, 1024.0f, 199.5f, 1.5f);
    }
    juce::Path path;
    path.startNewSubPath (-1.0f, 200.0f - frame[0] * 199.0f);
    for (size_t n = 0; n < frame.size(); ++n)
        path.lineTo ((float) n * 0.5f, 200.0f - frame[n] * 199.0f);
    g.setColour (juce::Colour (palette::accent));
    g.strokePath (path, juce::PathStrokeType (2.5f));
    return image;
}

/** First and last row of column x whose pixel centre lies within half a stroke (1.25) of the
    waveform's polyline: what the stroke covers, by geometry. */
std::pair<int, int> rowsNearWaveform (const WaveFrame& frame, int x)
{
    const auto at = [&frame] (int n) { return juce::Point<float> ((float) n * 0.5f, 200.0f - frame[(size_t) n] * 199.0f); };
    int first = -1, last = -1;
    for (int y = 0; y < 400; ++y)
    {
        const juce::Point<float> centre ((float) x + 0.5f, (float) y + 0.5f);
        for (int n = std::max (0, 2 * x - 4); n < std::min ((int) frame.size() - 1, 2 * x + 6); ++n)
        {
            juce::Point<float> nearest;
            if (juce::Line<float> (at (n), at (n + 1)).getDistanceFromPoint (centre, nearest) <= 1.25f)
            {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return { first, last };
}

/** First and last row of a column at least half covered, or { -1, -1 }. */
std::pair<int, int> coveredRows (const juce::Image& image, int x)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt (x, y).getAlpha() >= 128)
        {
            first = first < 0 ? y : first;
            last = y;
        }
    return { first, last };
}
} // namespace

TEST (WaveDrawCanvas, SmoothWaveformsPaintExactlyTheStrokedPath)
{
    const std::pair<const char*, WaveFrame> cases[] {
        { "silence", WaveFrame {} },
        { "one cycle", sine (1.0) },
        { "fifteen cycles", sine (15.0) },
        { "saw", makeFrame ([] (double p) { return (float) (1.0 - 2.0 * p); }) },
        { "square", makeFrame ([] (double p) { return p < 0.5 ? 0.8f : -0.8f; }) },
    };
    for (const auto& [name, frame] : cases)
    {
        const auto dense = WaveDrawCanvas::findDenseColumns (frame);
        EXPECT_EQ (std::count (dense.begin(), dense.end(), true), 0) << name;

        const auto painted = paintCanvas (frame, true), expected = paintWholePath (frame, true);
        int differing = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 1024; ++x)
                differing += painted.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << name;
    }
}

TEST (WaveDrawCanvas, DenseWaveformsCoverTheRowsTheStrokedPathCovers)
{
    // The last case is smooth in its first half and dense in its second.
    juce::Random random (3);
    const std::pair<const char*, WaveFrame> cases[] {
        { "512 cycles", sine (512.0) },
        { "300 cycles", sine (300.0) },
        { "64 cycles", sine (64.0) },
        { "noise", makeFrame ([&random] (double) { return random.nextFloat() * 1.6f - 0.8f; }) },
        { "half dense", makeFrame ([] (double p) { return (float) (p < 0.5 ? std::sin (juce::MathConstants<double>::twoPi * p)
                                                                           : 0.5 * std::sin (juce::MathConstants<double>::twoPi * 200.0 * p)); }) },
    };
    for (const auto& [name, frame] : cases)
    {
        const auto dense = WaveDrawCanvas::findDenseColumns (frame);
        EXPECT_GT (std::count (dense.begin(), dense.end(), true), 400) << name;

        // Against the rows the stroke covers by geometry: the stroked path's outline folds over
        // itself at such tight turns and fills up to tens of rows past them.
        const auto painted = paintCanvas (frame, false);
        for (int x = 1; x < 1024; ++x) // column 0 also holds the path's lead-in from x -1
        {
            const auto [top, bottom] = coveredRows (painted, x);
            const auto [expectedTop, expectedBottom] = rowsNearWaveform (frame, x);
            EXPECT_NEAR (top, expectedTop, 2) << name << " column " << x;
            EXPECT_NEAR (bottom, expectedBottom, 2) << name << " column " << x;
        }
    }

    // Where it is smooth, away from the join, the half-dense waveform is the path's own pixels.
    const auto& halfDense = cases[4].second;
    const auto dense = WaveDrawCanvas::findDenseColumns (halfDense);
    EXPECT_FALSE (dense[500]);
    EXPECT_TRUE (dense[520]);
    const auto painted = paintCanvas (halfDense, true), expected = paintWholePath (halfDense, true);
    for (int x = 0; x < 500; ++x)
        for (int y = 0; y < 400; ++y)
            ASSERT_EQ (painted.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;
}
} // namespace velmora::testing

namespace velmora::testing
{
TEST (WaveDrawCanvas, APaintUnderAClipMatchesTheWholePaintThere)
{
    // A repaint hands the display a clip of a few strips; what it draws there must be what a
    // whole paint draws, where the waveform is smooth, dense, or changes from one to the other.
    juce::Random random (5);
    const std::pair<const char*, WaveFrame> cases[] {
        { "one cycle", sine (1.0) },
        { "300 cycles", sine (300.0) },
        { "noise", makeFrame ([&random] (double) { return random.nextFloat() * 1.6f - 0.8f; }) },
        { "half dense", makeFrame ([] (double p) { return (float) (p < 0.5 ? std::sin (juce::MathConstants<double>::twoPi * p)
                                                                           : 0.5 * std::sin (juce::MathConstants<double>::twoPi * 200.0 * p)); }) },
    };
    const juce::Rectangle<int> clips[] { { 0, 0, 128, 400 }, { 300, 40, 128, 200 }, { 490, 0, 60, 400 }, { 896, 0, 128, 400 }, { 700, 0, 3, 400 } };
    for (const auto& [name, frame] : cases)
    {
        const auto whole = paintCanvas (frame, true);
        for (const auto& clip : clips)
        {
            WaveDrawCanvas canvas;
            canvas.setCentreLineShown (true);
            canvas.setSamples (frame);
            juce::Image image (juce::Image::ARGB, 1024, 400, true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                g.reduceClipRegion (clip);
                canvas.paintEntireComponent (g, false);
            }
            // The renderer itself antialiases a clip's first and last column a little differently
            // (the centre line shows it too): compared inside them.
            int differing = 0;
            for (int y = clip.getY(); y < clip.getBottom(); ++y)
                for (int x = clip.getX() + 1; x < clip.getRight() - 1; ++x)
                    differing += image.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0) << name << ", clip " << clip.toString();
        }
    }
}
} // namespace velmora::testing
