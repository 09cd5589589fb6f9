/*
 * Draws a row of bars from a borrowed array and turns mouse gestures into edits of it. The array
 * holds the values and barTops the pixel rows that paint reads, so an edit has to bring both
 * along. A gesture runs from mouseDown through mouseDrag to mouseUp; holding Ctrl diverts it into
 * a fine edit, which endFineEdit has to close. Menu results arrive later, through
 * handleMenuResult. hoveredBin links these paths: it picks the highlighted column, the label text
 * and the bin the menu refers to.
 */
#include "views/shared/ValueTable.h"

#include <cmath>
#include <utility>

namespace velmora
{
namespace
{
    // Counted from 1, so paint subtracts 1 to get the column.
    constexpr std::array<int, 10> octaveBins { 1, 2, 4, 8, 16, 32, 64, 128, 256, 512 };
    constexpr double fourDecimals = 10000.0;
    constexpr double twoDecimals = 100.0;
    constexpr double fineStepPerPixel = 0.0001;
}

ValueTable::ValueTable (Values& d, int h, ChangeCallback callback)
    : data (d),
      height ((float) juce::jmax (1, h)),
      inverseHeight (1.0f / (float) juce::jmax (1, h)),
      onChange (std::move (callback))
{
    valueLabel.setSize (200, 20);
    // The label lies over the bars; if it took clicks, it would block drawing beneath it.
    valueLabel.setInterceptsMouseClicks (false, false);
    valueLabel.setFont (juce::Font (14.0f));
    valueLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    valueLabel.setVisible (false);
    addChildComponent (valueLabel);

    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    // Opaque means nothing behind is painted, so paint has to fill the whole area first.
    setOpaque (true);
    setSize (tableWidth(), (int) height);
    refreshFromData();
}

ValueTable::~ValueTable()
{
    // Unbounded movement is a state of the mouse source, not of this table, and would outlast it.
    endFineEdit();
}

//==================================================================================================
void ValueTable::refreshFromData()
{
    if (phaseMode)
        valueTableEdits::wrapPhases (data);

    // Only the bars that changed are repainted, from the highest of their old and new tops down
    // (one rectangle: the window clears and blits each rectangle of a repaint on its own).
    int first = -1, last = -1;
    float highest = height;
    for (int b = 0; b < (int) barTops.size(); ++b)
    {
        // Tops are measured downwards: at height 100, a value of 0.25 gives 75, an empty bar 100
        // and a full one 0. Values outside 0..1 are limited for display only.
        const float top = height - height * (float) juce::jlimit (0.0, 1.0, data[(size_t) b]);
        const float old = std::exchange (barTops[(size_t) b], top);
        if (old == top)
            continue;
        if (first < 0)
            first = b;
        last = b;
        // The old top counts too, otherwise a bar that shrank would leave its upper part on
        // screen.
        highest = std::min ({ highest, top, old });
    }
    if (first >= 0)
    {
        // Bars 3 to 5 at zoom 1 give x = 6 and width 6. Tops can be fractional, so the rectangle
        // starts one row above the rounded-down top.
        const int step = baseBarWidth * zoom;
        const int top = std::max (0, (int) std::floor (highest) - 1);
        repaint (step * first, top, step * (last + 1 - first), getHeight() - top);
    }
}

void ValueTable::updateLabel()
{
    if (hoveredBin < 0)
        return;

    // The 200-pixel label stays 20 pixels from the pointer, on the side with more room. With
    // 0..1024 visible and x = 700 it spans 480 to 680, right-aligned towards the pointer.
    const float x = juce::jlimit (visibleMinX, visibleMaxX, lastPosition.x);
    const bool leftHalf = x < (visibleMinX + visibleMaxX) * 0.5f;
    valueLabel.setTopLeftPosition ((int) (leftHalf ? x + 20.0f : x - 220.0f), 5);
    valueLabel.setJustificationType (leftHalf ? juce::Justification::centredLeft : juce::Justification::centredRight);
    valueLabel.setText (valueTableEdits::binLabelText (hoveredBin, data[(size_t) hoveredBin]), juce::dontSendNotification);
}

void ValueTable::setZoom (int newZoom)
{
    // Set before setSize, because resized compares the new size with tableWidth(), which depends
    // on zoom.
    zoom = juce::jlimit (1, 64, newZoom);
    setSize (tableWidth(), (int) height);
    repaint();
}

void ValueTable::setVisibleRange (float minX, float maxX) noexcept
{
    visibleMinX = minX;
    visibleMaxX = maxX;
}

void ValueTable::setReadOnly (bool shouldBeReadOnly)
{
    readOnly = shouldBeReadOnly;
    setMouseCursor (readOnly ? juce::MouseCursor::NormalCursor : juce::MouseCursor::CrosshairCursor);
    if (readOnly)
    {
        // Mouse handlers return early once the table is read-only, so mouseUp could no longer
        // close an open fine edit.
        endFineEdit();
        ctrlDown = false;
        valueLabel.setVisible (true);
    }
}

void ValueTable::setHoveredBin (int bin)
{
    hoveredBin = juce::jlimit (-1, numHarmonics - 1, bin);
    if (hoveredBin >= 0)
    {
        // No pointer is involved here, so the bar's left edge stands in for it when the label is
        // placed: bin 10 at zoom 2 gives x = 40.
        lastPosition = { (float) (baseBarWidth * zoom * hoveredBin), 0.0f };
        updateLabel();
        valueLabel.setVisible (true);
    }
    repaint();
}

//==================================================================================================
int ValueTable::binUnder (float x, bool dragging) const noexcept
{
    // Limits x to the part on screen, so a drag beyond the viewport stays on the outermost visible
    // bar. A drag is also kept inside the table: at zoom 1 the range reaches 1024, but the last
    // pixel is 1022.
    x = juce::jlimit (visibleMinX, visibleMaxX, x);
    if (dragging)
        x = juce::jlimit (0.0f, (float) (tableWidth() - 1), x);
    return valueTableEdits::binAt (x, tableWidth());
}

void ValueTable::followPointer (juce::Point<float> position)
{
    lastPosition = position;
    hoveredBin = binUnder (position.x, false);
    repaint();
    updateLabel();
}

void ValueTable::setBin (int bin, float y, double scale)
{
    // The bar top keeps the pointer's exact row while the value depends on scale, so the two can
    // differ slightly until the tops are recomputed from the data.
    y = juce::jlimit (0.0f, height, y);
    barTops[(size_t) bin] = y;
    data[(size_t) bin] = valueTableEdits::valueAt (y, height, scale);
}

void ValueTable::notify (bool gestureUnderWay)
{
    if (onChange != nullptr)
        onChange (gestureUnderWay);
}

//==================================================================================================
void ValueTable::mouseEnter (const juce::MouseEvent& e)
{
    if (readOnly)
        return;
    ctrlDown = e.mods.isCtrlDown();
    valueLabel.setVisible (true);
}

void ValueTable::mouseExit (const juce::MouseEvent&)
{
    // A read-only table keeps its last hovered bin and label when the pointer leaves.
    if (readOnly)
        return;
    ctrlDown = false;
    valueLabel.setVisible (false);
    hoveredBin = -1;
    repaint();
}

void ValueTable::mouseMove (const juce::MouseEvent& e)
{
    followPointer (e.position);
}

void ValueTable::mouseDown (const juce::MouseEvent& e)
{
    if (readOnly)
    {
        followPointer (e.position);
        return;
    }

    if (e.mods.isPopupMenu())
    {
        // An existing hover is kept, since buildMenu and handleMenuResult both work from
        // hoveredBin.
        if (hoveredBin < 0)
            hoveredBin = binUnder (e.position.x, false);
        valueLabel.setVisible (false);
        menuOpen = true;

        auto menu = buildMenu();
        menu.setLookAndFeel (menuLookAndFeel);
        // The menu may be answered after the table is gone; the weak reference then yields null
        // and the result is dropped.
        auto onResult = [safe = juce::WeakReference<ValueTable> (this)] (int result)
        {
            if (auto* table = safe.get())
                table->handleMenuResult (result);
        };
        showContextMenu (menu, menuPresenter, *this, std::move (onResult));
        return;
    }

    // The click that follows a menu belongs to the menu, not to the bars: its whole gesture is ignored.
    ignoringGesture = menuOpen;
    // menuOpen ends with this press, while ignoringGesture carries on through the drags until
    // mouseUp resets it.
    if (menuOpen)
    {
        menuOpen = false;
        return;
    }

    // Every gesture's line starts at its own press, also when it begins as a fine edit.
    const auto p = e.position.withY (juce::jlimit (0.0f, height, e.position.y));
    lastPosition = previousPosition = p;

    ctrlDown = e.mods.isCtrlDown();
    // A plain press sets its bar at once. With Ctrl the press alone changes no value.
    if (! ctrlDown)
    {
        hoveredBin = binUnder (p.x, true);
        setBin (hoveredBin, p.y, fourDecimals);
        updateLabel();
        repaint();
    }
    notify (true);
}

void ValueTable::mouseDrag (const juce::MouseEvent& e)
{
    if (readOnly)
    {
        followPointer (e.position);
        return;
    }
    if (menuOpen || ignoringGesture || ! e.mods.isLeftButtonDown())
        return;

    ctrlDown = e.mods.isCtrlDown();
    if (ctrlDown)
    {
        fineEditDrag (e);
        notify (true);
        return;
    }

    // Letting go of Ctrl in mid-drag returns to drawing. The fine edit left previousPosition
    // alone, so the line continues from the last drawn point.
    endFineEdit();
    // Limiting both axes lets a drag past the top or bottom edge give full or empty bars.
    const juce::Point<float> p { juce::jlimit (0.0f, (float) (tableWidth() - 1), e.position.x),
                                 juce::jlimit (0.0f, height, e.position.y) };
    lastPosition = p;
    hoveredBin = binUnder (p.x, true);

    valueTableEdits::drawLine (data, barTops, height, tableWidth(), { previousPosition.x, previousPosition.y }, { p.x, p.y });
    // The bin under the pointer settles on two decimals so a slow drag lands on round values.
    data[(size_t) hoveredBin] = valueTableEdits::valueAt (p.y, height, twoDecimals);
    // Moved only after drawing, so that the next segment starts where this one ended.
    previousPosition = p;

    repaint();
    updateLabel();
    notify (true);
}

void ValueTable::fineEditDrag (const juce::MouseEvent& e)
{
    // The first call only records the starting point and changes no value; later calls measure
    // from it. The bin stays fixed for the whole fine edit, however far the pointer moves
    // sideways.
    if (! fineEditActive)
    {
        fineEditActive = true;
        fineEditBin = hoveredBin >= 0 ? hoveredBin : binUnder (e.position.x, true);
        hoveredBin = fineEditBin;
        fineEditStartValue = data[(size_t) fineEditBin];
        fineEditStartScreen = e.getScreenPosition().toFloat();
        e.source.enableUnboundedMouseMovement (true);
        repaint();
        return;
    }

    const auto screenY = (float) e.getScreenY();
    // Computed from the start value each time, so rounding doesn't build up: from 0.5, moving 200
    // pixels up gives 0.52. Movement past a limit has to be undone before the value changes again.
    const auto v = juce::jlimit (0.0, 1.0, fineEditStartValue + (double) (fineEditStartScreen.y - screenY) * fineStepPerPixel);
    data[(size_t) fineEditBin] = v;
    barTops[(size_t) fineEditBin] = height - height * (float) v;
    repaint();
    updateLabel();
}

void ValueTable::endFineEdit()
{
    // Several paths call this, often with no fine edit open; without this test they would make the
    // pointer jump to an old position.
    if (! fineEditActive)
        return;
    fineEditActive = false;

    auto source = juce::Desktop::getInstance().getMainMouseSource();
    source.enableUnboundedMouseMovement (false);
    source.setScreenPosition (fineEditStartScreen);
}

void ValueTable::mouseUp (const juce::MouseEvent& e)
{
    // The exchange also resets the flag, so only the one gesture after a menu is skipped.
    if (readOnly || e.mods.isPopupMenu() || std::exchange (ignoringGesture, false))
        return;

    endFineEdit();
    lastPosition = e.position;
    hoveredBin = binUnder (e.position.x, false);

    if (phaseMode)
    {
        // This can change bins the drag never touched, so every top is recomputed, and before the
        // callback hears that the gesture is over.
        valueTableEdits::clearFullPhases (data);
        for (size_t i = 0; i < barTops.size(); ++i)
            barTops[i] = height - height * (float) juce::jlimit (0.0, 1.0, data[i]);
    }
    repaint();
    updateLabel();
    notify (false);
}

void ValueTable::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    if (readOnly)
        return;

    ctrlDown = mods.isCtrlDown();
    // Gives the pointer back as soon as Ctrl is released, without waiting for the next drag event.
    if (! ctrlDown && fineEditActive && mods.isAnyMouseButtonDown())
        endFineEdit();
    repaint();
}

//==================================================================================================
juce::PopupMenu ValueTable::buildMenu() const
{
    using namespace valueTableEdits;
    // Counted from 1 for the captions: hovered bin 7 gives 8, and no hover gives 1.
    const int n = juce::jmax (0, hoveredBin) + 1;

    juce::PopupMenu menu;
    menu.addSectionHeader ("Clear Index");
    menu.addItem (clearAll, "All");
    menu.addItem (clearLow, lowFrequencyText (n));
    menu.addItem (clearHigh, highFrequencyText (n));
    menu.addItem (clearOdd, "Odd");
    menu.addItem (clearEven, "Even");
    menu.addSectionHeader ("Generate");
    menu.addItem (generateSaw, "Saw");
    menu.addItem (generateSquare, "Squ");
    menu.addItem (generateRandom, "Random");
    return menu;
}

void ValueTable::handleMenuResult (int result)
{
    // The pointer has probably moved while the menu was up, so this is updated even when the menu
    // is dismissed.
    lastPosition = getMouseXYRelative().toFloat();
    if (result == 0)
        return;

    juce::Random random;
    random.setSeedRandomly();
    valueTableEdits::applyMenuEntry (result, data, juce::jmax (0, hoveredBin), random);

    // The callback runs before the refresh, so any change it makes to the data also reaches the
    // bar tops.
    notify (false);
    refreshFromData();
    repaint();
}

//==================================================================================================
void ValueTable::resized()
{
    // Undoes any size set from outside. The nested call finds matching sizes and stops there.
    if (getWidth() != tableWidth() || getHeight() != (int) height)
        setSize (tableWidth(), (int) height);
}

void ValueTable::paint (juce::Graphics& g)
{
    const int step = baseBarWidth * zoom;
    const int h = (int) height;

    g.fillAll (backgroundColour);

    g.setColour (octaveColour);
    for (auto bin : octaveBins)
        g.fillRect (step * (bin - 1), 0, step - 1, h);

    // Only the bins inside the clip are drawn: at high zoom the table is tens of thousands of pixels wide.
    const auto clip = g.getClipBounds();
    // With 8-pixel steps, a clip from 100 to 140 draws bins 12 to 17.
    const int first = juce::jlimit (0, numHarmonics - 1, clip.getX() / step);
    const int last = juce::jlimit (0, numHarmonics - 1, clip.getRight() / step);
    // At zoom 1 a bar has only 2 pixels and uses both; from zoom 2 on, one pixel separates
    // neighbours.
    const int barWidth = zoom == 1 ? step : step - 1;

    for (int b = first; b <= last; ++b)
    {
        const bool dim = ctrlDown && b != hoveredBin;
        g.setColour (dim ? dimmedBarColour : barColour);
        const float top = barTops[(size_t) b];
        // Empty bars (most of a spectrum) paint nothing: skipping them saves a rasterised
        // rectangle each.
        if (top >= height)
            continue;
        g.fillRect (juce::Rectangle<float> ((float) (step * b), top, (float) barWidth, height - top));
    }

    if (hoveredBin >= 0)
    {
        const juce::Rectangle<int> column (step * hoveredBin, 0, step, h);
        // At zoom 1 an outline would cover the whole 2-pixel column and hide the bar, so the
        // translucent fill is used instead.
        if (ctrlDown && zoom > 1)
        {
            g.setColour (juce::Colours::white);
            g.drawRect (column, 1);
        }
        else
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x33));
            g.fillRect (column);
        }
    }
}
} // namespace velmora
