// The curve editor driven through the framework's mouse dispatch: points, drags with and without
// modifiers, the wheel and the menu. Every frame check compares with what the designer model
// computes for the same curve, on its own.
#include "DesignerExpectations.h"
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "design/CurveRasteriser.h"
#include "editor/PanelModels.h"
#include "views/design/ArcPhaseCompo.h"

namespace velmora::testing
{
/** An Arc Phase view shown in a window of its own, fed through its peer. */
class CurveEditorTest : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        MainEditorFixture::SetUp();
        panel = std::make_unique<ArcPhaseCompo> (designerPanelModel (*processor, arcPhaseSource));
        mouse = std::make_unique<PeerMouse> (*panel);
        panel->getCurveEditor (0).menuPresenter = [this] (juce::PopupMenu& menu, std::function<void (int)> done)
        {
            shownMenu = std::make_unique<juce::PopupMenu> (menu);
            done (menuAnswer);
        };
    }

    void TearDown() override
    {
        mouse.reset();
        panel.reset();
        MainEditorFixture::TearDown();
    }

    /** A point of the curve canvas in the panel's coordinates. */
    static juce::Point<float> at (float x, float y) { return { 25.0f + x, 270.0f + y }; }

    const Points& points() const { return processor->getDesigners().getCurve (arcCurveSlot).points; }

    void answerMenu (int item)
    {
        menuAnswer = item;
        mouse->press (at (900, 390), juce::ModifierKeys::rightButtonModifier);
        mouse->release (at (900, 390));
    }

    /** The published values and the designer's frame are those of the current points. */
    void expectCurveAndFrameFollow()
    {
        std::array<float, curveWidth> values {};
        CurveRasteriser::render (points(), factorialTable(), values);
        EXPECT_EQ (processor->getDesigners().getCurve (arcCurveSlot).values, values) << describe (points());
        const auto& output = processor->getDesigners().get (arcPhaseSource).getOutput();
        EXPECT_EQ (output, expectedFrame (arcPhaseSource, { points() }, 1.0f)) << describe (points());
        EXPECT_EQ (panel->getWaveCanvas().getSamples(), output);
    }

    std::unique_ptr<ArcPhaseCompo> panel;
    std::unique_ptr<PeerMouse> mouse;
    std::unique_ptr<juce::PopupMenu> shownMenu;
    int menuAnswer = 0;
};

TEST_F (CurveEditorTest, ClickInsertsAnAnchorAndASecondPressDeletesIt)
{
    mouse->move (at (300, 100));
    mouse->click (at (300, 100));
    ASSERT_TRUE (samePoints (points(), { { 0, 0, 0, 1 }, { 1, 300, 100, 6 }, { 2, 1023, 0, 1 } })) << describe (points());
    expectCurveAndFrameFollow();

    // Two presses on the point without moving delete it.
    mouse->click (at (303, 98));
    EXPECT_EQ (points().size(), 3u);
    mouse->click (at (303, 98));
    ASSERT_TRUE (samePoints (points(), { { 0, 0, 0, 1 }, { 2, 1023, 0, 1 } })) << describe (points());
    expectCurveAndFrameFollow();

    // The start and the end point stay whatever is pressed on them.
    for (const auto p : { at (2, 2), at (1020, 3) })
    {
        mouse->move (p);
        mouse->click (p);
        mouse->click (p);
    }
    EXPECT_EQ (points().size(), 2u);
}

TEST_F (CurveEditorTest, PressAndDragCreatesAControlPointAndDragsIt)
{
    // Ten steps of 10 x 10 pixels: the point is created at the press and follows from the first one.
    mouse->move (at (500, 300));
    mouse->press (at (500, 300));
    mouse->drag (at (510, 290));
    ASSERT_TRUE (samePoints (points(), { { 0, 0, 0, 1 }, { 3, 510, 290, 1 }, { 2, 1023, 0, 1 } })) << describe (points());
    for (int i = 2; i <= 10; ++i)
        mouse->drag (at (500.0f + 10.0f * (float) i, 300.0f - 10.0f * (float) i));
    mouse->release (at (600, 200));
    ASSERT_TRUE (samePoints (points(), { { 0, 0, 0, 1 }, { 3, 600, 200, 1 }, { 2, 1023, 0, 1 } })) << describe (points());
    expectCurveAndFrameFollow();

    // An existing point dragged in 20 steps of one pixel moves 20 pixels.
    mouse->move (at (600, 200));
    mouse->press (at (600, 200));
    for (int i = 1; i <= 20; ++i)
        mouse->drag (at (600.0f - (float) i, 200.0f));
    mouse->release (at (580, 200));
    ASSERT_TRUE (samePoints (points(), { { 0, 0, 0, 1 }, { 3, 580, 200, 1 }, { 2, 1023, 0, 1 } })) << describe (points());

    // A drag of the start point moves it only vertically, to the bottom at most.
    mouse->move (at (0, 0));
    mouse->press (at (0, 0));
    mouse->drag (at (1, 1));
    mouse->drag (at (200, 500));
    mouse->release (at (200, 500));
    EXPECT_EQ (points().front().pointX, 0.0f);
    EXPECT_EQ (points().front().pointY, 399.0f);
    expectCurveAndFrameFollow();
}

TEST_F (CurveEditorTest, AZigzagDrawnFromItsLayerLooksAsIfPaintedWhole)
{
    // A curve through 100 anchors 10 pixels apart, alternately high and low, is painted from a
    // layer that renders again only what each change touched. After every kind of change the
    // editor must look as painting its whole content directly does.
    Points zigzag { { 0, 0, 200, 1 } };
    for (int i = 0; i < 100; ++i)
        zigzag.push_back ({ 1, 15.0f + 10.0f * (float) i, i % 2 == 0 ? 100.0f : 300.0f, 1 });
    zigzag.push_back ({ 2, 1023, 200, 1 });
    processor->getDesigners().getCurve (arcCurveSlot).points = zigzag;
    auto& editor = panel->getCurveEditor (0);
    editor.recalculate();

    const auto expectLooksWhole = [&] (const char* step, float scale)
    {
        // Both over the same opaque background, as the window shows them.
        const auto onBackground = [&] (const std::function<void (juce::Graphics&)>& paint)
        {
            juce::Image image (juce::Image::ARGB, (int) (1024 * scale), (int) (400 * scale), false);
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff1b1b1b));
            g.addTransform (juce::AffineTransform::scale (scale));
            paint (g);
            return image;
        };
        const auto shown = onBackground ([&] (juce::Graphics& g) { editor.paintEntireComponent (g, false); });
        const auto whole = onBackground ([&] (juce::Graphics& g) { editor.paintContent (g); });
        int largest = 0;
        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
            {
                const auto a = shown.getPixelAt (x, y), b = whole.getPixelAt (x, y);
                largest = std::max ({ largest, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                      std::abs (a.getBlue() - b.getBlue()) });
            }
        // Blending the layer's pixels over the background rounds once more than painting them.
        EXPECT_LE (largest, 2) << step << " at scale " << scale;
    };

    for (const float scale : { 1.0f, 2.0f })
    {
        expectLooksWhole ("before", scale);
        mouse->move (at (515, 100));                      // hovers anchor 50: its ring turns red
        expectLooksWhole ("hover", scale);
        mouse->press (at (515, 100));
        for (int i = 1; i <= 5; ++i)
        {
            mouse->drag (at (515.0f + 1.0f * (float) i, 100.0f + 30.0f * (float) i));
            expectLooksWhole ("drag", scale);
        }
        mouse->release (at (520, 250));
        mouse->move (at (700, 395));                      // hovers nothing
        expectLooksWhole ("after", scale);
        mouse->move (at (520, 250));
        mouse->press (at (520, 250));                     // a second press deletes the anchor
        mouse->release (at (520, 250));
        expectLooksWhole ("deleted", scale);
    }
}

TEST_F (CurveEditorTest, ShiftDragFollowsTheChosenMode)
{
    // Anchors at 300 and 600 with one at 450 between them, which each case drags.
    processor->getDesigners().getCurve (arcCurveSlot).points = { { 0, 0, 0, 1 }, { 1, 300, 100, 6 }, { 1, 450, 200, 6 },
                                                                 { 1, 600, 100, 6 }, { 2, 1023, 0, 1 } };
    const Points start = points();

    // Offsets count from the press.
    struct Case { int menuItem; float dx, dy, expectedX, expectedY; };
    const Case cases[] {
        { MSEG::fixToXItem, 70, 50, 450, 250 },   // only y moves
        { MSEG::fixToYItem, 70, 50, 520, 200 },   // only x moves
        { MSEG::unjumpItem, 250, 60, 599, 260 },  // x stops one pixel short of the neighbour
    };
    for (const auto& c : cases)
    {
        processor->getDesigners().getCurve (arcCurveSlot).points = start;
        panel->getCurveEditor (0).recalculate();
        answerMenu (c.menuItem);
        ASSERT_NE (shownMenu, nullptr);

        mouse->move (at (450, 200));
        mouse->setKeys (juce::ModifierKeys::shiftModifier);
        mouse->press (at (450, 200));
        mouse->drag (at (450 + c.dx / 2, 200 + c.dy / 2));
        mouse->drag (at (450 + c.dx, 200 + c.dy));
        mouse->release (at (450 + c.dx, 200 + c.dy));
        mouse->setKeys ({});

        ASSERT_EQ (points().size(), 5u);
        EXPECT_EQ (points()[2].pointX, c.expectedX) << c.menuItem;
        EXPECT_EQ (points()[2].pointY, c.expectedY) << c.menuItem;
        expectCurveAndFrameFollow();
    }

    // Without Shift the point passes its neighbour (and the order by x is kept).
    processor->getDesigners().getCurve (arcCurveSlot).points = start;
    panel->getCurveEditor (0).recalculate();
    mouse->move (at (450, 200));
    mouse->press (at (450, 200));
    mouse->drag (at (700, 200));
    mouse->release (at (700, 200));
    ASSERT_TRUE (samePoints (points(), { { 0, 0, 0, 1 }, { 1, 300, 100, 6 }, { 1, 600, 100, 6 }, { 1, 700, 200, 6 }, { 2, 1023, 0, 1 } }))
        << describe (points());
    expectCurveAndFrameFollow();
}

TEST_F (CurveEditorTest, CtrlDragMovesOnePixelPerTwentyAndLeavesThePointerOnThePoint)
{
    processor->getDesigners().getCurve (arcCurveSlot).points = { { 0, 0, 0, 1 }, { 1, 400, 200, 6 }, { 2, 1023, 0, 1 } };
    panel->getCurveEditor (0).recalculate();

    mouse->move (at (400, 200));
    mouse->setKeys (juce::ModifierKeys::ctrlModifier);
    mouse->press (at (400, 200));
    mouse->drag (at (410, 180));
    mouse->drag (at (420, 160));
    mouse->release (at (420, 160));
    mouse->setKeys ({});

    EXPECT_FLOAT_EQ (points()[1].pointX, 401.0f);
    EXPECT_FLOAT_EQ (points()[1].pointY, 198.0f);
    expectCurveAndFrameFollow();

    const auto onScreen = panel->getCurveEditor (0).localPointToGlobal (juce::Point<float> (401.0f, 198.0f)).roundToInt();
    EXPECT_LE (juce::Desktop::getMousePosition().getDistanceFrom (onScreen), 1);
}

TEST_F (CurveEditorTest, ModifierChangesMidDragRestartTheDragWithThePointerOnThePoint)
{
    processor->getDesigners().getCurve (arcCurveSlot).points = { { 0, 0, 0, 1 }, { 1, 400, 200, 6 }, { 2, 1023, 0, 1 } };
    panel->getCurveEditor (0).recalculate();
    auto& editor = panel->getCurveEditor (0);
    const auto pointerOnCanvas = [&editor]
    {
        return editor.getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition());
    };

    // Each step changes the keys (or not), then moves the pointer on from wherever the system now
    // has it, as the next real event would. Shift constrains to "Fix to X" (only y moves).
    const auto none = juce::ModifierKeys(), ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier),
               shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    struct Step { juce::ModifierKeys keys; float dx, dy, expectedX, expectedY; };
    const Step steps[] {
        { none,                   10.0f,  0.0f, 410.0f, 200.0f },
        { ctrl,                   30.0f,  0.0f, 411.5f, 200.0f },  // fine: 1/20
        { none,                   10.0f,  0.0f, 421.5f, 200.0f },
        { shift,                  40.0f, 20.0f, 421.5f, 220.0f },
        { shift.withFlags (juce::ModifierKeys::ctrlModifier), 40.0f, 20.0f, 421.5f, 221.0f },
        { ctrl,                   20.0f,  0.0f, 422.5f, 221.0f },
        { none,                  -10.0f, 10.0f, 412.5f, 231.0f },
    };

    mouse->move (at (400, 200));
    mouse->press (at (400, 200));
    auto pointer = editor.getLocalPoint (panel.get(), at (400, 200));
    auto keys = none;
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.keys.getRawFlags());
        if (step.keys != keys)
        {
            const auto before = points()[1];
            keys = step.keys;
            mouse->setKeys (keys);
            // Changing the keys moves nothing, and the pointer now sits on the point.
            EXPECT_EQ (points()[1].pointX, before.pointX);
            EXPECT_EQ (points()[1].pointY, before.pointY);
            pointer = pointerOnCanvas();
            EXPECT_LE (pointer.getDistanceFrom ({ before.pointX, before.pointY }), 1.0f);
        }
        pointer += juce::Point<float> (step.dx, step.dy);
        mouse->drag (panel->getLocalPoint (&editor, pointer));
        EXPECT_FLOAT_EQ (points()[1].pointX, step.expectedX);
        EXPECT_FLOAT_EQ (points()[1].pointY, step.expectedY);
    }
    mouse->release (panel->getLocalPoint (&editor, pointer));
    mouse->setKeys ({});
    expectCurveAndFrameFollow();
}

TEST_F (CurveEditorTest, WheelTurnsWeightsAndWithShiftStepsTheMode)
{
    // A control point of weight 1 from a press-drag, then wheeled up to an anchor and back.
    mouse->move (at (500, 300));
    mouse->press (at (500, 300));
    mouse->drag (at (501, 300));
    mouse->release (at (501, 300));
    ASSERT_EQ (points()[1].segType, MsegPoint::controlPoint);

    mouse->move (at (500, 300));
    for (int i = 0; i < 4; ++i)
        mouse->wheel (at (500, 300), 0.2f);
    EXPECT_EQ (points()[1].curveRate, 5);
    EXPECT_EQ (points()[1].segType, MsegPoint::controlPoint);
    mouse->wheel (at (500, 300), 0.2f);
    EXPECT_EQ (points()[1].curveRate, 6);
    EXPECT_EQ (points()[1].segType, MsegPoint::anchorPoint);
    expectCurveAndFrameFollow();
    mouse->wheel (at (500, 300), -0.2f);
    EXPECT_EQ (points()[1].curveRate, 5);
    EXPECT_EQ (points()[1].segType, MsegPoint::controlPoint);
    expectCurveAndFrameFollow();

    // With Shift the chosen mode steps instead: down 1 > 2, up 2 > 1 > 3.
    mouse->setKeys (juce::ModifierKeys::shiftModifier);
    mouse->wheel (at (500, 300), -0.2f);
    EXPECT_EQ (panel->getCurveEditor (0).getModel().getChosenMode(), CurveEditModel::fixToY);
    mouse->wheel (at (500, 300), 0.2f);
    mouse->wheel (at (500, 300), 0.2f);
    EXPECT_EQ (panel->getCurveEditor (0).getModel().getChosenMode(), CurveEditModel::unjump);
    mouse->setKeys ({});
    EXPECT_EQ (points()[1].curveRate, 5);
}

TEST_F (CurveEditorTest, MenuChoosesModesAndResetsAllSegments)
{
    answerMenu (0); // dismissed: nothing changes
    ASSERT_NE (shownMenu, nullptr);
    EXPECT_EQ (panel->getCurveEditor (0).getModel().getChosenMode(), CurveEditModel::fixToX);

    // The menu lists its entries in order, the chosen mode ticked.
    std::vector<std::pair<juce::String, bool>> entries;
    for (juce::PopupMenu::MenuItemIterator it (*shownMenu); it.next();)
        entries.push_back ({ it.getItem().text, it.getItem().isTicked });
    const std::vector<std::pair<juce::String, bool>> expected {
        { "Shift + Drag", false }, { "Fix to X", true }, { "Fix to Y", false }, { "Unjump", false },
        { "Segment", false }, { "Reset all segment", false }, { "Edit", false }, { "Undo", false }, { "Redo", false } };
    EXPECT_EQ (entries, expected);

    for (const int item : { MSEG::fixToYItem, MSEG::unjumpItem, MSEG::fixToXItem })
    {
        answerMenu (item);
        EXPECT_EQ (panel->getCurveEditor (0).getModel().getChosenMode(), item);
    }

    processor->getDesigners().getCurve (arcCurveSlot).points = { { 0, 0, 40, 1 }, { 1, 300, 100, 6 }, { 3, 450, 200, 2 },
                                                                 { 1, 600, 100, 6 }, { 2, 1023, 70, 1 } };
    panel->getCurveEditor (0).recalculate();
    answerMenu (MSEG::resetAllItem);
    ASSERT_TRUE (samePoints (points(), { { 0, 0, 40, 1 }, { 2, 1023, 70, 1 } })) << describe (points());
    expectCurveAndFrameFollow();
}

} // namespace velmora::testing
