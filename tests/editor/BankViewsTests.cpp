// The slot strip against a real processor: every count, range, suffix and selection must follow
// the bank through "+", "-", the menus and drag and drop.
#include <gtest/gtest.h>

#include "BankViews.h"
#include "bank/WaveTransforms.h"
#include "files/WavetableFile.h"
#include "WavBuilder.h"

using namespace velmora;
using velmora::testing::leftButton;
using velmora::testing::rightButton;
using namespace velmora::testing::bankViews;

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
