// The wave editor's tables against a real processor: edits regenerate the frame the voices play.
#include <gtest/gtest.h>

#include "BankViews.h"
#include "bank/WaveTransforms.h"

using namespace velmora;
using velmora::testing::leftButton;
using velmora::testing::rightButton;
using namespace velmora::testing::bankViews;

//==================================================================================================
namespace
{
HarmonicArray analysed (const WaveFrame& f)
{
    AdditiveSynthesis synthesis;
    HarmonicArray m {};
    synthesis.analyse (f, m);
    return m;
}
} // namespace

TEST (WaveEditor, MagnitudeDragAboveFullScaleShowsNormalisedFrameAndReanalysesOnRelease)
{
    BankViews v;
    auto& table = v.editor.getTableView().getMagnitudeTable();
    auto& frame = v.processor.getBank().getFrame (0);

    // Press at the top of bin 1, drag along the top to bin 3: three full-scale sines peak above 1.
    table.mouseDown (mouseEvent (table, { 1.0f, 0.0f }, leftButton));
    table.mouseDrag (mouseEvent (table, { 5.0f, 0.0f }, leftButton, true));
    EXPECT_EQ (v.processor.getWaveEditorSpectrum().getMagnitudes()[0], 1.0);
    EXPECT_EQ (v.processor.getWaveEditorSpectrum().getMagnitudes()[2], 1.0);
    EXPECT_FLOAT_EQ (waveTransforms::peak (frame), 1.0f);                        // the bank frame
    EXPECT_FLOAT_EQ (waveTransforms::peak (v.editor.getCanvas().getSamples()), 1.0f); // what is shown
    EXPECT_EQ (v.editor.getCanvas().getSamples(), frame);

    // The canvas draws full scale at y 1: the stroke reaches row 1 and never row 3 at the bottom.
    auto& canvas = v.editor.getCanvas();
    const auto image = canvas.createComponentSnapshot (canvas.getLocalBounds());
    bool topRowInked = false;
    for (int x = 0; x < 1024; ++x)
        topRowInked = topRowInked || image.getPixelAt (x, 1).getAlpha() > 0;
    EXPECT_TRUE (topRowInked);

    table.mouseUp (mouseEvent (table, { 5.0f, 0.0f }, leftButton, true));
    pump();
    EXPECT_LT (v.processor.getWaveEditorSpectrum().getMagnitudes()[0], 0.99);
    const auto measured = analysed (frame);
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR (v.processor.getWaveEditorSpectrum().getMagnitudes()[(size_t) k], measured[(size_t) k], 1.0e-9) << k;
    EXPECT_FLOAT_EQ (waveTransforms::peak (frame), 1.0f);
}

TEST (WaveEditor, TransformButtonsRewriteTheCurrentFrame)
{
    BankViews v;
    v.makeFrames (2);
    v.selector.selectSlot (1);
    auto& frame = v.processor.getBank().getFrame (1);
    const auto original = frame;
    using T = WaveTableCompo;

    for (auto [first, second] : { std::pair { T::invertButton, T::invertButton }, { T::reverseButton, T::reverseButton },
                                  { T::shiftLButton, T::shiftRButton } })
    {
        v.editor.getTransformButton (first).onClick();
        EXPECT_NE (frame, original);
        EXPECT_EQ (v.editor.getCanvas().getSamples(), frame);
        v.editor.getTransformButton (second).onClick();
        EXPECT_EQ (frame, original);
    }
    EXPECT_EQ (v.processor.getBank().getFrame (0), BankViews::frameWithLevel (0)); // other slots untouched

    // "Normalize" scales the peak to 1 and the tables follow.
    v.editor.applyTransform (T::normalizeButton);
    EXPECT_FLOAT_EQ (waveTransforms::peak (frame), 1.0f);
    EXPECT_NEAR (v.processor.getWaveEditorSpectrum().getMagnitudes()[0], analysed (frame)[0], 1.0e-9);

    // "DC Remove" on a constant 0.3: silence.
    WaveFrame dc {};
    dc.fill (0.3f);
    v.processor.getBank().setFrame (1, dc);
    v.editor.analyseCurrentFrame();
    EXPECT_NEAR (v.processor.getWaveEditorSpectrum().getDcOffset(), 0.3f, 1.0e-6f);
    v.editor.applyTransform (T::dcRemoveButton);
    EXPECT_EQ (waveTransforms::peak (frame), 0.0f);
    EXPECT_EQ (v.processor.getWaveEditorSpectrum().getDcOffset(), 0.0f);
    pump();

    // "Init": frame, both tables and the offset at zero.
    v.processor.getBank().setFrame (1, original);
    v.editor.analyseCurrentFrame();
    v.editor.applyTransform (T::initButton);
    pump();
    EXPECT_EQ (waveTransforms::peak (frame), 0.0f);
    for (size_t k = 0; k < v.processor.getWaveEditorSpectrum().getMagnitudes().size(); ++k)
    {
        EXPECT_EQ (v.processor.getWaveEditorSpectrum().getMagnitudes()[k], 0.0);
        EXPECT_EQ (v.processor.getWaveEditorSpectrum().getPhases()[k], 0.0);
    }
    EXPECT_EQ (v.processor.getWaveEditorSpectrum().getDcOffset(), 0.0f);
    EXPECT_EQ (v.editor.getOffsetSlider().getValue(), 0.0);

    // Zero crossing on a silent frame does nothing at all.
    v.editor.applyTransform (T::zeroCrossRButton);
    EXPECT_EQ (waveTransforms::peak (frame), 0.0f);

    // Offset slider regenerates the frame with the offset added.
    v.editor.getOffsetSlider().setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (frame[100], 0.25f);
}

TEST (ValueTable, ClicksDragsFineEditAndMenu)
{
    ValueTable::Values data {};
    int gestures = 0, ends = 0;
    ValueTable table (data, 100, [&] (bool underWay) { underWay ? ++gestures : ++ends; });
    int menusShown = 0;
    table.menuPresenter = [&] (juce::PopupMenu&, std::function<void (int)> answer) { ++menusShown; answer (0); };

    // A click at the very top sets 1.0; at y 37 it sets 0.63 and the bar starts at row 37.
    table.mouseDown (mouseEvent (table, { 0.0f, 0.0f }, leftButton));
    table.mouseUp (mouseEvent (table, { 0.0f, 0.0f }, leftButton));
    EXPECT_EQ (data[0], 1.0);
    table.mouseDown (mouseEvent (table, { 20.0f, 37.0f }, leftButton));
    EXPECT_DOUBLE_EQ (data[10], 0.63);
    EXPECT_EQ (table.getValueLabel().getText(), "Bin 11: 63.0 %");
    table.mouseUp (mouseEvent (table, { 20.0f, 37.0f }, leftButton));
    EXPECT_EQ (gestures, 2);
    EXPECT_EQ (ends, 2);

    const auto image = table.createComponentSnapshot (table.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (21, 38).getRed(), image.getPixelAt (21, 60).getRed()); // inside the bar
    EXPECT_NE (image.getPixelAt (21, 36), image.getPixelAt (21, 60));                   // above it

    // Fine edit: Ctrl-drag 500 pixels up adds 0.05 to the bin under the press.
    const juce::ModifierKeys ctrlLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    data[50] = 0.5;
    table.refreshFromData();
    table.mouseMove (mouseEvent (table, { 101.0f, 60.0f }, {}));
    table.mouseDown (mouseEvent (table, { 101.0f, 60.0f }, ctrlLeft));
    table.mouseDrag (mouseEvent (table, { 101.0f, 60.0f }, ctrlLeft, true));
    EXPECT_TRUE (table.isFineEditActive());
    table.mouseDrag (mouseEvent (table, { 101.0f, -440.0f }, ctrlLeft, true));
    EXPECT_NEAR (data[50], 0.55, 1.0e-9);
    table.mouseUp (mouseEvent (table, { 101.0f, -440.0f }, ctrlLeft, true));
    EXPECT_FALSE (table.isFineEditActive());
    pump();
    EXPECT_EQ (juce::Desktop::getMousePosition(), table.localPointToGlobal (juce::Point<int> (101, 60))); // pointer put back

    // The first left press after the menu opened is swallowed; the next one draws.
    table.mouseMove (mouseEvent (table, { 19.0f, 50.0f }, {}));
    table.mouseDown (mouseEvent (table, { 19.0f, 50.0f }, rightButton));
    EXPECT_EQ (menusShown, 1);
    data[9] = 0.2;
    const auto untouched = data;
    table.mouseDown (mouseEvent (table, { 19.0f, 0.0f }, leftButton));
    table.mouseDrag (mouseEvent (table, { 300.0f, 0.0f }, leftButton, true)); // the swallowed press draws nothing
    table.mouseUp (mouseEvent (table, { 300.0f, 0.0f }, leftButton, true));
    EXPECT_EQ (data, untouched);
    table.mouseDown (mouseEvent (table, { 19.0f, 0.0f }, leftButton));
    EXPECT_EQ (data[9], 1.0);

    // Menu entry texts follow the hovered bin (bin 10 here).
    table.mouseMove (mouseEvent (table, { 19.0f, 50.0f }, {}));
    juce::StringArray texts;
    auto menu = table.buildMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().text);
    EXPECT_TRUE (texts.contains ("Lo Freq (start to 10)"));
    data.fill (0.5);
    const int endsBefore = ends;
    table.handleMenuResult (valueTableEdits::clearLow);
    EXPECT_EQ (data[8], 0.0);
    EXPECT_EQ (data[9], 0.5);
    EXPECT_EQ (ends, endsBefore + 1);
    EXPECT_EQ (table.getBarTop (9), 50.0f);
}

TEST (ValueTable, PhaseTopReadsZeroAndZoomFollowsScroll)
{
    ValueTable::Values magnitudes {}, phases {};
    ValueTableView view (magnitudes, phases, [] (bool) {});
    auto& phaseTable = view.getPhaseTable();

    phaseTable.mouseDown (mouseEvent (phaseTable, { 4.0f, 10.0f }, leftButton));
    phaseTable.mouseDrag (mouseEvent (phaseTable, { 4.0f, -20.0f }, leftButton, true));
    EXPECT_EQ (phases[2], 1.0);
    phaseTable.mouseUp (mouseEvent (phaseTable, { 4.0f, -20.0f }, leftButton, true));
    EXPECT_EQ (phases[2], 0.0);

    view.setZoom (4);
    auto& table = view.getMagnitudeTable();
    EXPECT_EQ (table.getWidth(), 4095);
    view.setViewPosition (2000, 0);
    pump (100); // the view's timer hands the scroll position to the tables
    table.mouseMove (mouseEvent (table, { 2100.0f, 50.0f }, {}));
    EXPECT_EQ (table.getHoveredBin(), 262);
    EXPECT_EQ (table.getValueLabel().getX(), 2120);              // left half: label to the right
    table.mouseMove (mouseEvent (table, { 2900.0f, 50.0f }, {}));
    EXPECT_EQ (table.getValueLabel().getX(), 2900 - 220);        // right half: label to the left
    table.mouseMove (mouseEvent (table, { 100.0f, 50.0f }, {})); // outside the visible range: limited
    EXPECT_EQ (table.getHoveredBin(), 250);
}

//==================================================================================================
// Renders the views to PNG files for a person to look at; runs only when VELMORA_SHOT_DIR names a folder.
TEST (BankViewShots, RenderToPng)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("VELMORA_SHOT_DIR", {});
    if (dir.isEmpty())
        GTEST_SKIP() << "VELMORA_SHOT_DIR not set";
    const juce::File folder (dir);
    folder.createDirectory();

    auto save = [&] (juce::Component& c, const char* name)
    {
        const auto image = c.createComponentSnapshot (c.getLocalBounds());
        juce::FileOutputStream out (folder.getChildFile (name));
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    };

    BankViews v;
    v.makeFrames (24);
    AdditiveSynthesis synthesis;
    HarmonicArray amplitudes {}, phases {};
    for (int k = 0; k < 512; ++k)
        amplitudes[(size_t) k] = 1.0 / (k + 1);
    WaveFrame saw {};
    synthesis.synthesise (amplitudes, phases, saw);
    AdditiveSynthesis::normalise (saw);
    v.processor.getBank().setFrame (3, saw);
    v.selector.selectSlot (3);
    pump();

    auto& table = v.editor.getTableView().getMagnitudeTable();
    table.mouseEnter (mouseEvent (table, { 40.0f, 50.0f }, {}));
    table.mouseMove (mouseEvent (table, { 40.0f, 50.0f }, {}));
    save (v.editor, "wave-editor.png");

    const juce::DragAndDropTarget::SourceDetails details (juce::var (3), v.selector.getIcon (3), { 5, 5 });
    v.selector.dragOperationStarted (details);
    v.selector.getIcon (6)->isHovered = true;
    v.selector.getIcon (8)->itemDragEnter (details);
    save (v.selector, "slot-strip-dragging.png");
    v.selector.dragOperationEnded (details);

    v.editor.getTableView().setZoom (4);
    v.editor.getTableView().setViewPosition (300, 0);
    pump (100);
    save (v.editor.getTableView(), "value-tables-zoom4.png");
}
