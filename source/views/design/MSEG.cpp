#include "views/design/MSEG.h"

#include <utility>

#include "design/CurveRasteriser.h"
#include "ui/ColumnPath.h"
#include "ui/Palette.h"
#include "ui/StrokeReach.h"

namespace velmora
{
namespace
{
    constexpr juce::uint32 backgroundColour = 0xff12171a;
    constexpr juce::uint32 anchorColour = 0xffbfbfff;
    constexpr juce::uint32 ringColour = 0xffff3e42;
    /** Hovered anchors and every control point. */
    constexpr juce::uint32 highlightColour = 0xffff0000;
    constexpr juce::uint32 curveColour = palette::text;

    constexpr float dotDiameter = 8.0f;
    constexpr float ringDiameter = 20.0f;
    constexpr float ringThickness = 1.5f;
    constexpr float curveThickness = 2.5f;
    constexpr float guideThickness = 0.5f;
    constexpr int curveReach = strokeReach (curveThickness);
    /** Rows a curve travels up and down (summed over its columns) beyond which it is painted
        from a layer; a curve through a few anchors travels a few hundred. */
    constexpr float layerTravel = 8.0f * (float) MSEG::canvasHeight;

    CurvePosition positionOf (const juce::MouseEvent& e) noexcept
    {
        return { e.position.x, e.position.y };
    }
} // namespace

MSEG::MSEG (DesignerCurve& curve, std::function<void()> onChange, std::function<void (std::vector<MsegPoint>)> onEdit)
    : model (curve.points, curve.values, factorialTable()),
      anchorDot (dotDiameter, 0.0f, juce::Colour (anchorColour)),
      highlightDot (dotDiameter, 0.0f, juce::Colour (highlightColour)),
      ring (ringDiameter, ringThickness, juce::Colour (ringColour))
{
    model.onEdit = std::move (onEdit);
    setSize (canvasWidth, canvasHeight);
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    setTooltip ("Draw the curve: click to add an anchor, press and drag to add a control point that bends the curve, drag a "
                "point to move it (Shift: the constraint of the right-button menu; Ctrl: fine), press a point twice to delete it, "
                "turn the wheel over a point to change its weight; right-click: menu");
    model.recalculate(); // the column table to paint; no callback yet
    ownerChange = std::move (onChange);
    // During a drag the owner hears of changes once per display frame (mouse events come faster
    // than frames, and the owner's recalculation is only seen when painted); otherwise at once.
    model.onChange = [this]
    {
        changePending = model.isDragging();
        if (! changePending && ownerChange != nullptr)
            ownerChange();
    };
}

MSEG::~MSEG()
{
    if (unbounded)
        juce::Desktop::getInstance().getMainMouseSource().enableUnboundedMouseMovement (false);
}

void MSEG::flushChange()
{
    if (std::exchange (changePending, false) && ownerChange != nullptr)
        ownerChange();
}

void MSEG::recalculate()
{
    model.recalculate();
    repaintChanges();
}

juce::RectangleList<int> MSEG::paintedArea (const Painted& before, const Painted& now)
{
    juce::RectangleList<int> area;
    const auto add = [&area] (juce::Rectangle<int> r) { area.addWithoutMerging (r); };

    // The curve: in strips of columns, where a column within a stroke's reach changed, the rows
    // it passed through before and passes through now.
    constexpr int stripWidth = 32;
    const auto& a = before.columns;
    const auto& b = now.columns;
    const int width = (int) a.size();
    for (int x0 = 0; x0 < width; x0 += stripWidth)
    {
        const int from = std::max (0, x0 - curveReach), to = std::min (width, x0 + stripWidth + curveReach);
        if (std::equal (a.begin() + from, a.begin() + to, b.begin() + from))
            continue;
        float top = a[(size_t) from], bottom = top;
        for (int i = from; i < to; ++i)
        {
            top = std::min ({ top, a[(size_t) i], b[(size_t) i] });
            bottom = std::max ({ bottom, a[(size_t) i], b[(size_t) i] });
        }
        add (juce::Rectangle<int>::leftTopRightBottom (x0, (int) std::floor (top) - curveReach,
                                                       std::min (width, x0 + stripWidth), (int) std::ceil (bottom) + curveReach + 1));
    }
    // The path starts at the first point's height.
    const auto startOf = [] (const Painted& p) { return p.points.empty() ? p.columns[0] : p.points.front().pointY; };
    if (startOf (before) != startOf (now))
        for (const float y : { startOf (before), startOf (now) })
            add (juce::Rectangle<int> (-curveReach, (int) std::floor (y) - curveReach, 2 * curveReach + 1, 2 * curveReach + 1));

    // A marker where it was and where it is, when it moved, changed kind or hover.
    const auto markerArea = [] (const MsegPoint& p)
    {
        constexpr int reach = (int) ringDiameter / 2 + 2;
        return juce::Rectangle<int> ((int) std::floor (p.pointX) - reach, (int) std::floor (p.pointY) - reach, 2 * reach + 1, 2 * reach + 1);
    };
    const size_t count = std::max (before.points.size(), now.points.size());
    for (size_t i = 0; i < count; ++i)
    {
        const bool wasThere = i < before.points.size(), isThere = i < now.points.size();
        if (wasThere && isThere && before.points[i] == now.points[i]
            && ((int) i == before.hovered) == ((int) i == now.hovered))
            continue;
        if (wasThere)
            add (markerArea (before.points[i]));
        if (isThere)
            add (markerArea (now.points[i]));
    }

    const auto oldGuides = guideAreas (before), newGuides = guideAreas (now);
    if (oldGuides != newGuides)
        for (const auto* guides : { &oldGuides, &newGuides })
            for (const auto& guide : *guides)
                add (guide);
    return area;
}

std::vector<juce::Line<float>> MSEG::guideLines (const std::vector<MsegPoint>& points, int hovered, int mode)
{
    if (mode == CurveEditModel::freeMode || hovered <= 0 || hovered + 1 >= (int) points.size())
        return {};

    const auto& p = points[(size_t) hovered];
    const auto column = [] (float x, float bottom) { return juce::Line<float> (x, 0.0f, x, bottom); };
    switch (mode)
    {
        case CurveEditModel::fixToX: return { column (p.pointX + 0.5f, (float) canvasHeight) };
        case CurveEditModel::fixToY: return { { 0.0f, p.pointY + 0.5f, (float) canvasWidth, p.pointY + 0.5f } };
        case CurveEditModel::unjump: return { column (points[(size_t) hovered - 1].pointX + 1.5f, (float) canvasHeight + 1.0f),
                                              column (points[(size_t) hovered + 1].pointX - 0.5f, (float) canvasHeight + 1.0f) };
        default: return {};
    }
}

std::vector<juce::Rectangle<int>> MSEG::guideAreas (const Painted& state)
{
    std::vector<juce::Rectangle<int>> areas;
    for (const auto& line : guideLines (state.points, state.hovered, state.mode))
        areas.push_back (juce::Rectangle<float> (line.getStart(), line.getEnd()).getSmallestIntegerContainer().expanded (2));
    return areas;
}

void MSEG::repaintChanges()
{
    Painted now { model.getColumns(), model.getPoints(), model.getHoveredIndex(), model.getActiveMode() };
    if (! painted.has_value())
    {
        layer.invalidateAll();
        repaint();
    }
    else
    {
        // The layer renders the strips again; the display repaints their bounds (one rectangle:
        // the window clears and blits each rectangle of a repaint on its own).
        auto area = paintedArea (*painted, now);
        area.clipTo (getLocalBounds());
        if (layered) // otherwise the layer is rendered whole when it is next used
            for (const auto& r : area)
                layer.invalidate (r);
        if (! area.isEmpty())
            repaint (area.getBounds());
    }
    float travel = 0.0f;
    for (size_t i = 1; i < now.columns.size(); ++i)
        travel += std::abs (now.columns[i] - now.columns[i - 1]);
    const bool wasLayered = std::exchange (layered, travel > layerTravel);
    if (layered && ! wasLayered)
        layer.invalidateAll();
    painted = std::move (now);
}

void MSEG::setBackgroundFilled (bool shouldFill)
{
    backgroundFilled = shouldFill;
    layer.invalidateAll();
    repaint();
}

//==================================================================================================
juce::PopupMenu MSEG::buildMenu() const
{
    const int chosen = model.getChosenMode();
    juce::PopupMenu menu;
    menu.addSectionHeader ("Shift + Drag");
    menu.addItem (fixToXItem, "Fix to X", true, chosen == CurveEditModel::fixToX);
    menu.addItem (fixToYItem, "Fix to Y", true, chosen == CurveEditModel::fixToY);
    menu.addItem (unjumpItem, "Unjump", true, chosen == CurveEditModel::unjump);
    menu.addSectionHeader ("Segment");
    menu.addItem (resetAllItem, "Reset all segment");
    menu.addSectionHeader ("Edit");
    undoCommands.addTo (menu, undoItem, redoItem);
    return menu;
}

void MSEG::handleMenuResult (int result)
{
    switch (result)
    {
        case fixToXItem:   model.chooseMode (CurveEditModel::fixToX); break;
        case fixToYItem:   model.chooseMode (CurveEditModel::fixToY); break;
        case unjumpItem:   model.chooseMode (CurveEditModel::unjump); break;
        case resetAllItem: model.resetAllSegments(); break;
        case undoItem:
        case redoItem:     undoCommands.handle (result, undoItem, redoItem); break;
        default:           return;
    }
    repaintChanges();
}

void MSEG::showMenu()
{
    auto menu = buildMenu();
    menu.setLookAndFeel (menuLookAndFeel);
    auto onResult = [safe = juce::WeakReference<MSEG> (this)] (int result)
    {
        if (auto* editor = safe.get())
            editor->handleMenuResult (result);
    };
    showContextMenu (menu, menuPresenter, *this, std::move (onResult));
}

//==================================================================================================
void MSEG::mouseMove (const juce::MouseEvent& e)
{
    model.pointerMoved ((int) e.position.x, (int) e.position.y);
    repaintChanges();
}

void MSEG::mouseExit (const juce::MouseEvent&)
{
    model.pointerExited();
    repaintChanges();
}

void MSEG::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        showMenu();
        return;
    }
    if (! e.mods.isLeftButtonDown())
        return;

    model.leftPressed (positionOf (e));
    repaintChanges();
}

void MSEG::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    model.dragged (positionOf (e), e.mods.isCtrlDown());
    followFineMode (e.source, model.isFineDrag());
    repaintChanges();
}

void MSEG::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    flushChange();
    if (model.leftReleased())
    {
        followFineMode (e.source, false);
        placePointerOnHoveredPoint();
    }
    repaintChanges();
}

void MSEG::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    model.wheelMoved (wheel.deltaY, e.mods.isShiftDown());
    repaintChanges();
}

void MSEG::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    model.shiftChanged (mods.isShiftDown());

    if (model.isDragging())
    {
        // The drag restarts with the pointer on the point, so a new divisor or constraint makes
        // nothing jump. Unbounded movement is switched first: switching it off puts the pointer
        // back at its last position, which would undo the placing.
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        followFineMode (source, mods.isCtrlDown());
        placePointerOnHoveredPoint();
        // The origin is where the pointer really is (whole pixels, or wherever the system left
        // it), since the next drag event is reported from there.
        const auto pointer = getLocalPoint (nullptr, source.getScreenPosition());
        model.fineModeChanged (mods.isCtrlDown(), { pointer.x, pointer.y });
    }
    repaintChanges();
}

void MSEG::followFineMode (const juce::MouseInputSource& source, bool wanted)
{
    if (wanted == unbounded)
        return;
    unbounded = wanted;
    // Hides the pointer while enabled and shows it again when disabled.
    juce::MouseInputSource (source).enableUnboundedMouseMovement (wanted);
}

void MSEG::placePointerOnHoveredPoint()
{
    const auto point = model.getPoint (model.getHoveredIndex());
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (localPointToGlobal (juce::Point<float> (point.x, point.y)));
}

//==================================================================================================
void MSEG::paint (juce::Graphics& g)
{
    // A curve that travels far up and down is kept as a layer: the waveform display under it
    // repaints wherever the waveform changed, which is most of it during a drag, the curve only
    // around what moved, and stroking such a curve costs more than copying the tiles it covers
    // (the stroke's cost grows with the rows it crosses, a copy's with the area).
    if (! layered)
    {
        paintContent (g);
        return;
    }
    g.setOpacity (1.0f);
    layer.paint (g, getLocalBounds(), [this] (juce::Graphics& content) { paintContent (content); });
}

void MSEG::paintContent (juce::Graphics& g)
{
    if (backgroundFilled)
        g.fillAll (juce::Colour (backgroundColour));

    paintGuide (g);

    const auto& columns = model.getColumns();
    const auto& points = model.getPoints();
    // Only the columns the clip needs, and far enough past them that no end of the piece shows;
    // straight stretches (every segment between two anchors) become single segments.
    const auto clip = g.getClipBounds();
    const int from = std::max (0, clip.getX() - 2 * curveReach);
    const int to = std::min ((int) columns.size(), clip.getRight() + 2 * curveReach);
    juce::Path curve;
    if (from == 0)
        curve.startNewSubPath (0.0f, points.empty() ? columns[0] : points.front().pointY);
    else
        curve.startNewSubPath ((float) from, columns[(size_t) from]);
    if (to > from)
        ColumnPath::append (curve, columns.data() + from, to - from, (float) from);
    g.setColour (juce::Colour (curveColour));
    g.strokePath (curve, juce::PathStrokeType (curveThickness));

    paintPoints (g);
}

void MSEG::paintGuide (juce::Graphics& g) const
{
    g.setColour (juce::Colour (curveColour));
    for (const auto& line : guideLines (model.getPoints(), model.getHoveredIndex(), model.getActiveMode()))
        g.drawLine (line, guideThickness);
}

void MSEG::paintPoints (juce::Graphics& g)
{
    const auto& points = model.getPoints();
    const int hovered = model.getHoveredIndex();
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto& p = points[i];
        const bool isHovered = (int) i == hovered;
        const juce::Point<float> centre (p.pointX, p.pointY);
        if (! g.clipRegionIntersects (juce::Rectangle<float> (ringDiameter + 4.0f, ringDiameter + 4.0f).withCentre (centre).getSmallestIntegerContainer()))
            continue;

        (p.isControl() || isHovered ? highlightDot : anchorDot).draw (g, centre);
        if (! p.isControl() || isHovered)
            ring.draw (g, centre);
    }
}
} // namespace velmora
