#include <gtest/gtest.h>

#include "design/CurveEditModel.h"
#include "design/CurveRepair.h"

using namespace velmora;

namespace
{
struct CurveEdit : public ::testing::Test
{
    std::vector<MsegPoint> points = defaultCurve();
    std::array<float, curveWidth> published {};
    FactorialTable factorials = [] {
        FactorialTable f {};
        f[0] = 1.0;
        for (size_t n = 1; n < f.size(); ++n)
            f[n] = f[n - 1] * (double) n;
        return f;
    }();
    int changes = 0;
    CurveEditModel model { points, published, factorials, [this] { ++changes; } };

    /** A click: move there, press, release. */
    void click (int x, int y)
    {
        model.pointerMoved (x, y);
        model.leftPressed (x, y);
        model.leftReleased();
    }

    /** Press on a point and drag the pointer through the given positions, then release. */
    bool dragPoint (int x, int y, std::initializer_list<CurvePosition> path, bool ctrl = false)
    {
        model.pointerMoved (x, y);
        model.leftPressed (x, y);
        for (auto p : path)
            model.dragged (p, ctrl);
        return model.leftReleased();
    }

    void expectPoint (size_t i, int type, float x, float y, int weight)
    {
        ASSERT_LT (i, points.size());
        EXPECT_EQ (points[i].segType, type) << "point " << i;
        EXPECT_EQ (points[i].pointX, x) << "point " << i;
        EXPECT_EQ (points[i].pointY, y) << "point " << i;
        EXPECT_EQ (points[i].curveRate, weight) << "point " << i;
    }

    void setPoints (std::vector<MsegPoint> list)
    {
        points = std::move (list);
        model.recalculate();
    }
};
} // namespace

TEST_F (CurveEdit, ClickInsertsAnAnchorOfWeightSixAtTheClick)
{
    model.recalculate();
    const int before = changes;
    click (300, 100);

    ASSERT_EQ (points.size(), 3u);
    expectPoint (1, 1, 300.0f, 100.0f, 6);
    EXPECT_EQ (model.getHoveredIndex(), 1);
    EXPECT_GT (changes, before);
    EXPECT_EQ (published[300], 1.0f - 100.0f / 399.0f);
    EXPECT_FALSE (model.hasPendingInsertion());
}

TEST_F (CurveEdit, PressAndDragInsertsAControlPointThenDragsIt)
{
    model.pointerMoved (300, 100);
    model.leftPressed (300, 100);
    model.dragged ({ 310.0f, 120.0f }, false); // inserted at the press, then dragged to the pointer
    ASSERT_EQ (points.size(), 3u);
    expectPoint (1, 3, 310.0f, 120.0f, 1);
    EXPECT_EQ (model.getHoveredIndex(), 1);
    EXPECT_TRUE (model.isDragging());

    model.dragged ({ 320.0f, 140.0f }, false);
    model.dragged ({ 330.0f, 150.0f }, false);
    expectPoint (1, 3, 330.0f, 150.0f, 1);
    EXPECT_TRUE (model.leftReleased());
    EXPECT_FALSE (model.isDragging());
}

TEST_F (CurveEdit, DraggedPointsFollowThePointerFromTheFirstEvent)
{
    // Steps of every drag event, counted from the press: none of them is lost, whether the point
    // exists (an anchor at 400, 200) or is created by the drag (pressed on empty space at 600, 100).
    struct Case { int pressX, pressY; float stepX, stepY; int steps; bool ctrl; float endX, endY; };
    const Case cases[] {
        { 400, 200, 1.0f, 0.0f, 20, false, 420.0f, 200.0f },
        { 400, 200, 0.0f, -1.0f, 1, false, 400.0f, 199.0f },
        { 400, 200, 20.0f, 0.0f, 3, true, 403.0f, 200.0f },   // fine: a pixel per 20
        { 600, 100, 10.0f, 10.0f, 10, false, 700.0f, 200.0f },
        { 600, 100, 5.0f, 0.0f, 1, false, 605.0f, 100.0f },
    };
    for (const auto& c : cases)
    {
        setPoints ({ points.front(), { 1, 400.0f, 200.0f, 6 }, points.back() });
        model.pointerMoved (c.pressX, c.pressY);
        model.leftPressed (c.pressX, c.pressY);
        for (int i = 1; i <= c.steps; ++i)
            model.dragged ({ (float) c.pressX + c.stepX * (float) i, (float) c.pressY + c.stepY * (float) i }, c.ctrl);
        EXPECT_TRUE (model.leftReleased());

        const auto moved = model.getPoint (model.getHoveredIndex());
        EXPECT_EQ (moved.x, c.endX) << c.pressX << " step " << c.stepX << " x " << c.steps;
        EXPECT_EQ (moved.y, c.endY) << c.pressX << " step " << c.stepX << " x " << c.steps;
    }
}

TEST_F (CurveEdit, SecondPressWithoutMovementDeletesInnerPointsOnly)
{
    click (300, 100);
    ASSERT_EQ (points.size(), 3u);

    model.leftPressed (300, 100); // counted from the insertion's reset: first press
    EXPECT_EQ (points.size(), 3u);
    model.leftReleased();
    model.leftPressed (300, 100);
    EXPECT_EQ (points.size(), 2u);

    // Movement in between makes it a first press again.
    click (500, 50);
    model.leftPressed (500, 50);
    model.leftReleased();
    model.pointerMoved (501, 50);
    model.leftPressed (501, 50);
    EXPECT_EQ (points.size(), 3u);

    // Start and end points survive any number of presses.
    model.pointerMoved (0, 0);
    for (int i = 0; i < 3; ++i)
        model.leftPressed (0, 0);
    model.pointerMoved (1023, 0);
    for (int i = 0; i < 3; ++i)
        model.leftPressed (1023, 0);
    EXPECT_EQ (points.size(), 3u);
    EXPECT_EQ (points.front().segType, 0);
    EXPECT_EQ (points.back().segType, 2);
}

TEST_F (CurveEdit, PressOnAPointColumnOrOnAPointArmsNothing)
{
    click (300, 100);
    model.pointerMoved (300, 300); // same column, far below the point: not hovered
    model.leftPressed (300, 300);
    EXPECT_FALSE (model.hasPendingInsertion());
    model.leftReleased();
    EXPECT_EQ (points.size(), 3u);
}

TEST_F (CurveEdit, WheelConvertsBetweenControlAndAnchor)
{
    setPoints ({ points[0], { 3, 300.0f, 100.0f, 5 }, points[1] });
    model.pointerMoved (300, 100);

    EXPECT_TRUE (model.wheelMoved (1.0f, false));
    expectPoint (1, 1, 300.0f, 100.0f, 6);
    EXPECT_FALSE (model.wheelMoved (1.0f, false)); // already at 6
    EXPECT_TRUE (model.wheelMoved (-1.0f, false));
    expectPoint (1, 3, 300.0f, 100.0f, 5);
    for (int i = 0; i < 6; ++i)
        model.wheelMoved (-1.0f, false);
    EXPECT_EQ (points[1].curveRate, 1);
    EXPECT_FALSE (model.wheelMoved (0.0f, false)); // horizontal scrolling changes nothing

    // The start and end points ignore the wheel.
    model.pointerMoved (0, 0);
    EXPECT_FALSE (model.wheelMoved (1.0f, false));
    EXPECT_EQ (points[0].curveRate, 1);
}

TEST_F (CurveEdit, ShiftWheelCyclesTheChosenMode)
{
    click (300, 100);
    EXPECT_EQ (model.getChosenMode(), 1);
    const int downward[] = { 2, 3, 1 };
    for (int expected : downward)
    {
        model.wheelMoved (-1.0f, true);
        EXPECT_EQ (model.getChosenMode(), expected);
        EXPECT_EQ (model.getActiveMode(), expected);
    }
    const int upward[] = { 3, 2, 1 };
    for (int expected : upward)
    {
        model.wheelMoved (1.0f, true);
        EXPECT_EQ (model.getChosenMode(), expected);
    }
    EXPECT_EQ (points[1].curveRate, 6); // the weight did not change
}

TEST_F (CurveEdit, UnjumpStopsOnePixelShortOfTheNeighbours)
{
    setPoints ({ points[0], { 1, 200.0f, 100.0f, 6 }, { 1, 400.0f, 100.0f, 6 }, { 1, 600.0f, 100.0f, 6 }, points[1] });
    model.chooseMode (CurveEditModel::unjump);
    model.shiftChanged (true);

    dragPoint (400, 100, { { 900.0f, 150.0f } });
    expectPoint (2, 1, 599.0f, 150.0f, 6);
    dragPoint (599, 150, { { -500.0f, 150.0f } });
    expectPoint (2, 1, 201.0f, 150.0f, 6);

    model.shiftChanged (false);
    EXPECT_EQ (model.getActiveMode(), 0);
}

TEST_F (CurveEdit, FreeDragSwapsPastNeighboursButNeverPastTheEnds)
{
    setPoints ({ points[0], { 1, 200.0f, 100.0f, 6 }, { 1, 400.0f, 100.0f, 6 }, points[1] });

    // One swap per drag event: the dragged point ends after its neighbour and the index follows.
    dragPoint (200, 100, { { 500.0f, 100.0f } });
    EXPECT_EQ (points[1].pointX, 400.0f);
    EXPECT_EQ (points[2].pointX, 500.0f);
    EXPECT_EQ (model.getHoveredIndex(), 2);

    dragPoint (500, 100, { { 5000.0f, 100.0f } });
    EXPECT_EQ (points[2].pointX, 1023.0f);
    EXPECT_EQ (points[3].segType, 2);

    dragPoint (1023, 100, { { -5000.0f, 100.0f } }); // hovered by list order: the inner point
    dragPoint (400, 100, { { -5000.0f, 100.0f } });
    EXPECT_EQ (points[0].segType, 0);
    EXPECT_EQ (points[0].pointX, 0.0f);
    EXPECT_EQ (points[1].pointX, 0.0f);
    EXPECT_EQ (points.back().pointX, 1023.0f);
}

TEST_F (CurveEdit, ConstraintModesAndEndPointsTakeOnlyTheirAxis)
{
    setPoints ({ points[0], { 1, 400.0f, 100.0f, 6 }, points[1] });
    model.shiftChanged (true); // chosen mode 1: Fix to X
    dragPoint (400, 100, { { 450.0f, 200.0f } });
    expectPoint (1, 1, 400.0f, 200.0f, 6);

    model.chooseMode (CurveEditModel::fixToY);
    model.shiftChanged (true);
    dragPoint (400, 200, { { 450.0f, 300.0f } });
    expectPoint (1, 1, 450.0f, 200.0f, 6);
    model.shiftChanged (false);

    // The start point only moves vertically, clamped to the canvas.
    dragPoint (0, 0, { { 300.0f, 1000.0f } });
    expectPoint (0, 0, 0.0f, 399.0f, 1);
    EXPECT_EQ (published[0], 0.0f);
    EXPECT_NEAR (published[450], 1.0f - 200.0f / 399.0f, 1e-6f);
}

TEST_F (CurveEdit, FineDragMovesOnePixelPerTwentyAndCtrlChangesDoNotJump)
{
    setPoints ({ points[0], { 1, 400.0f, 100.0f, 6 }, points[1] });
    model.pointerMoved (400, 100);
    model.leftPressed (400, 100);
    model.dragged ({ 400.0f, 100.0f }, true);
    EXPECT_TRUE (model.isFineDrag());
    model.dragged ({ 420.0f, 60.0f }, true);
    expectPoint (1, 1, 401.0f, 98.0f, 6);

    // Ctrl released mid-drag: the pointer is put on the point and the drag restarts there.
    model.fineModeChanged (false, model.getPoint (1));
    EXPECT_FALSE (model.isFineDrag());
    model.dragged ({ 411.0f, 108.0f }, false);
    expectPoint (1, 1, 411.0f, 108.0f, 6);

    // A drag event that already carries the new Ctrl state restarts from it as well.
    model.dragged ({ 600.0f, 300.0f }, true);
    expectPoint (1, 1, 411.0f, 108.0f, 6);
    model.dragged ({ 620.0f, 300.0f }, true);
    expectPoint (1, 1, 412.0f, 108.0f, 6);

    EXPECT_TRUE (model.leftReleased());
    EXPECT_FALSE (model.isFineDrag());
    EXPECT_EQ (model.getPoint (model.getHoveredIndex()).x, 412.0f); // where the pointer is placed
}

TEST_F (CurveEdit, ResetAllSegmentKeepsOnlyTheEndsWithTheirHeights)
{
    setPoints ({ { 0, 0.0f, 50.0f, 1 }, { 1, 200.0f, 100.0f, 6 }, { 3, 400.0f, 10.0f, 2 }, { 2, 1023.0f, 70.0f, 1 } });
    model.resetAllSegments();
    ASSERT_EQ (points.size(), 2u);
    expectPoint (0, 0, 0.0f, 50.0f, 1);
    expectPoint (1, 2, 1023.0f, 70.0f, 1);
}

TEST_F (CurveEdit, EditsStopAtTheCurveBounds)
{
    // Control points of weight 1 fill one segment up to the polygon bound.
    std::vector<MsegPoint> full { points[0] };
    for (int i = 0; i < maxSegmentPolygon - 3; ++i)
        full.push_back ({ 3, 2.0f + (float) i, 10.0f, 1 });
    full.push_back (points[1]);
    setPoints (full);
    EXPECT_EQ (model.insertControlPoint (0, 1.0f, 10.0f), 1);
    EXPECT_EQ (model.insertControlPoint (0, 1.5f, 10.0f), -1);
    EXPECT_EQ ((int) points.size(), maxSegmentPolygon);
    // Raising a weight in the full segment is refused; an anchor splitting it still goes in,
    // and then there is room again.
    EXPECT_FALSE (model.stepWeight (1, true));
    EXPECT_EQ (model.insertAnchor (80, points[80].pointX + 0.5f, 10.0f), 81);
    EXPECT_TRUE (model.stepWeight (1, true));

    // The list never grows past maxCurvePoints.
    setPoints (defaultCurve());
    for (int i = 0; i < 2 * maxCurvePoints; ++i)
        model.insertAnchor (0, 1.0f, 1.0f);
    EXPECT_EQ ((int) points.size(), maxCurvePoints);
}

TEST_F (CurveEdit, PlainOperationsKeepTheHoveredPoint)
{
    setPoints ({ points[0], { 1, 400.0f, 100.0f, 6 }, points[1] });
    model.pointerMoved (400, 100);
    ASSERT_EQ (model.getHoveredIndex(), 1);
    model.insertAnchor (0, 100.0f, 100.0f);
    EXPECT_EQ (model.getHoveredIndex(), 2);
    model.deletePoint (1);
    EXPECT_EQ (model.getHoveredIndex(), 1);
    EXPECT_FALSE (model.deletePoint (0));
    EXPECT_FALSE (model.deletePoint (2));
    model.pointerExited();
    EXPECT_EQ (model.getHoveredIndex(), -1);
}
