#pragma once

#include <array>
#include <functional>
#include <vector>

#include "design/CurveRasteriser.h"
#include "design/MsegPoint.h"

namespace velmora
{
/** A position in the curve editor's pixel space: x 0..1023 (column), y 0 (top) .. 399. */
struct CurvePosition
{
    float x = 0.0f;
    float y = 0.0f;
};

/** The curve editor without its Component: one designer curve (a point list and its published
    values, both owned by the designer), its rasterised column table and
    every edit the mouse gestures perform, plus the gesture state (hover, press counter, pending
    insertion, drag origin, fine mode, constraint modes).

    The curve always starts with a start point at x 0 and ends with an end point at x 1023; both
    move only vertically and are never deleted. Edits keep the list ordered by x (a drag swaps a
    point with at most one neighbour per event); nothing sorts it.

    How a Component drives it (all coordinates relative to its 1024 x 400 area):
    - mouseMove         -> pointerMoved (x, y) with the pointer in whole pixels
    - mouseExit         -> pointerExited()
    - left mouseDown    -> leftPressed (position)     (right button: show the menu instead)
    - mouseDrag         -> dragged (position, ctrlDown); while isFineDrag() the component hides the
                           pointer and turns on unbounded movement (positions may leave the area)
    - left mouseUp      -> if leftReleased() returns true the drag has ended: turn unbounded
                           movement off and put the system pointer on getPoint (getHoveredIndex())
    - modifierKeysChanged: shiftChanged (shiftDown); and, while isDragging(), switch unbounded
                           movement to the new Ctrl state (switching it off puts the system
                           pointer back where it last was, so this comes first), put the system
                           pointer on the dragged point, then fineModeChanged (ctrlDown, pointer)
                           with the pointer where it now is
    - mouseWheelMove    -> wheelMoved (deltaY, shiftDown)
    - menu "Fix to X" / "Fix to Y" / "Unjump" -> chooseMode (1 / 2 / 3);
      "Reset all segment" -> resetAllSegments()
    After any call, repaint from getColumns(), getPoints(), getHoveredIndex(), getActiveMode().
    Every change of the list recalculates at once and calls onChange (the designer's recalculate);
    every finished edit calls onEdit once.

    Bounds: no edit grows the list past maxCurvePoints, and no edit adds weight to a segment
    whose control polygon would then exceed maxSegmentPolygon (such insertions and wheel steps
    are ignored). Message thread only. */
class CurveEditModel
{
public:
    /** Constraint modes of a Shift-drag. 0 is free movement (Shift not held). */
    enum Mode { freeMode = 0, fixToX = 1, fixToY = 2, unjump = 3 };

    /** Half-size of the square around a point that counts as hovering it. */
    static constexpr int hitRadius = 10;
    /** In fine mode the pointer moves this many pixels per pixel of point movement. */
    static constexpr float fineDivisor = 20.0f;

    CurveEditModel (std::vector<MsegPoint>& points, std::array<float, curveWidth>& publishedValues,
                    const FactorialTable& factorials, std::function<void()> onChange = {});

    /** Called after every recalculation. */
    std::function<void()> onChange;

    /** Called once at the end of every edit that changed the points, with the points as they were
        before it: a whole press (with its drag, deletion or insertion) up to the release, a wheel
        step of a weight, a reset of all segments. The list now holds the points after it. The
        undo history records these. */
    std::function<void (std::vector<MsegPoint> before)> onEdit;

    //==============================================================================================
    /** Rasterises the list, publishes its values and calls onChange. Call it after replacing the
        point list from outside (preset or state load). */
    void recalculate();

    const std::vector<MsegPoint>& getPoints() const noexcept { return points; }
    /** Pixel row of the curve in each column (what is drawn). */
    const CurveColumns& getColumns() const noexcept { return columns; }
    CurvePosition getPoint (int index) const;

    int getHoveredIndex() const noexcept { return hovered; }
    int getChosenMode() const noexcept { return chosenMode; }
    int getActiveMode() const noexcept { return activeMode; }
    bool isDragging() const noexcept { return dragging; }
    bool isFineDrag() const noexcept { return dragging && fine; }
    bool hasPendingInsertion() const noexcept { return pendingInsertion; }

    //==============================================================================================
    // Gestures.

    /** Pointer moved with no button: hover follows it; a following press counts as a first press. */
    void pointerMoved (int x, int y);
    void pointerExited();

    /** Left press. On empty space between two points it arms an insertion (an anchor if the
        button is released without a drag, a control point if a drag follows); on a hovered point
        a second press without pointer movement deletes it (never the start or end point). The
        press position is where a following drag counts its offsets from. */
    void leftPressed (CurvePosition pointer);
    void leftPressed (int x, int y) { leftPressed (CurvePosition { (float) x, (float) y }); }

    /** Drag event. The first one inserts the pending control point at the press; then the hovered
        (or new) point moves by the pointer's offset since the press, divided by 20 when ctrlDown,
        under the active mode, so it follows the pointer from the first event on. */
    void dragged (CurvePosition pointer, bool ctrlDown);

    /** Left release. Inserts a pending anchor; returns true when a drag of a point has ended. */
    bool leftReleased();

    /** Ctrl changed during a drag: fine mode follows it and the drag restarts from the current
        point and pointer positions, so the point does not jump. */
    void fineModeChanged (bool ctrlDown, CurvePosition pointer);

    /** Shift held: the active mode becomes the chosen one; released: free movement. */
    void shiftChanged (bool shiftDown);

    /** Wheel over a hovered inner point: deltaY > 0 raises its weight (6 makes it an anchor),
        deltaY < 0 lowers it (below 6 it is a control point); with Shift the chosen mode steps
        instead (down 1 > 2 > 3 > 1, up 1 > 3 > 2 > 1). Returns true when something changed. */
    bool wheelMoved (float deltaY, bool shiftDown);

    /** The popup menu's mode choice (1..3). */
    void chooseMode (int mode);

    //==============================================================================================
    // Plain operations on the list (each recalculates when it changes something).

    /** The first point whose 21 x 21 pixel square holds (x, y), or -1. */
    int hitTest (int x, int y) const;

    /** Index of the point after which a press at column x inserts, or -1 when x lies on a
        point's column or outside every gap. */
    int insertionIndexAt (int x) const;

    /** Inserts an anchor {1, x, y, 6} / a control point {3, x, y, 1} after index afterIndex.
        Returns the new point's index, or -1 when refused (bounds, or afterIndex is the end). */
    int insertAnchor (int afterIndex, float x, float y);
    int insertControlPoint (int afterIndex, float x, float y);

    /** Deletes an inner point; the start and end points stay. Returns true when deleted. */
    bool deletePoint (int index);

    /** Moves a point to (x, y) clamped to the canvas, honouring the start and end points'
        vertical-only movement, the given mode and the reordering rule. Returns its new index. */
    int movePoint (int index, float x, float y, int mode);

    /** Raises (up) or lowers the weight of an inner point by one within 1..6; weight 6 is an
        anchor, below 6 a control point. Returns true when the weight changed. */
    bool stepWeight (int index, bool up);

    /** Deletes every point except the start and end points (they keep their heights). */
    void resetAllSegments();

private:
    bool isInner (int index) const noexcept;
    int insertPoint (int afterIndex, const MsegPoint& point);
    void startDragFrom (CurvePosition pointer);
    /** Ends the press gesture: reports it through onEdit when the points changed. */
    void finishGesture();
    void reportEdit (std::vector<MsegPoint> before);

    std::vector<MsegPoint>& points;
    std::array<float, curveWidth>& published;
    const FactorialTable& factorials;
    CurveColumns columns {};

    int pointerX = 0, pointerY = 0;
    CurvePosition pressPosition;
    int hovered = -1;
    int pressCounter = 0;
    bool pendingInsertion = false;
    int pendingAfter = -1;
    bool dragging = false;
    bool fine = false;
    CurvePosition dragOriginPointer, dragOriginPoint;
    /** The points at the press of the gesture under way (between leftPressed and leftReleased). */
    std::vector<MsegPoint> gestureStart;
    bool gestureOpen = false;
    int chosenMode = fixToX;
    int activeMode = freeMode;
};
} // namespace velmora
