// The designer views: the curve editor driven through the framework's mouse dispatch, the three
// panels' own controls, "Send to wavetable" and the designers' preset bars. Every frame check
// compares with what the designer model computes for the same curve, on its own.
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "design/CurveRasteriser.h"
#include "design/DesignerSet.h"
#include "editor/PanelModels.h"
#include "views/design/ArcPhaseCompo.h"
#include "views/design/ChirpPhaseCompo.h"
#include "views/design/SineCompo.h"

namespace velmora::testing
{
namespace
{
using Points = std::vector<MsegPoint>;

bool samePoints (const Points& a, const Points& b)
{
    return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (const MsegPoint& p, const MsegPoint& q)
    {
        return p.segType == q.segType && p.pointX == q.pointX && p.pointY == q.pointY && p.curveRate == q.curveRate;
    });
}

std::string describe (const Points& points)
{
    std::string s;
    for (const auto& p : points)
        s += "{" + std::to_string (p.segType) + ", " + std::to_string (p.pointX) + ", " + std::to_string (p.pointY)
           + ", " + std::to_string (p.curveRate) + "} ";
    return s;
}

/** The designer's frame for these curves and rate, computed by a designer of its own. */
WaveFrame expectedFrame (int source, const std::vector<Points>& curves, float rate)
{
    juce::CriticalSection lock;
    DesignerSet designers (lock);
    auto& designer = designers.get (source);
    for (int i = 0; i < (int) curves.size(); ++i)
        designer.getCurve (i).points = curves[(size_t) i];
    designer.publishCurves();
    designer.recalculate (rate);
    return designer.getOutput();
}
} // namespace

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

//==================================================================================================
TEST_F (MainEditorFixture, SineButtonsSwitchTheEditedCurveAndTheParameter)
{
    SineCompo panel (designerPanelModel (*processor, sineSource), processor->parameter (Param::sineMsegView));
    PeerMouse mouse (panel);
    const auto& pitch = processor->getDesigners().getCurve (sinePitchCurveSlot).points;
    const auto& amp = processor->getDesigners().getCurve (sineAmpCurveSlot).points;

    EXPECT_TRUE (panel.getPitchButton().getToggleState());
    EXPECT_TRUE (panel.getCurveEditor (0).isVisible());
    EXPECT_FALSE (panel.getCurveEditor (1).isVisible());

    // A click on the curve area reaches the pitch curve only.
    mouse.move ({ 25 + 300, 270 + 100 });
    mouse.click ({ 25 + 300, 270 + 100 });
    EXPECT_EQ (pitch.size(), 3u);
    EXPECT_EQ (amp.size(), 2u);

    panel.getAmpButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (rawParameter (Param::sineMsegView), 1.0f);
    EXPECT_FALSE (panel.getPitchButton().getToggleState());
    EXPECT_FALSE (panel.getCurveEditor (0).isVisible());
    EXPECT_TRUE (panel.getCurveEditor (1).isVisible());
    const auto before = processor->getDesigners().get (sineSource).getOutput();

    mouse.move ({ 25 + 500, 270 + 200 });
    mouse.click ({ 25 + 500, 270 + 200 });
    EXPECT_EQ (pitch.size(), 3u);
    ASSERT_EQ (amp.size(), 3u);
    EXPECT_NE (processor->getDesigners().get (sineSource).getOutput(), before);
    EXPECT_EQ (processor->getDesigners().get (sineSource).getOutput(), expectedFrame (sineSource, { pitch, amp }, 1.0f));

    panel.getPitchButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (rawParameter (Param::sineMsegView), 0.0f);
    EXPECT_TRUE (panel.getCurveEditor (0).isVisible());
    EXPECT_FALSE (panel.getCurveEditor (1).isVisible());
    // Switching editors leaves the waveform as it is.
    EXPECT_EQ (processor->getDesigners().get (sineSource).getOutput(), expectedFrame (sineSource, { pitch, amp }, 1.0f));
}

TEST_F (MainEditorFixture, ChirpTogglesChangeOnlyTheirDisplaysAlpha)
{
    ChirpPhaseCompo panel (designerPanelModel (*processor, chirpPhaseSource), processor->getDesigners().getChirpPhase());
    auto& wave = panel.getWaveCanvas();
    auto& chirp = panel.getChirpCanvas();
    EXPECT_TRUE (panel.getViewWaveButton().getToggleState());
    EXPECT_TRUE (panel.getViewChirpButton().getToggleState());
    const auto halfAlpha = juce::Colour (0xff808080).withAlpha (0.5f).getAlpha();
    EXPECT_EQ (chirp.getPathColour().getAlpha(), halfAlpha);
    EXPECT_EQ (wave.getPathColour().getAlpha(), 255);
    // From the bottom: chirp display, result display, curve editor.
    EXPECT_LT (panel.getIndexOfChildComponent (&chirp), panel.getIndexOfChildComponent (&wave));
    EXPECT_LT (panel.getIndexOfChildComponent (&wave), panel.getIndexOfChildComponent (&panel.getCurveEditor (0)));

    const auto frame = processor->getDesigners().get (chirpPhaseSource).getOutput();
    const auto waveColour = wave.getPathColour();
    panel.getViewChirpButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (chirp.getPathColour().getAlpha(), 0);
    EXPECT_EQ (wave.getPathColour(), waveColour);

    panel.getViewWaveButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (wave.getPathColour().getAlpha(), 0);
    EXPECT_EQ (chirp.getPathColour().getAlpha(), 0);

    panel.getViewChirpButton().triggerClick();
    panel.getViewWaveButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (chirp.getPathColour().getAlpha(), halfAlpha);
    EXPECT_EQ (wave.getPathColour(), waveColour);
    EXPECT_EQ (processor->getDesigners().get (chirpPhaseSource).getOutput(), frame);
    // The chirp display shows the chirp the designer measured.
    EXPECT_EQ (chirp.getSamples(), processor->getDesigners().getChirpPhase().getChirpSignal());
}

TEST_F (MainEditorFixture, SendToWavetableOverwritesOnlyTheSelectedFrame)
{
    auto& bank = processor->getBank();
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
            bank.appendFrame();
        WaveFrame marker {};
        marker.fill (0.1f * (float) (i + 1));
        bank.setFrame (i, marker);
    }
    bank.selectFrame (1);
    const auto first = bank.getFrame (0), last = bank.getFrame (2);

    auto& editor = openEditor();
    processor->setParameterValue (Param::arcPhaseHz, (float) (2.5f));
    pumpMessages();
    editor.arcPhasePanel.getSendButton().triggerClick();
    pumpMessages();

    const auto& arc = processor->getDesigners().get (arcPhaseSource).getOutput();
    EXPECT_EQ (arc, expectedFrame (arcPhaseSource, { defaultCurve() }, 2.5f));
    EXPECT_EQ (bank.getFrame (1), arc);
    EXPECT_EQ (bank.getFrame (0), first);
    EXPECT_EQ (bank.getFrame (2), last);
    EXPECT_EQ (bank.getIndex(), 1);
    // The wave editor shows the new frame and its spectrum.
    EXPECT_EQ (editor.waveTablePanel.getCanvas().getSamples(), arc);
    FrameSpectrum expected;
    expected.analyse (arc);
    EXPECT_EQ (processor->getWaveEditorSpectrum().getMagnitudes(), expected.getMagnitudes());
}

//==================================================================================================
/** The designers' preset bars inside the opened editor. */
class DesignerPanelPresetTest : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        MainEditorFixture::SetUp();
        editor = &openEditor();
        for (auto* panel : editor->designerPanels)
            panel->getPresetBar().showMessage = [this] (const juce::String& title, const juce::String& text)
            {
                messages.add (title + "|" + text);
            };
    }

    juce::File folder (int kind) const { return processor->getPresetStore().getFolder (kind); }

    VelmoraAudioProcessorEditor* editor = nullptr;
    juce::StringArray messages;
};

TEST_F (DesignerPanelPresetTest, ChirpPresetRoundTripRedrawsTheCurveAndRecomputes)
{
    auto& panel = editor->chirpPhasePanel;
    auto& curve = processor->getDesigners().getCurve (chirpCurveSlot);
    const Points drawn { { 0, 0, 50, 1 }, { 3, 300, 390, 4 }, { 1, 700, 120, 6 }, { 2, 1023, 10, 1 } };
    curve.points = drawn;
    panel.refreshCurves();
    processor->setParameterValue (Param::chirpPhaseHz, (float) (7.0f));
    pumpMessages();
    ASSERT_TRUE (panel.getPresetBar().saveToFile (folder (chirpPresetKind).getChildFile ("Swoop")));
    EXPECT_EQ (panel.getPresetBox().getText(), "Swoop");

    // Draw something else, then load the preset back through the box.
    curve.points = defaultCurve();
    panel.refreshCurves();
    processor->setParameterValue (Param::chirpPhaseHz, (float) (1.0f));
    pumpMessages();
    panel.getPresetBox().setSelectedId (0, juce::dontSendNotification);
    panel.getPresetBox().setSelectedId (1, juce::sendNotificationSync);

    EXPECT_TRUE (messages.isEmpty());
    EXPECT_TRUE (samePoints (curve.points, drawn)) << describe (curve.points);
    EXPECT_FLOAT_EQ (rawParameter (Param::chirpPhaseHz), 7.0f);
    const auto expected = expectedFrame (chirpPhaseSource, { drawn }, 7.0f);
    EXPECT_EQ (processor->getDesigners().get (chirpPhaseSource).getOutput(), expected);
    EXPECT_EQ (panel.getWaveCanvas().getSamples(), expected);
    // The curve editor draws the loaded curve.
    std::array<float, curveWidth> values {};
    CurveRasteriser::render (drawn, factorialTable(), values);
    EXPECT_EQ (curve.values, values);
}

TEST_F (DesignerPanelPresetTest, ArcArrowsWrapAndEachStepLoads)
{
    auto& panel = editor->arcPhasePanel;
    const std::array<float, 3> rates { 2.0f, 3.0f, 4.0f };
    const std::array<const char*, 3> names { "Alpha", "Beta", "Gamma" };
    for (size_t i = 0; i < names.size(); ++i)
    {
        processor->setParameterValue (Param::arcPhaseHz, (float) (rates[i]));
        ASSERT_TRUE (panel.getPresetBar().saveToFile (folder (arcPresetKind).getChildFile (names[i])));
    }
    auto& box = panel.getPresetBox();
    ASSERT_EQ (box.getNumItems(), 3);

    const auto selectedName = [&box] { return box.getText(); };
    const auto loadedRate = [this] { return rawParameter (Param::arcPhaseHz); };
    const auto indexOf = [&names] (const juce::String& name)
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (name == names[i])
                return (int) i;
        return -1;
    };

    box.setSelectedItemIndex (0, juce::sendNotificationSync);
    const int first = indexOf (selectedName());
    ASSERT_GE (first, 0);
    EXPECT_FLOAT_EQ (loadedRate(), rates[(size_t) first]);

    panel.getPreviousPresetButton().triggerClick(); // the first steps to the last
    pumpMessages();
    EXPECT_EQ (box.getSelectedItemIndex(), 2);
    EXPECT_FLOAT_EQ (loadedRate(), rates[(size_t) indexOf (selectedName())]);

    panel.getNextPresetButton().triggerClick(); // the last steps to the first
    pumpMessages();
    EXPECT_EQ (box.getSelectedItemIndex(), 0);
    EXPECT_FLOAT_EQ (loadedRate(), rates[(size_t) first]);
    EXPECT_EQ (processor->getDesigners().get (arcPhaseSource).getOutput(),
               expectedFrame (arcPhaseSource, { defaultCurve() }, rates[(size_t) first]));
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (DesignerPanelPresetTest, MainPresetLoadShowsTheStoredDesignerNames)
{
    auto& arcPanel = editor->arcPhasePanel;
    auto& sinePanel = editor->sinePanel;
    for (const auto* name : { "One", "Two" })
        ASSERT_TRUE (arcPanel.getPresetBar().saveToFile (folder (arcPresetKind).getChildFile (name)));
    ASSERT_TRUE (sinePanel.getPresetBar().saveToFile (folder (sinePresetKind).getChildFile ("Pure")));
    ASSERT_TRUE (arcPanel.getPresetBar().saveToFile (folder (arcPresetKind).getChildFile ("One")));
    ASSERT_TRUE (editor->mainPresetBar.saveToFile (folder (mainPresetKind).getChildFile ("Whole")));

    // Elsewhere the names change; loading the main preset brings its names back into the boxes.
    ASSERT_TRUE (arcPanel.getPresetBar().saveToFile (folder (arcPresetKind).getChildFile ("Two")));
    processor->getPresetStore().setName (sinePresetKind, {});
    editor->presetBox.setSelectedId (0, juce::dontSendNotification);
    editor->presetBox.setSelectedId (1, juce::sendNotificationSync);

    EXPECT_EQ (arcPanel.getPresetBox().getText(), "One");
    EXPECT_EQ (sinePanel.getPresetBox().getText(), "Pure");
    EXPECT_EQ (editor->chirpPhasePanel.getPresetBox().getSelectedId(), 0); // an empty list selects nothing
}
} // namespace velmora::testing

namespace velmora::testing
{
TEST_F (MainEditorFixture, DesignerViewsLayOutTheirControlsAndBindTheirKnobs)
{
    auto& editor = openEditor();
    expectEveryParameterAttached (editor);

    struct Knob { DesignerCompo* panel; Param id; double max; int sensitivity; };
    const Knob knobs[] { { &editor.arcPhasePanel, Param::arcPhaseHz, 64.0, 10 },
                         { &editor.chirpPhasePanel, Param::chirpPhaseHz, 512.0, 10 },
                         { &editor.sinePanel, Param::sineStartHz, 512.0, 60 } };
    for (const auto& k : knobs)
    {
        auto& panel = *k.panel;
        auto& knob = panel.getRateKnob();
        EXPECT_EQ (knob.getMinimum(), 1.0) << idOf (k.id);
        EXPECT_EQ (knob.getMaximum(), k.max) << idOf (k.id);
        EXPECT_NEAR (knob.getInterval(), 0.1, 1.0e-6) << idOf (k.id);
        EXPECT_EQ (knob.getTextValueSuffix(), "x") << idOf (k.id);
        EXPECT_EQ (knob.getMouseDragSensitivity(), k.sensitivity) << idOf (k.id);

        // The knob drives its parameter and the designer follows at once.
        knob.setValue (3.0, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (rawParameter (k.id), 3.0f) << idOf (k.id);
        const auto& designer = processor->getDesigners().get (panel.getSource());
        std::vector<Points> curves;
        for (int i = 0; i < designer.getNumCurves(); ++i)
            curves.push_back (designer.getCurve (i).points);
        EXPECT_EQ (designer.getOutput(), expectedFrame (panel.getSource(), curves, 3.0f)) << idOf (k.id);
        EXPECT_EQ (panel.getWaveCanvas().getSamples(), designer.getOutput()) << idOf (k.id);

        const std::pair<juce::Component*, juce::Rectangle<int>> placed[] {
            { &panel.getTableView(), { 25, 52, 1024, 164 } },
            { &panel.getPresetBox(), { 869, 231, 180, 25 } },
            { &panel.getPreviousPresetButton(), { 1024, 231, 25, 12 } },
            { &panel.getNextPresetButton(), { 1024, 243, 25, 12 } },
            { &panel.getWaveCanvas(), { 25, 270, 1024, 400 } },
            { &panel.getCurveEditor (0), { 25, 270, 1024, 400 } },
            { &panel.getSendButton(), { 332, 688, 200, 20 } },
            { &panel.getExportButton(), { 542, 688, 200, 20 } },
        };
        for (const auto& [child, bounds] : placed)
            EXPECT_EQ (child->getBounds(), bounds) << idOf (k.id) << " " << child->getName();
        EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 100, 1074, 720));
    }

    EXPECT_EQ (editor.chirpPhasePanel.getViewWaveButton().getBounds(), juce::Rectangle<int> (432, 231, 100, 25));
    EXPECT_EQ (editor.chirpPhasePanel.getViewChirpButton().getBounds(), juce::Rectangle<int> (542, 231, 100, 25));
    EXPECT_EQ (editor.chirpPhasePanel.getChirpCanvas().getBounds(), juce::Rectangle<int> (25, 270, 1024, 400));
    EXPECT_EQ (editor.sinePanel.getPitchButton().getBounds(), juce::Rectangle<int> (432, 231, 100, 25));
    EXPECT_EQ (editor.sinePanel.getAmpButton().getBounds(), juce::Rectangle<int> (542, 231, 100, 25));
    EXPECT_EQ (editor.sinePanel.getCurveEditor (1).getBounds(), juce::Rectangle<int> (25, 270, 1024, 400));
}
// "Export" opens its file dialog without a modal loop: the click returns at once, the dialog is a
// modal component of the running loop, and closing the editor with it open takes it away without
// writing anything.
TEST_F (MainEditorFixture, ExportDialogIsAsynchronousAndGoesWithTheEditor)
{
    auto& editor = openEditor();
    pumpMessages();
    auto* modal = juce::ModalComponentManager::getInstance();
    ASSERT_EQ (modal->getNumModalComponents(), 0);

    for (auto* button : { &editor.arcPhasePanel.getExportButton(), &editor.waveTablePanel.getExportButton() })
    {
        // (Clicked by the test: a real click cannot reach a view while another's dialog is open.)
        const int open = modal->getNumModalComponents();
        button->triggerClick();
        pumpMessages (200);
        ASSERT_EQ (modal->getNumModalComponents(), open + 1);
        EXPECT_NE (dynamic_cast<juce::FileChooserDialogBox*> (modal->getModalComponent (0)), nullptr);

        // Asked again, the view's open dialog gives way to the new one.
        button->triggerClick();
        pumpMessages (200);
        EXPECT_EQ (modal->getNumModalComponents(), open + 1);
    }

    const auto before = scratch.findChildFiles (juce::File::findFiles, true, "*.wav").size();
    closeEditor();
    pumpMessages (100);
    EXPECT_EQ (modal->getNumModalComponents(), 0);
    EXPECT_EQ (scratch.findChildFiles (juce::File::findFiles, true, "*.wav").size(), before);
}

} // namespace velmora::testing
