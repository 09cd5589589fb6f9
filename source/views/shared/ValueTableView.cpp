/*
 * Stacks two bar tables in one scrolling viewport and keeps them in step. Zoom, refresh, read-only
 * state and menu look are passed to both, so they share one width and one scroll position.
 * Scrolling reaches the tables through timerCallback, which resized also calls directly.
 */
#include "views/shared/ValueTableView.h"

#include "ui/Palette.h"

namespace velmora
{
ValueTableView::ValueTableView (ValueTable::Values& magnitudes, ValueTable::Values& phases, ValueTable::ChangeCallback onChange)
    : magnitudeTable (magnitudes, 100, onChange),
      phaseTable (phases, 50, onChange)
{
    // The table's own constructor refreshed before phase mode was on, so a second refresh is
    // needed to wrap the phases.
    phaseTable.setPhaseMode (true);
    phaseTable.refreshFromData();
    setReadOnly (false);

    content.addAndMakeVisible (magnitudeTable);
    content.addAndMakeVisible (phaseTable);
    magnitudeTable.setTopLeftPosition (0, 0);
    phaseTable.setTopLeftPosition (0, 103);
    // The phase table ends at 103 + 50 = 153, leaving 11 rows, enough for the 8-pixel scroll bar.
    content.setSize (magnitudeTable.getWidth(), 164);

    setScrollBarsShown (false, true, false, true);
    setScrollBarThickness (8);
    getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (palette::midGrey));
    // False because content is a member; the viewport must not delete it.
    setViewedComponent (&content, false);
    setSize (1024, 164);

    startTimer (60);
}

ValueTableView::~ValueTableView()
{
    stopTimer();
}

void ValueTableView::setZoom (int zoom)
{
    magnitudeTable.setZoom (zoom);
    phaseTable.setZoom (zoom);
    // Zooming doesn't change the viewport's own size, so the layout has to be asked for.
    resized();
}

void ValueTableView::refreshTables()
{
    magnitudeTable.refreshFromData();
    phaseTable.refreshFromData();
    // Labels come after both refreshes, so the phase label shows the wrapped value.
    magnitudeTable.updateLabel();
    phaseTable.updateLabel();
}

void ValueTableView::setReadOnly (bool shouldBeReadOnly)
{
    magnitudeTable.setReadOnly (shouldBeReadOnly);
    phaseTable.setReadOnly (shouldBeReadOnly);
    if (shouldBeReadOnly)
    {
        magnitudeTable.setTooltip ("The waveform's harmonics 1 to 512: their levels");
        phaseTable.setTooltip ("The waveform's harmonics 1 to 512: their phases");
        return;
    }
    const juce::String edit = ": drag across the bars to draw them; right-click: clear all, the low, high, odd or even ones, or "
                              "make a saw, square or random spectrum";
    magnitudeTable.setTooltip ("The frame's harmonics 1 to 512, their levels" + edit);
    phaseTable.setTooltip ("The frame's harmonics 1 to 512, their phases" + edit);
}

void ValueTableView::setMenuLookAndFeel (juce::LookAndFeel* laf)
{
    magnitudeTable.setMenuLookAndFeel (laf);
    phaseTable.setMenuLookAndFeel (laf);
}

void ValueTableView::resized()
{
    // Content gets its width before the base class works out the scroll range; the visible range
    // is then updated without waiting for the timer.
    content.setSize (magnitudeTable.getWidth(), 164);
    juce::Viewport::resized();
    timerCallback();
}

void ValueTableView::timerCallback()
{
    const auto x = (float) getViewPositionX();
    magnitudeTable.setVisibleRange (x, x + 1024.0f);
    phaseTable.setVisibleRange (x, x + 1024.0f);
}
} // namespace velmora
