/*
 * Turns pointer gestures into edits of a curve's point list and keeps the drawn columns, the
 * published values and the hovered index in step with it. The gesture methods work out which point
 * is meant and call the list operations; an operation that changes the list ends in recalculate(),
 * which rasterises, publishes and then calls onChange. leftPressed keeps a copy of the list that
 * is compared at the release, so a press, its drag and its release reach onEdit as one edit.
 * Points can swap places while moving, so a drag goes on with the index movePoint returns.
 */
#include "design/CurveEditModel.h"

#include "design/CurveRepair.h"

#include <algorithm>
#include <utility>

namespace velmora
{
namespace
{
/** Control polygon size of the segment between the anchors at from and to. */
int segmentPolygon (const std::vector<MsegPoint>& points, size_t from, size_t to)
{
    // The two anchors count once each and a control point counts by its weight, as in the
    // rasteriser: controls of weight 3 and 1 give 2 + 3 + 1 = 6.
    int size = 2;
    for (size_t i = from + 1; i < to; ++i)
        size += std::max (0, points[i].curveRate);
    return size;
}

/** Control polygon size of the segment holding a control point, or the larger of the two
    segments meeting at an anchor. */
int polygonAround (const std::vector<MsegPoint>& points, size_t index)
{
    const auto isAnchor = [&points] (size_t i) { return ! points[i].isControl(); };

    size_t before = index, after = index;
    // The walk looks past index itself, so for an anchor it finds the neighbouring anchors on both
    // sides; it stops at the ends of the list.
    while (before > 0 && ! (before < index && isAnchor (before)))
        --before;
    while (after + 1 < points.size() && ! (after > index && isAnchor (after)))
        ++after;

    if (! isAnchor (index))
        return segmentPolygon (points, before, after);
    return std::max (index > 0 ? segmentPolygon (points, before, index) : 0,
                     index + 1 < points.size() ? segmentPolygon (points, index, after) : 0);
}

/** An edit at index may not grow its segment past the bound. */
bool growsPastBound (const std::vector<MsegPoint>& before, const std::vector<MsegPoint>& after, size_t index)
{
    // Lowering a weight can grow a segment too: an anchor dropping to weight 5 joins its two
    // segments, so polygons of 4 and 3 become 2 + 2 + 5 + 1 = 10. A segment already over the bound
    // may still shrink, as only growth is refused.
    const int grown = polygonAround (after, index);
    return grown > maxSegmentPolygon && (index >= before.size() || grown > polygonAround (before, index));
}
} // namespace

CurveEditModel::CurveEditModel (std::vector<MsegPoint>& pointList, std::array<float, curveWidth>& publishedValues,
                                const FactorialTable& factorialTable, std::function<void()> changeCallback)
    : onChange (std::move (changeCallback)),
      points (pointList),
      published (publishedValues),
      factorials (factorialTable)
{
}

void CurveEditModel::recalculate()
{
    // The list may have been replaced from outside with fewer points.
    if (hovered >= (int) points.size())
        hovered = -1;
    CurveRasteriser::rasterise (points, factorials, columns);
    CurveRasteriser::publish (columns, published);
    if (onChange)
        onChange();
}

CurvePosition CurveEditModel::getPoint (int index) const
{
    if (index < 0 || index >= (int) points.size())
        return {};
    const auto& p = points[(size_t) index];
    return { p.pointX, p.pointY };
}

bool CurveEditModel::isInner (int index) const noexcept
{
    return index > 0 && index + 1 < (int) points.size();
}

//==================================================================================================
int CurveEditModel::hitTest (int x, int y) const
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto& p = points[i];
        if ((int) (p.pointX - (float) hitRadius) <= x && x <= (int) (p.pointX + (float) hitRadius)
            && (int) (p.pointY - (float) hitRadius) <= y && y <= (int) (p.pointY + (float) hitRadius))
            return (int) i;
    }
    return -1;
}

int CurveEditModel::insertionIndexAt (int x) const
{
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i].pointX == (float) x)
            return -1;

    // Both bounds are strict on whole columns: between points at 100.4 and 150, columns 101 to 149
    // insert and 100 is refused. Points on adjacent columns have no gap.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if ((int) points[i].pointX < x && x < (int) points[i + 1].pointX)
            return (int) i;
    return -1;
}

int CurveEditModel::insertPoint (int afterIndex, const MsegPoint& point)
{
    if (afterIndex < 0 || afterIndex + 1 >= (int) points.size() || (int) points.size() >= maxCurvePoints)
        return -1;

    // Built on a copy so that a refusal leaves the list untouched. An anchor needs no polygon
    // check, since it splits a segment and adds no weight to either part.
    auto candidate = points;
    const auto index = (size_t) afterIndex + 1;
    candidate.insert (candidate.begin() + (std::ptrdiff_t) index, point);
    if (point.isControl() && polygonAround (candidate, index) > maxSegmentPolygon)
        return -1;

    points.swap (candidate);
    // Points behind the insertion move up by one: inserting after 2 turns a hovered index of 3
    // into 4.
    if (hovered > afterIndex)
        ++hovered;
    recalculate();
    return (int) index;
}

int CurveEditModel::insertAnchor (int afterIndex, float x, float y)
{
    return insertPoint (afterIndex, { MsegPoint::anchorPoint, x, y, MsegPoint::anchorWeight });
}

int CurveEditModel::insertControlPoint (int afterIndex, float x, float y)
{
    return insertPoint (afterIndex, { MsegPoint::controlPoint, x, y, MsegPoint::minimumWeight });
}

bool CurveEditModel::deletePoint (int index)
{
    if (! isInner (index))
        return false;
    points.erase (points.begin() + index);
    if (hovered == index)
        hovered = -1;
    else if (hovered > index)
        --hovered;
    recalculate();
    return true;
}

int CurveEditModel::movePoint (int index, float x, float y, int mode)
{
    if (index < 0 || index >= (int) points.size())
        return index;

    x = std::clamp (x, 0.0f, curveMaxX);
    y = std::clamp (y, 0.0f, curveMaxY);
    auto& p = points[(size_t) index];

    if (! isInner (index))
    {
        p.pointY = y;
        recalculate();
        return index;
    }

    switch (mode)
    {
        case fixToX:
            p.pointY = y;
            break;
        case fixToY:
            p.pointX = x;
            break;
        case unjump:
        {
            // Stay one pixel short of both neighbours; with no room left, x stays.
            const float lo = points[(size_t) index - 1].pointX + 1.0f;
            // Neighbours at 100 and 200 allow 101 to 199, but neighbours at 100 and 101 give lo
            // 101 and hi 100, a range std::clamp must not be given.
            const float hi = points[(size_t) index + 1].pointX - 1.0f;
            if (lo <= hi)
                p.pointX = std::clamp (x, lo, hi);
            p.pointY = y;
            break;
        }
        default:
            p.pointX = x;
            p.pointY = y;
            break;
    }

    // At most one swap each way per move; the start and end points are never passed.
    const int last = (int) points.size() - 1;
    if (index + 1 != last && points[(size_t) index].pointX >= points[(size_t) index + 1].pointX)
    {
        std::swap (points[(size_t) index], points[(size_t) index + 1]);
        ++index;
    }
    // An equal column also swaps here, which reverses a tie swapped just above: dropped on the
    // right neighbour's column 200 the point keeps its place, at 201 it passes. On the left
    // neighbour's column it passes at once.
    if (index != 1 && points[(size_t) index - 1].pointX >= points[(size_t) index].pointX)
    {
        std::swap (points[(size_t) index - 1], points[(size_t) index]);
        --index;
    }

    recalculate();
    return index;
}

bool CurveEditModel::stepWeight (int index, bool up)
{
    if (! isInner (index))
        return false;

    auto candidate = points;
    auto& p = candidate[(size_t) index];
    if (up)
    {
        p.curveRate = std::min (p.curveRate + 1, MsegPoint::anchorWeight);
        if (p.curveRate >= MsegPoint::anchorWeight)
            p.segType = MsegPoint::anchorPoint;
    }
    else
    {
        p.curveRate = std::max (p.curveRate - 1, MsegPoint::minimumWeight);
        if (p.curveRate < MsegPoint::anchorWeight)
            p.segType = MsegPoint::controlPoint;
    }

    const auto& old = points[(size_t) index];
    // At either limit the step changes nothing: up on an anchor stays 6, down on weight 1 stays 1.
    // The type is compared too, as a step may change it while the weight stays the same.
    if (p.curveRate == old.curveRate && p.segType == old.segType)
        return false;
    if (growsPastBound (points, candidate, (size_t) index))
        return false;

    points.swap (candidate);
    recalculate();
    return true;
}

void CurveEditModel::resetAllSegments()
{
    auto before = points;
    if (points.size() > 2)
        points.erase (points.begin() + 1, points.end() - 1);
    recalculate();
    hovered = hitTest (pointerX, pointerY);
    reportEdit (std::move (before));
}

void CurveEditModel::reportEdit (std::vector<MsegPoint> before)
{
    // Comparing the contents drops gestures with no net effect, such as a drag that returns the
    // point to where it began.
    if (onEdit != nullptr && before != points)
        onEdit (std::move (before));
}

void CurveEditModel::finishGesture()
{
    if (! gestureOpen)
        return;
    gestureOpen = false;
    reportEdit (std::move (gestureStart));
    gestureStart.clear();
}

//==================================================================================================
void CurveEditModel::pointerMoved (int x, int y)
{
    pointerX = x;
    pointerY = y;
    hovered = hitTest (x, y);
    pressCounter = 0;
}

void CurveEditModel::pointerExited()
{
    hovered = -1;
}

void CurveEditModel::leftPressed (CurvePosition pointer)
{
    const int x = (int) pointer.x, y = (int) pointer.y;
    // A press without its release (the release went elsewhere) still ends as an edit of its own.
    finishGesture();
    gestureStart = points;
    gestureOpen = true;
    pressPosition = pointer;
    pointerX = x;
    pointerY = y;
    hovered = hitTest (x, y);
    ++pressCounter;
    pendingInsertion = false;

    if (hovered < 0)
    {
        pendingAfter = insertionIndexAt (x);
        pendingInsertion = pendingAfter >= 0;
        return;
    }

    if (pressCounter > 1 && isInner (hovered))
    {
        deletePoint (hovered);
        // The square may now hold another point. With the counter back at 0 the next press counts
        // as the first, so a quick third press does not delete that neighbour too.
        hovered = hitTest (x, y);
        pressCounter = 0;
    }
}

void CurveEditModel::dragged (CurvePosition pointer, bool ctrlDown)
{
    if (pendingInsertion)
    {
        // The new point appears at the press and is dragged from there by this same event.
        const int inserted = insertControlPoint (pendingAfter, (float) pointerX, (float) pointerY);
        hovered = inserted >= 0 ? inserted : hitTest (pointerX, pointerY);
        pendingInsertion = false;
        pressCounter = 0;
        if (inserted < 0)
            return;
    }

    if (hovered < 0 || hovered >= (int) points.size())
        return;

    if (! dragging)
    {
        // Offsets count from the press, so the movement up to this first event is not lost.
        dragging = true;
        fine = ctrlDown;
        startDragFrom (pressPosition);
    }
    else if (fine != ctrlDown)
    {
        // The divisor changes: restart from here so the point does not jump.
        fine = ctrlDown;
        startDragFrom (pointer);
    }

    // Offsets are taken from the origin each time and not added up event by event, so clamping
    // loses nothing: a pointer that leaves the canvas and comes back finds the point at its old
    // offset.
    float dx = pointer.x - dragOriginPointer.x;
    float dy = pointer.y - dragOriginPointer.y;
    if (fine)
    {
        // A pointer 50 pixels right of the origin moves a point from 300 to 302.5.
        dx /= fineDivisor;
        dy /= fineDivisor;
    }

    hovered = movePoint (hovered, dragOriginPoint.x + dx, dragOriginPoint.y + dy, activeMode);
    pressCounter = 0;
}

bool CurveEditModel::leftReleased()
{
    bool dragEnded = false;
    if (pendingInsertion)
    {
        insertAnchor (pendingAfter, (float) pointerX, (float) pointerY);
        hovered = hitTest (pointerX, pointerY);
        pendingInsertion = false;
        pressCounter = 0;
    }
    else if (dragging)
    {
        dragging = false;
        fine = false;
        dragEnded = true;
    }
    // Comes after the pending insertion so that the new anchor is in the reported edit; a deletion
    // made by the press is reported here as well.
    finishGesture();
    return dragEnded;
}

void CurveEditModel::fineModeChanged (bool ctrlDown, CurvePosition pointer)
{
    if (! dragging || hovered < 0 || hovered >= (int) points.size())
        return;
    fine = ctrlDown;
    startDragFrom (pointer);
}

void CurveEditModel::startDragFrom (CurvePosition pointer)
{
    dragOriginPointer = pointer;
    dragOriginPoint = getPoint (hovered);
}

void CurveEditModel::shiftChanged (bool shiftDown)
{
    // The drag origin stays as it is, so after Shift is released during a drag the next event puts
    // the point at its full offset from that origin.
    activeMode = shiftDown ? chosenMode : freeMode;
}

bool CurveEditModel::wheelMoved (float deltaY, bool shiftDown)
{
    if (! isInner (hovered) || deltaY == 0.0f)
        return false;

    if (shiftDown)
    {
        // Indexed by the current mode; slot 0 is a filler, as chosenMode starts at 1 and
        // chooseMode accepts only 1 to 3.
        static constexpr int downward[] = { 0, 2, 3, 1 };
        static constexpr int upward[] = { 0, 3, 1, 2 };
        chosenMode = deltaY < 0.0f ? downward[chosenMode] : upward[chosenMode];
        activeMode = chosenMode;
        return true;
    }

    auto before = points;
    if (! stepWeight (hovered, deltaY > 0.0f))
        return false;
    reportEdit (std::move (before));
    return true;
}

void CurveEditModel::chooseMode (int mode)
{
    // Only the choice is stored; activeMode takes it up at the next shiftChanged with Shift held.
    if (mode >= fixToX && mode <= unjump)
        chosenMode = mode;
}
} // namespace velmora
