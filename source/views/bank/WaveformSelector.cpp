#include "views/bank/WaveformSelector.h"

#include "bank/BankEdits.h"
#include "bank/WavetableBank.h"
#include "design/DesignerSet.h"
#include "files/WavetableFile.h"
#include "ui/Palette.h"
#include "ui/ParameterValues.h"
#include "ui/PopupParent.h"
#include "views/bank/WaveTableCompo.h"

#include <cmath>

namespace velmora
{
namespace
{
    constexpr int iconSize = 48;
    constexpr int iconPitch = 52;
    constexpr int iconMargin = 4;
    constexpr int stripHeight = 66;
    constexpr int minimumWidth = 1024;

    // The scan marker: a line down the icons with a small head above and below them.
    constexpr float markerLineWidth = 2.0f;
    constexpr float markerHeadWidth = 8.0f;
    constexpr float markerHeadHeight = 5.0f;
} // namespace

WaveformSelector::WaveformSelector (BankEdits& bankEdits, const DesignerSet& designerSet, const juce::RangedAudioParameter& view,
                                    WaveTableCompo& editor, juce::Slider& slider)
    : designers (designerSet), viewParameter (view), edits (bankEdits), bank (bankEdits.getBank()), waveEditor (editor), frameSlider (slider)
{
    setSize (minimumWidth, stripHeight);
    rebuildIcons();

    dragLabel.setSize (48, 14);
    dragLabel.setFont (juce::Font (14.0f, juce::Font::plain));
    dragLabel.setJustificationType (juce::Justification::centred);
    dragLabel.setColour (juce::Label::textColourId, juce::Colour (palette::dropTarget));
    dragLabel.setInterceptsMouseClicks (false, false);
    dragLabel.setAlwaysOnTop (true);
    addChildComponent (dragLabel);
}

WaveformSelector::~WaveformSelector()
{
    stopTimer();
}

WaveIcon* WaveformSelector::getIcon (int index) noexcept
{
    return juce::isPositiveAndBelow (index, (int) icons.size()) ? icons[(size_t) index].get() : nullptr;
}

//==================================================================================================
void WaveformSelector::rebuildIcons()
{
    icons.clear();
    for (int i = 0; i < bank.getNumFrames(); ++i)
        addIcon (i);
    updateWidth();
    refreshSelection();
    updateFrameSlider();
    setFrameSliderValue (bank.getIndex() + 1);
}

void WaveformSelector::addIcon (int index)
{
    auto icon = std::make_unique<WaveIcon> (*this, index);
    icon->setBounds (iconMargin + iconPitch * index, iconMargin, iconSize, iconSize);
    if (makeMenuLookAndFeel != nullptr)
        icon->setMenuLookAndFeel (makeMenuLookAndFeel());
    addAndMakeVisible (*icon);
    icons.push_back (std::move (icon));
    dragLabel.toFront (false);
}

void WaveformSelector::updateWidth()
{
    const int right = icons.empty() ? 0 : icons.back()->getRight() + iconMargin;
    setSize (juce::jmax (minimumWidth, right), stripHeight);
}

void WaveformSelector::refreshSelection()
{
    for (auto& icon : icons)
    {
        icon->isSelected = icon->getSlotIndex() == bank.getIndex();
        icon->repaint();
    }
    showCurrentFrameInEditor();
}

void WaveformSelector::showCurrentFrameInEditor()
{
    waveEditor.analyseCurrentFrame();
    waveEditor.showCurrentFrame();
}

void WaveformSelector::setFrameSliderValue (int oneBasedValue)
{
    frameSlider.setValue ((double) oneBasedValue, juce::sendNotificationAsync);
}

void WaveformSelector::updateFrameSlider()
{
    const int count = bank.getNumFrames();
    frameSlider.setTextValueSuffix (" / " + juce::String (count));
    if (count <= 1)
    {
        frameSlider.setRange (1.0, 2.0, 1.0);
        setFrameSliderValue (1);
        frameSlider.setEnabled (false);
    }
    else
    {
        frameSlider.setEnabled (true);
        frameSlider.setRange (1.0, (double) count, 1.0);
    }
}

//==================================================================================================
void WaveformSelector::appendSlot()
{
    // A full bank adds nothing (the bank still re-chooses the played frame).
    const int before = bank.getNumFrames();
    edits.appendFrame();
    if (bank.getNumFrames() == before)
        return;

    addIcon (bank.getNumFrames() - 1);
    updateWidth();
    refreshSelection();
    updateFrameSlider();
}

void WaveformSelector::removeSlot (int index)
{
    if (bank.getNumFrames() < 2 || ! juce::isPositiveAndBelow (index, bank.getNumFrames()))
        return;

    edits.removeFrame (index);

    // Icons stand for slot positions: the last one goes, the rest now show the moved frames.
    if (! icons.empty())
        icons.pop_back();
    repaintAllIcons();
    updateWidth();
    updateFrameSlider();
    setFrameSliderValue (bank.getIndex() + 1);
    refreshSelection();
}

void WaveformSelector::selectSlot (int index)
{
    bank.selectFrame (index);
    setFrameSliderValue (bank.getIndex() + 1);
    refreshSelection();
}

void WaveformSelector::selectFromFrameSlider()
{
    bank.selectFrame ((int) frameSlider.getValue() - 1);
    refreshSelection();
}

void WaveformSelector::handleDrop (int source, int target)
{
    const int count = bank.getNumFrames();
    if (source == target || ! juce::isPositiveAndBelow (source, count) || ! juce::isPositiveAndBelow (target, count))
        return;

    switch (dragMode)
    {
        case moveMode: edits.moveFrame (source, target); break;
        case swapMode: edits.swapFrames (source, target); break;
        case copyMode: edits.copyFrame (source, target); break;
        default: break;
    }

    // The slot dropped on becomes current in every mode.
    setFrameSliderValue (target + 1);
    bank.selectFrame (target);
    refreshSelection();
    repaintAllIcons();
}

//==================================================================================================
juce::PopupMenu WaveformSelector::fillIconMenu() const
{
    const auto view = (int) plainValue (viewParameter);

    juce::PopupMenu menu;
    menu.addSectionHeader ("Drag & Drop");
    menu.addItem (menuMove, "Move", true, dragMode == moveMode);
    menu.addItem (menuSwap, "Swap", true, dragMode == swapMode);
    menu.addItem (menuCopyPaste, "Copy & Paste", true, dragMode == copyMode);
    menu.addSectionHeader ("Import");
    menu.addItem (menuFromEditor, "from Editor", view != wavetableSource, false);
    menu.addSectionHeader ("Edit");
    menu.addItem (menuCopy, "Copy");
    menu.addItem (menuPaste, "Paste");
    menu.addItem (menuRemove, "Remove");
    undoCommands.addTo (menu, menuUndo, menuRedo);
    return menu;
}

void WaveformSelector::handleMenuResult (int result, int index)
{
    switch (result)
    {
        case menuMove:      dragMode = moveMode; break;
        case menuSwap:      dragMode = swapMode; break;
        case menuCopyPaste: dragMode = copyMode; break;

        case menuFromEditor:
        {
            // The designer whose view is shown; the wave editor's own view has nothing to import.
            const auto view = (int) plainValue (viewParameter);
            if (juce::isPositiveAndBelow (view, DesignerSet::numDesigners))
                edits.setFrame (index, designers.get (view).getOutput());
            showCurrentFrameInEditor();
            break;
        }

        case menuCopy:
            bank.copyFrameToClipboard (index);
            break;

        case menuPaste:
            edits.pasteClipboardToFrame (index);
            refreshSelection();
            break;

        case menuRemove:
            removeSlot (index);
            return; // the icon may be gone

        case menuUndo:
        case menuRedo:
            undoCommands.handle (result, menuUndo, menuRedo);
            return; // the icons are rebuilt

        default:
            return;
    }
    repaintIcon (index);
}

juce::PopupMenu WaveformSelector::fillWavetableMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Wavetables");
    menu.addItem (menuExportAll, "Export All");
    menu.addItem (menuImportWavetable, juce::String (juce::CharPointer_UTF8 ("Import wavetable\xe2\x80\xa6")));
    menu.addItem (menuExportBank, juce::String (juce::CharPointer_UTF8 ("Export bank as one file\xe2\x80\xa6")));
    menu.addSeparator();
    menu.addItem (menuInitAll, "Init All ");
    menu.addItem (menuRemoveAll, "Remove All ");
    return menu;
}

void WaveformSelector::handleWavetableMenuResult (int result)
{
    switch (result)
    {
        case menuExportAll:
            exportDialog.exportAllWaveforms (bank.getFrames());
            break;

        case menuImportWavetable:
            chooseWavetableFile (false, [safeThis = juce::Component::SafePointer<WaveformSelector> (this)] (const juce::File& file)
                                 {
                                     if (safeThis != nullptr)
                                         safeThis->importWavetableFile (file);
                                 });
            break;

        case menuExportBank:
            chooseWavetableFile (true, [safeThis = juce::Component::SafePointer<WaveformSelector> (this)] (const juce::File& file)
                                 {
                                     if (safeThis != nullptr)
                                         safeThis->exportBankToFile (file);
                                 });
            break;

        case menuInitAll:
            edits.initAllFrames();
            repaintAllIcons();
            showCurrentFrameInEditor();
            break;

        case menuRemoveAll:
            edits.removeAllFrames();
            icons.resize (juce::jmin<size_t> (icons.size(), 1));
            if (icons.empty())
                addIcon (0);
            updateWidth();
            updateFrameSlider(); // one frame: " / 1", 1..2, value 1, disabled
            // Slot 0 is now current even if another slot was selected before.
            refreshSelection();
            break;

        default:
            break;
    }
}

//==================================================================================================
void WaveformSelector::message (const juce::String& title, const juce::String& text)
{
    if (showMessage != nullptr)
        showMessage (title, text);
    else
        showWarningBox (title, text, this);
}

void WaveformSelector::chooseWavetableFile (bool forSaving, std::function<void (const juce::File&)> chosen)
{
    if (askForWavetableFile != nullptr)
    {
        askForWavetableFile (forSaving, std::move (chosen));
        return;
    }

    if (forSaving)
    {
        // ".wav" is added to a name typed without it, and the overwrite warning concerns that file.
        saveDialog.launch ("Export bank as one file", juce::File(), "*.wav", std::move (chosen));
        return;
    }

    fileChooser = makeFileChooser ("Import wavetable", juce::File(), "*.wav", *this);
    const auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    fileChooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& chooser)
                              {
                                  const auto file = chooser.getResult();
                                  if (file != juce::File())
                                      chosen (file);
                              });
}

void WaveformSelector::importWavetableFile (const juce::File& file)
{
    const auto table = wavetableFile::read (file);
    if (! table.succeeded())
    {
        message ("Import failed", table.error);
        return;
    }

    edits.replaceAllFrames (table.frames);
    rebuildIcons();
    if (table.droppedFrames > 0)
        message ("Wavetable imported", "The file held " + juce::String ((int) table.frames.size() + table.droppedFrames)
                                           + " frames; the first " + juce::String ((int) table.frames.size())
                                           + " were imported, as a bank holds at most " + juce::String (maxFrames) + ".");
}

void WaveformSelector::appendWavetableFiles (const juce::StringArray& paths)
{
    // Everything is read first, so a bad file anywhere leaves the bank as it was.
    std::vector<WaveFrame> frames;
    int offered = 0;
    for (const auto& path : paths)
    {
        const auto table = wavetableFile::read (juce::File (path));
        if (! table.succeeded())
        {
            message ("Import failed", table.error);
            return;
        }
        offered += (int) table.frames.size() + table.droppedFrames;
        for (const auto& frame : table.frames)
            if (frames.size() < (size_t) maxFrames)
                frames.push_back (frame);
    }

    const int appended = edits.appendFrames (frames);
    rebuildIcons();
    if (appended < offered)
        message ("Wavetable imported", juce::String (appended) + " of the " + juce::String (offered)
                                           + " frames were added: a bank holds at most " + juce::String (maxFrames) + ".");
}

void WaveformSelector::exportBankToFile (const juce::File& file)
{
    if (auto error = wavetableFile::write (bank.getFrames(), file); error.isNotEmpty())
        message ("Export failed", error);
}

bool WaveformSelector::isInterestedInFileDrag (const juce::StringArray& paths)
{
    for (const auto& path : paths)
        if (! juce::File (path).hasFileExtension ("wav;wave"))
            return false;
    return ! paths.isEmpty();
}

void WaveformSelector::filesDropped (const juce::StringArray& paths, int, int)
{
    if (isInterestedInFileDrag (paths))
        appendWavetableFiles (paths);
}

//==================================================================================================
void WaveformSelector::repaintIcon (int index)
{
    if (auto* icon = getIcon (index))
        icon->repaint();
}

void WaveformSelector::repaintAllIcons()
{
    for (auto& icon : icons)
        icon->repaint();
}

void WaveformSelector::showDragLabelOver (const WaveIcon* target)
{
    if (target == nullptr)
    {
        dragLabel.setVisible (false);
        return;
    }
    dragLabel.setCentrePosition (target->getBounds().getCentreX(), 59);
    dragLabel.setVisible (true);
    dragLabel.toFront (false);
}

void WaveformSelector::dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&)
{
    dragLabel.setText (modeNames[(size_t) juce::jlimit (0, 2, dragMode)], juce::dontSendNotification);
    for (auto& icon : icons)
    {
        if (! icon->isSelected)
        {
            icon->waveColour = juce::Colour (WaveIcon::fadedColour);
            icon->repaint();
        }
    }
}

void WaveformSelector::dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&)
{
    dragLabel.setVisible (false);
    for (auto& icon : icons)
    {
        icon->waveColour = juce::Colour (WaveIcon::normalColour);
        icon->isDragOver = false;
        icon->repaint();
    }
}

void WaveformSelector::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::panelBackground));
}

//==================================================================================================
void WaveformSelector::setScanPositionSource (std::function<float()> source)
{
    scanPositionSource = std::move (source);
    if (scanPositionSource != nullptr)
        startTimer (scanPollMs);
    else
        stopTimer();
    updateScanMarker();
}

void WaveformSelector::timerCallback()
{
    updateScanMarker();
}

void WaveformSelector::updateScanMarker()
{
    const float position = scanPositionSource != nullptr ? scanPositionSource() : -1.0f;
    scanPosition = std::isnan (position) ? -1.0f : position;

    // Only the strips the marker leaves and enters are repainted; the icons count as well, since
    // adding or removing one moves the marker at an unchanged position.
    const float x = markerXFor (scanPosition);
    if (x == paintedMarkerX)
        return;

    if (paintedMarkerX >= 0.0f)
        repaint (markerArea (paintedMarkerX));
    if (x >= 0.0f)
        repaint (markerArea (x));
    paintedMarkerX = x;
}

float WaveformSelector::getScanMarkerX() const noexcept
{
    return markerXFor (scanPosition);
}

float WaveformSelector::markerXFor (float position) const noexcept
{
    if (! (position >= 0.0f) || icons.empty())
        return -1.0f;

    const float firstCentre = (float) iconMargin + (float) iconSize / 2.0f;
    const float span = (float) (iconPitch * ((int) icons.size() - 1));
    return firstCentre + juce::jmin (position, 1.0f) * span;
}

juce::Rectangle<int> WaveformSelector::markerArea (float x) const
{
    return juce::Rectangle<float> (x - markerHeadWidth / 2.0f - 1.0f, 0.0f, markerHeadWidth + 2.0f, (float) getHeight())
        .getSmallestIntegerContainer();
}

void WaveformSelector::paintOverChildren (juce::Graphics& g)
{
    const float x = markerXFor (scanPosition);
    if (x < 0.0f)
        return;

    const float top = (float) iconMargin;
    const float bottom = (float) (iconMargin + iconSize);
    const float halfHead = markerHeadWidth / 2.0f;

    juce::Path marker;
    marker.addRectangle (x - markerLineWidth / 2.0f, top, markerLineWidth, bottom - top);
    marker.addTriangle (x - halfHead, top - markerHeadHeight + 1.0f, x + halfHead, top - markerHeadHeight + 1.0f, x, top + 1.0f);
    marker.addTriangle (x - halfHead, bottom + markerHeadHeight - 1.0f, x + halfHead, bottom + markerHeadHeight - 1.0f, x, bottom - 1.0f);

    g.setColour (juce::Colour (palette::scanMarker));
    g.fillPath (marker);
}
} // namespace velmora
