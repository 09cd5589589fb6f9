#include "ui/WaveDrawCanvas.h"

#include <cmath>

#include "ui/StrokeReach.h"

namespace velmora
{
namespace
{
    constexpr float strokeThickness = 2.5f;
    constexpr float halfStroke = strokeThickness * 0.5f;
    /** Turns of the waveform closer together than this many pixels are drawn as column spans:
        there the stroked path is a solid band anyway, and stroking every turn of it would cost
        tens of milliseconds per paint. */
    constexpr int denseTurnSpacing = 32;
    constexpr int numColumns = frameSize / 2;

    float rowOf (float sample) noexcept { return 200.0f - sample * 199.0f; }
} // namespace

WaveDrawCanvas::WaveDrawCanvas()
{
    setInterceptsMouseClicks (false, false);
    setSize (1024, 400);
}

void WaveDrawCanvas::showSamples (const WaveFrame& frame)
{
    // In strips of columns, where a sample that can change the strip's pixels changed, the rows
    // the old and the new waveform pass through there (a few rectangles: the window clears and
    // blits each rectangle of a repaint on its own, so a column each would cost more than it saves).
    constexpr int stripWidth = 128;
    // A changed sample can change which columns count as dense up to two turn spacings away.
    constexpr int reach = strokeReach (strokeThickness);
    constexpr int dependency = denseTurnSpacing + 2;
    for (int x0 = 0; x0 < numColumns; x0 += stripWidth)
    {
        const int x1 = std::min (numColumns, x0 + stripWidth);
        const int firstWatched = std::max (0, 2 * (x0 - reach - dependency)), endWatched = std::min (frameSize, 2 * (x1 + reach + dependency));
        if (std::equal (frame.begin() + firstWatched, frame.begin() + endWatched, samples.begin() + firstWatched))
            continue;
        const int firstDrawn = std::max (0, 2 * (x0 - reach)), endDrawn = std::min (frameSize, 2 * (x1 + reach));
        float lowest = frame[(size_t) firstDrawn], highest = lowest;
        for (int n = firstDrawn; n < endDrawn; ++n)
        {
            lowest = std::min ({ lowest, frame[(size_t) n], samples[(size_t) n] });
            highest = std::max ({ highest, frame[(size_t) n], samples[(size_t) n] });
        }
        const int top = (int) std::floor (rowOf (highest)) - reach, bottom = (int) std::ceil (rowOf (lowest)) + reach + 1;
        repaint (juce::Rectangle<int>::leftTopRightBottom (x0, top, x1, bottom).getIntersection (getLocalBounds()));
    }
    samples = frame;
}

void WaveDrawCanvas::setCentreLineShown (bool shouldShow)
{
    centreLineShown = shouldShow;
    repaint();
}

std::array<bool, frameSize / 2> WaveDrawCanvas::findDenseColumns (const WaveFrame& frame) noexcept
{
    // A sample is a turn where the waveform changes direction; two turns close together mark the
    // samples between them (and a column either side, where the band meets the path) as dense.
    std::array<bool, numColumns> dense {};
    int previousTurn = -1;
    float previousStep = 0.0f;
    for (int n = 1; n < frameSize; ++n)
    {
        const float step = frame[(size_t) n] - frame[(size_t) n - 1];
        if (step == 0.0f)
            continue;
        const bool turn = (step > 0.0f) != (previousStep > 0.0f) && previousStep != 0.0f;
        previousStep = step;
        if (! turn)
            continue;
        const int turnSample = n - 1;
        if (previousTurn >= 0 && turnSample - previousTurn < 2 * denseTurnSpacing)
        {
            const int first = std::max (0, previousTurn / 2 - 1);
            const int last = std::min (numColumns - 1, turnSample / 2 + 1);
            std::fill (dense.begin() + first, dense.begin() + last + 1, true);
        }
        previousTurn = turnSample;
    }
    return dense;
}

void WaveDrawCanvas::paint (juce::Graphics& g)
{
    if (centreLineShown)
    {
        g.setColour (juce::Colour (palette::midGrey));
        g.drawLine (0.0f, 199.5f, 1024.0f, 199.5f, 1.5f);
    }

    // Two samples per pixel. Where the waveform is smooth it is one stroked path (the first piece
    // starts one pixel left of the edge so the stroke's end cap does not show at x 0); where it
    // turns faster than the pixels can show, each column gets the span the stroke would cover.
    const auto dense = findDenseColumns (samples);
    juce::Path path;
    std::array<float, numColumns> tops {}, bottoms {};
    int firstDense = numColumns, lastDense = -1;

    // Only what the clip needs: a dense column paints only itself; the path is built from twice a
    // stroke's reach left and right of the clip, so the ends of the shortened path (butt caps
    // where a join was) lie where their pixels cannot reach the clip.
    const auto clip = g.getClipBounds().getIntersection (getLocalBounds());
    if (clip.isEmpty())
        return;
    constexpr int margin = 2 * strokeReach (strokeThickness);
    const int firstPathSample = 2 * (clip.getX() - margin), lastPathSample = 2 * (clip.getRight() + margin);

    int column = 0;
    while (column < numColumns)
    {
        int end = column;
        while (end < numColumns && dense[(size_t) end] == dense[(size_t) column])
            ++end;

        if (! dense[(size_t) column])
        {
            // Samples of the columns, and a stroke's reach (1.5 pixels) into the spans either
            // side, whose columns the stroke also touches.
            const int runFirst = std::max (0, 2 * column - 3);
            const int first = std::max (runFirst, firstPathSample);
            const int last = std::min ({ frameSize - 1, 2 * end + 3, lastPathSample });
            if (first < last)
            {
                if (first == 0 && column == 0)
                    path.startNewSubPath (-1.0f, rowOf (samples[0]));
                else
                    path.startNewSubPath ((float) first * 0.5f, rowOf (samples[(size_t) first]));
                for (int n = first; n <= last; ++n)
                    path.lineTo ((float) n * 0.5f, rowOf (samples[(size_t) n]));
            }
        }
        else if (column < clip.getRight() && end > clip.getX())
        {
            const int firstInClip = std::max (column, clip.getX()), endInClip = std::min (end, clip.getRight());
            firstDense = std::min (firstDense, firstInClip);
            lastDense = endInClip - 1;
            for (int c = firstInClip; c < endInClip; ++c)
            {
                // The path's rows within half a stroke of the column's centre (x c - 0.75 to
                // c + 1.75: samples 2c - 1.5 to 2c + 3.5), and half a stroke above and below.
                const auto rowAt = [this] (float n)
                {
                    const int below = juce::jlimit (0, frameSize - 1, (int) std::floor (n));
                    const int above = std::min (frameSize - 1, below + 1);
                    const float a = rowOf (samples[(size_t) below]), b = rowOf (samples[(size_t) above]);
                    return a + (b - a) * juce::jlimit (0.0f, 1.0f, n - (float) below);
                };
                float top = std::min (rowAt ((float) (2 * c) - 1.5f), rowAt ((float) (2 * c) + 3.5f));
                float bottom = std::max (rowAt ((float) (2 * c) - 1.5f), rowAt ((float) (2 * c) + 3.5f));
                for (int n = std::max (0, 2 * c - 1); n <= std::min (frameSize - 1, 2 * c + 3); ++n)
                {
                    const float y = rowOf (samples[(size_t) n]);
                    top = std::min (top, y);
                    bottom = std::max (bottom, y);
                }
                tops[(size_t) c] = top - halfStroke;
                bottoms[(size_t) c] = bottom + halfStroke;
            }
        }
        column = end;
    }

    g.setColour (pathColour);
    if (! path.isEmpty())
        g.strokePath (path, juce::PathStrokeType (strokeThickness));
    if (lastDense >= 0)
        paintSpans (g, dense, tops, bottoms, firstDense, lastDense);
}

void WaveDrawCanvas::paintSpans (juce::Graphics& g, const std::array<bool, frameSize / 2>& dense,
                                 const std::array<float, frameSize / 2>& tops,
                                 const std::array<float, frameSize / 2>& bottoms, int firstColumn, int lastColumn) const
{
    // The whole pixels of the spans: neighbouring columns share the rows they all cover as one
    // rectangle (a dense waveform is a band), and each column fills the rest of its span above
    // and below it. Then each span's partly covered end pixels get their coverage.
    std::array<int, numColumns> solidTop {}, solidBottom {};
    for (int c = firstColumn; c <= lastColumn; ++c)
    {
        solidTop[(size_t) c] = juce::jlimit (0, getHeight(), (int) std::ceil (tops[(size_t) c]));
        solidBottom[(size_t) c] = juce::jlimit (0, getHeight(), (int) std::floor (bottoms[(size_t) c]));
    }

    int c = firstColumn;
    while (c <= lastColumn)
    {
        if (! dense[(size_t) c])
        {
            ++c;
            continue;
        }
        // Grow the group while the shared rows stay at least half the first column's span.
        int sharedTop = solidTop[(size_t) c], sharedBottom = solidBottom[(size_t) c];
        const int enough = (sharedBottom - sharedTop) / 2;
        int end = c + 1;
        while (end <= lastColumn && dense[(size_t) end] && end - c < 64)
        {
            const int top = std::max (sharedTop, solidTop[(size_t) end]);
            const int bottom = std::min (sharedBottom, solidBottom[(size_t) end]);
            if (bottom - top < std::max (1, enough))
                break;
            sharedTop = top;
            sharedBottom = bottom;
            ++end;
        }
        if (sharedBottom > sharedTop)
            g.fillRect (c, sharedTop, end - c, sharedBottom - sharedTop);
        else
            sharedTop = sharedBottom = solidBottom[(size_t) c];
        for (; c < end; ++c)
        {
            if (solidTop[(size_t) c] < sharedTop)
                g.fillRect (c, solidTop[(size_t) c], 1, sharedTop - solidTop[(size_t) c]);
            if (sharedBottom < solidBottom[(size_t) c])
                g.fillRect (c, sharedBottom, 1, solidBottom[(size_t) c] - sharedBottom);
        }
    }

    for (c = firstColumn; c <= lastColumn; ++c)
    {
        if (! dense[(size_t) c])
            continue;
        const float top = tops[(size_t) c], bottom = bottoms[(size_t) c];
        const int topRow = solidTop[(size_t) c] - 1, bottomRow = solidBottom[(size_t) c];
        if (topRow >= bottomRow)
        {
            // A span inside one pixel.
            g.setColour (pathColour.withMultipliedAlpha (bottom - top));
            g.fillRect (c, bottomRow, 1, 1);
            continue;
        }
        g.setColour (pathColour.withMultipliedAlpha ((float) solidTop[(size_t) c] - top));
        g.fillRect (c, topRow, 1, 1);
        g.setColour (pathColour.withMultipliedAlpha (bottom - (float) bottomRow));
        g.fillRect (c, bottomRow, 1, 1);
    }
}
} // namespace velmora
