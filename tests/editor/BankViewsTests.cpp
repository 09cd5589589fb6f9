// The wave editor and the slot strip against a real processor: every count, range, suffix and
// selection must follow the bank through "+", "-", the menus and drag and drop, and table edits
// must regenerate the frame the voices play.
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "bank/WaveTransforms.h"
#include "files/WavetableFile.h"
#include "processor/PluginProcessor.h"
#include "views/bank/WaveformSelector.h"
#include "views/bank/WaveTableCompo.h"
#include "WavBuilder.h"

using namespace velmora;

namespace
{
juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, pos, now, 1, dragged);
}

const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

void pump (int ms = 20) { velmora::testing::runMessageLoopFor (ms); }

/** The wave editor, the slot strip and the frame slider wired as the main editor wires them. */
struct BankViews
{
    BankViews()
    {
        frameSlider.onValueChange = [this] { selector.selectFromFrameSlider(); };
        selector.menuPresenter = [this] (juce::PopupMenu&, std::function<void (int)> answer) { ++menusShown; answer (0); };
    }

    int menusShown = 0;

    /** Fills the bank with n frames, frame i a constant of (i + 1) / 100 plus a sine, and rebuilds. */
    void makeFrames (int n)
    {
        processor.getBank().resizeWavetable (n);
        for (int i = 0; i < n; ++i)
            processor.getBank().setFrame (i, frameWithLevel (i));
        selector.rebuildIcons();
        pump();
    }

    static WaveFrame frameWithLevel (int i)
    {
        WaveFrame f {};
        for (size_t n = 0; n < f.size(); ++n)
            f[n] = 0.5f * std::sin (juce::MathConstants<float>::twoPi * (float) n / 2048.0f) + (float) (i + 1) / 100.0f;
        return f;
    }

    /** Which of the frames built by makeFrames sits in slot i (-1 for anything else). */
    int levelIn (int slot) const
    {
        for (int i = 0; i < 200; ++i)
            if (processor.getBank().getFrame (slot) == frameWithLevel (i))
                return i;
        return -1;
    }

    void expectInStep (const char* when)
    {
        SCOPED_TRACE (when);
        const int n = processor.getBank().getNumFrames();
        ASSERT_EQ (processor.getBank().getNumFrames(), n);
        ASSERT_EQ (selector.getNumIcons(), n);
        EXPECT_EQ (selector.getWidth(), juce::jmax (1024, 52 * n + 4));
        EXPECT_EQ (frameSlider.getTextValueSuffix(), " / " + juce::String (n));
        EXPECT_EQ (frameSlider.isEnabled(), n > 1);
        EXPECT_EQ (frameSlider.getMaximum(), n > 1 ? (double) n : 2.0);
        EXPECT_EQ ((int) frameSlider.getValue(), processor.getBank().getIndex() + 1);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ (selector.getIcon (i)->isSelected, i == processor.getBank().getIndex()) << "icon " << i;
        EXPECT_EQ (editor.getCanvas().getSamples(), processor.getBank().getCurrentFrame());
    }

    VelmoraAudioProcessor processor;
    juce::Slider frameSlider { juce::Slider::LinearBar, juce::Slider::TextBoxLeft };
    WaveTableCompo editor { processor.getBankEdits(), processor.getWaveEditorSpectrum() };
    WaveformSelector selector { processor.getBankEdits(), processor.getDesigners(), processor.parameter (Param::oscView), frameSlider };
};
} // namespace

//==================================================================================================
TEST (SlotStrip, PlusMinusAndRemoveKeepStripSliderAndEditorInStep)
{
    BankViews v;
    v.expectInStep ("fresh");
    EXPECT_FALSE (v.frameSlider.isEnabled());

    v.selector.removeSlot (0); // one frame: nothing happens
    v.expectInStep ("minus with one frame");

    for (int i = 0; i < 7; ++i)
        v.selector.appendSlot();
    pump();
    EXPECT_EQ (v.processor.getBank().getNumFrames(), 8);
    EXPECT_EQ (v.processor.getBank().getIndex(), 0); // appending never selects
    v.expectInStep ("eight frames");

    // Up to the limit and one press beyond it.
    for (int i = 0; i < 125; ++i)
        v.selector.appendSlot();
    pump();
    EXPECT_EQ (v.processor.getBank().getNumFrames(), 128);
    EXPECT_EQ (v.selector.getWidth(), 6660);
    v.expectInStep ("128 frames");

    // "-" removes the last slot; with the last slot current the selection moves down with it.
    v.makeFrames (3);
    v.selector.selectSlot (2);
    pump();
    v.selector.removeSlot (v.processor.getBank().getNumFrames() - 1);
    pump();
    EXPECT_EQ (v.processor.getBank().getIndex(), 1);
    EXPECT_EQ (v.levelIn (0), 0);
    EXPECT_EQ (v.levelIn (1), 1);
    v.expectInStep ("minus with the last slot current");

    // Right-click on icon 0 selects it; its "Remove" leaves [B, C] with slot 0 showing B.
    v.makeFrames (3);
    auto* icon0 = v.selector.getIcon (0);
    icon0->mouseDown (mouseEvent (*icon0, { 10, 10 }, rightButton));
    EXPECT_EQ (v.menusShown, 1);
    pump();
    EXPECT_EQ (v.processor.getBank().getIndex(), 0);
    v.selector.handleMenuResult (SlotMenus::menuRemove, 0);
    pump();
    EXPECT_EQ (v.levelIn (0), 1);
    EXPECT_EQ (v.levelIn (1), 2);
    v.expectInStep ("menu Remove on icon 0");

    // Removing down to one frame disables the slider at 1 / 1.
    v.selector.removeSlot (1);
    pump();
    v.expectInStep ("down to one");
    EXPECT_EQ (v.frameSlider.getTextValueSuffix(), " / 1");
}

TEST (SlotStrip, ClickAndFrameSliderSelect)
{
    BankViews v;
    v.makeFrames (5);

    auto* icon = v.selector.getIcon (3);
    icon->mouseDown (mouseEvent (*icon, { 5, 5 }, leftButton));
    pump();
    EXPECT_EQ (v.processor.getBank().getIndex(), 3);
    v.expectInStep ("click on icon 3");

    v.frameSlider.setValue (2.0, juce::sendNotificationSync);
    pump();
    EXPECT_EQ (v.processor.getBank().getIndex(), 1);
    v.expectInStep ("frame slider to 2");

    // With the wavetable sounding, the selected frame is the one the voices read.
    v.processor.setParameterValue (Param::oscSelect, (float) (3));
    v.processor.updateCurrentWave();
    EXPECT_EQ (v.processor.getCurrentWave(), &v.processor.getBank().getFrame (1));
}

TEST (SlotStrip, DragMoveSwapCopy)
{
    struct Case { int mode; const char* label; std::array<int, 3> expected; };
    const Case cases[] = {
        { SlotMenus::moveMode, "Move", { 1, 2, 0 } },
        { SlotMenus::swapMode, "Swap", { 2, 1, 0 } },
        { SlotMenus::copyMode, "Copy", { 0, 1, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        BankViews v;
        v.makeFrames (3);
        v.selector.handleMenuResult (c.mode + 1, 0); // the menu's Move / Swap / Copy & Paste
        EXPECT_EQ (v.selector.menus.dragMode, c.mode);

        auto* source = v.selector.getIcon (0);
        auto* target = v.selector.getIcon (2);
        const juce::DragAndDropTarget::SourceDetails details (juce::var (0), source, { 10, 10 });

        v.selector.dragOperationStarted (details);
        EXPECT_EQ (v.selector.getDragLabel().getText(), c.label);
        EXPECT_EQ (v.selector.getIcon (1)->waveColour, juce::Colour (WaveIcon::fadedColour));
        EXPECT_EQ (v.selector.getIcon (0)->waveColour, juce::Colour (WaveIcon::normalColour)); // selected

        target->itemDragEnter (details);
        EXPECT_TRUE (v.selector.getDragLabel().isVisible());
        EXPECT_EQ (v.selector.getDragLabel().getBounds().getCentre(), juce::Point<int> (target->getBounds().getCentreX(), 59));
        EXPECT_TRUE (target->isDragOver);

        target->itemDropped (details);
        v.selector.dragOperationEnded (details);
        pump();

        EXPECT_FALSE (v.selector.getDragLabel().isVisible());
        EXPECT_EQ (v.selector.getIcon (1)->waveColour, juce::Colour (WaveIcon::normalColour));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (v.levelIn (i), c.expected[(size_t) i]) << "slot " << i;
        EXPECT_EQ (v.processor.getBank().getIndex(), 2);
        EXPECT_EQ (v.frameSlider.getTextValueSuffix(), " / 3");
        v.expectInStep ("after drop");

        // Dropping an icon on itself does nothing.
        const auto before = v.processor.getBank().getFrames();
        target->itemDropped (juce::DragAndDropTarget::SourceDetails (juce::var (2), target, { 1, 1 }));
        EXPECT_EQ (v.processor.getBank().getFrames(), before);
    }
}

TEST (SlotStrip, ClipboardImportAndWavetableMenu)
{
    BankViews v;
    v.makeFrames (4);

    // Copy on icon 1, then Paste on icon 3 (which the right-click made current).
    v.selector.handleMenuResult (SlotMenus::menuCopy, 1);
    v.selector.selectSlot (3);
    v.selector.handleMenuResult (SlotMenus::menuPaste, 3);
    pump();
    EXPECT_EQ (v.levelIn (3), 1);
    v.expectInStep ("paste");

    // "from Editor" copies the designer on view; disabled while the wave editor is on view.
    WaveFrame arc {};
    arc.fill (0.25f);
    v.processor.getDesigners().get (arcPhaseSource).setOutput (arc);
    v.processor.setParameterValue (Param::oscView, (float) (0));
    v.selector.handleMenuResult (SlotMenus::menuFromEditor, 3);
    EXPECT_EQ (v.processor.getBank().getFrame (3), arc);
    EXPECT_EQ (v.editor.getCanvas().getSamples(), arc);

    v.processor.setParameterValue (Param::oscView, (float) (3));
    auto menu = v.selector.fillIconMenu();
    bool fromEditorEnabled = true;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID == SlotMenus::menuFromEditor)
            fromEditorEnabled = it.getItem().isEnabled;
    EXPECT_FALSE (fromEditorEnabled);
    v.selector.handleMenuResult (SlotMenus::menuFromEditor, 2);
    EXPECT_EQ (v.levelIn (2), 2); // nothing copied

    // "Init All ": count and selection unchanged, every frame silent.
    v.selector.handleWavetableMenuResult (SlotMenus::menuInitAll);
    pump();
    EXPECT_EQ (v.processor.getBank().getNumFrames(), 4);
    EXPECT_EQ (v.processor.getBank().getIndex(), 3);
    for (const auto& f : v.processor.getBank().getFrames())
        EXPECT_EQ (waveTransforms::peak (f), 0.0f);
    v.expectInStep ("Init All");

    // "Remove All " with 40 frames while the wavetable sounds from slot 5.
    v.makeFrames (40);
    v.selector.selectSlot (5);
    v.processor.setParameterValue (Param::oscSelect, (float) (3));
    v.processor.updateCurrentWave();
    v.selector.handleWavetableMenuResult (SlotMenus::menuRemoveAll);
    pump();
    EXPECT_EQ (v.processor.getBank().getNumFrames(), 1);
    EXPECT_EQ (v.selector.getWidth(), 1024);
    EXPECT_EQ (v.processor.getCurrentWave(), &v.processor.getBank().getFrame (0));
    EXPECT_EQ (waveTransforms::peak (*v.processor.getCurrentWave()), 0.0f);
    v.expectInStep ("Remove All");

    // Menu texts are the system's own, trailing spaces included.
    juce::StringArray texts;
    auto wavetableMenu = WaveformSelector::fillWavetableMenu();
    for (juce::PopupMenu::MenuItemIterator it (wavetableMenu); it.next();)
        texts.add (it.getItem().text);
    EXPECT_TRUE (texts.contains ("Init All "));
    EXPECT_TRUE (texts.contains ("Remove All "));
    EXPECT_TRUE (texts.contains ("Export All"));
}

namespace
{
struct TempFolder
{
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("velmora-strip", "", false);
};

/** A float wavetable file of `count` frames, frame i a sine of harmonic i + 1. */
juce::File writeTable (const juce::File& file, int count)
{
    std::vector<double> samples;
    for (int i = 0; i < count; ++i)
    {
        const auto cycle = velmora::testing::sineCycle (frameSize, i + 1, 0.5);
        samples.insert (samples.end(), cycle.begin(), cycle.end());
    }
    const auto bytes = velmora::testing::makeWav ({ 3, 32, 1, 44100, false, "<!>2048" }, samples);
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}
} // namespace

TEST (SlotStrip, WavetableFilesDroppedImportedAndExported)
{
    TempFolder temp;
    BankViews v;
    juce::StringArray messages;
    v.selector.files.showMessage = [&] (const juce::String& title, const juce::String& text) { messages.add (title + ": " + text); };
    juce::File nextChoice;
    int asked = 0;
    v.selector.files.askForWavetableFile = [&] (bool, std::function<void (const juce::File&)> chosen) { ++asked; chosen (nextChoice); };

    const auto three = writeTable (temp.folder.getChildFile ("three.wav"), 3);
    const auto five = writeTable (temp.folder.getChildFile ("Five.WAV"), 5);
    const auto notWave = temp.folder.getChildFile ("notes.wav");
    notWave.replaceWithText ("not a wave file");
    const auto table3 = wavetableFile::read (three).frames;

    // Only WAV files are wanted; dropping them on an icon appends their frames after the last one.
    v.makeFrames (2);
    EXPECT_TRUE (v.selector.isInterestedInFileDrag ({ three.getFullPathName(), five.getFullPathName() }));
    EXPECT_FALSE (v.selector.isInterestedInFileDrag ({ three.getFullPathName(), temp.folder.getChildFile ("a.txt").getFullPathName() }));
    EXPECT_TRUE (v.selector.getIcon (1)->isInterestedInFileDrag ({ three.getFullPathName() }));
    v.selector.getIcon (1)->filesDropped ({ three.getFullPathName(), five.getFullPathName() }, 10, 10);
    pump();
    ASSERT_EQ (v.processor.getBank().getNumFrames(), 10);
    EXPECT_EQ (v.levelIn (0), 0);
    EXPECT_EQ (v.levelIn (1), 1);
    EXPECT_EQ (v.processor.getBank().getFrame (2), table3[0]);
    EXPECT_EQ (v.processor.getBank().getFrame (4), table3[2]);
    EXPECT_EQ (v.processor.getBank().getIndex(), 0);
    EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString ("\n").toStdString();
    v.expectInStep ("drop");

    // A bad file among the dropped ones: one message, nothing changes.
    v.selector.filesDropped ({ three.getFullPathName(), notWave.getFullPathName() }, 0, 0);
    EXPECT_EQ (v.processor.getBank().getNumFrames(), 10);
    ASSERT_EQ (messages.size(), 1);
    EXPECT_TRUE (messages[0].contains ("notes.wav")) << messages[0];
    v.expectInStep ("bad drop");

    // Beyond 128 frames: as many as fit, and the user is told.
    messages.clear();
    const auto big = writeTable (temp.folder.getChildFile ("big.wav"), 120);
    v.selector.filesDropped ({ big.getFullPathName() }, 0, 0);
    pump();
    EXPECT_EQ (v.processor.getBank().getNumFrames(), 128);
    ASSERT_EQ (messages.size(), 1);
    EXPECT_TRUE (messages[0].contains ("118 of the 120 frames")) << messages[0];
    v.expectInStep ("full");

    // "Import wavetable…" replaces the bank; what the voices play follows at once.
    messages.clear();
    v.processor.setParameterValue (Param::oscSelect, (float) (3));
    v.selector.selectSlot (7);
    v.processor.updateCurrentWave();
    nextChoice = three;
    v.selector.handleWavetableMenuResult (SlotMenus::menuImportWavetable);
    pump();
    EXPECT_EQ (asked, 1);
    EXPECT_EQ (v.processor.getBank().getFrames(), table3);
    EXPECT_EQ (v.processor.getBank().getIndex(), 0);
    EXPECT_EQ (v.processor.getCurrentWave(), &v.processor.getBank().getFrame (0));
    EXPECT_TRUE (messages.isEmpty());
    v.expectInStep ("import");

    // A file that cannot be imported changes nothing.
    nextChoice = notWave;
    v.selector.handleWavetableMenuResult (SlotMenus::menuImportWavetable);
    EXPECT_EQ (v.processor.getBank().getFrames(), table3);
    EXPECT_EQ (messages.size(), 1);
    v.expectInStep ("failed import");

    // "Export bank as one file…" writes every frame into one file that reads back the same.
    messages.clear();
    nextChoice = temp.folder.getChildFile ("bank.wav");
    v.selector.handleWavetableMenuResult (SlotMenus::menuExportBank);
    const auto exported = wavetableFile::read (nextChoice);
    ASSERT_TRUE (exported.succeeded()) << exported.error;
    EXPECT_EQ (exported.frames, v.processor.getBank().getFrames());
    nextChoice = temp.folder.getChildFile ("missing folder/bank.wav");
    v.selector.handleWavetableMenuResult (SlotMenus::menuExportBank);
    ASSERT_EQ (messages.size(), 1);
    EXPECT_TRUE (messages[0].startsWith ("Export failed")) << messages[0];

    // The menu offers both, with the system's texts.
    juce::StringArray texts;
    auto menu = WaveformSelector::fillWavetableMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().text);
    EXPECT_TRUE (texts.contains (juce::String (juce::CharPointer_UTF8 ("Import wavetable\xe2\x80\xa6"))));
    EXPECT_TRUE (texts.contains (juce::String (juce::CharPointer_UTF8 ("Export bank as one file\xe2\x80\xa6"))));
}

TEST (SlotStrip, IconPaintsItsSlotNumberAndBorder)
{
    BankViews v;
    v.makeFrames (2);
    auto* icon = v.selector.getIcon (1);

    // The slot number sits in the lower half in light grey.
    auto image = icon->createComponentSnapshot (icon->getLocalBounds());
    int bright = 0;
    for (int y = 32; y < 46; ++y)
        for (int x = 16; x < 32; ++x)
            bright += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    EXPECT_GT (bright, 3);

    // Selected: accent border; a dragged icon over it: orange border, which wins.
    v.selector.selectSlot (1);
    image = icon->createComponentSnapshot (icon->getLocalBounds());
    EXPECT_EQ (image.getPixelAt (0, 20), juce::Colour (0xff9d8df1));
    icon->isDragOver = true;
    image = icon->createComponentSnapshot (icon->getLocalBounds());
    EXPECT_EQ (image.getPixelAt (0, 20), juce::Colour (0xffffa500));
}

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
