/*
 * Keeps a row of icons and the editor's frame slider in step with the bank, and turns clicks,
 * drops and slider moves into bank calls. Control runs in a circle: a handler selects or edits in
 * the bank, the watcher reports the change to followBank, and that updates the display. The
 * handlers therefore leave icons and slider alone. Icons stand for positions, so reordered frames
 * need a repaint and not a move of components. During a drag the icons' colours and the label are
 * changed for a time, then reset when it ends.
 */
#include "views/bank/WaveformSelector.h"

#include "bank/BankEdits.h"
#include "bank/WavetableBank.h"
#include "ui/EditorLayout.h"
#include "ui/Palette.h"

namespace velmora
{
namespace
{
    namespace layout = editorLayout;

    constexpr int dragLabelWidth = 48, dragLabelHeight = 14;
    /** The drag label's centre line, under the icons. */
    constexpr int dragLabelCentreY = 59;
    constexpr float dragLabelFontHeight = 14.0f;
} // namespace

// The order of the members matters: files is declared before menus, which is given a reference to
// it, and bankWatcher comes last, so followBank cannot run before the icons, label and marker
// exist.
WaveformSelector::WaveformSelector (BankEdits& bankEdits, const DesignerSet& designers, const juce::RangedAudioParameter& view,
                                    juce::Slider& slider)
    : files (bankEdits, *this),
      menus (bankEdits, designers, view, files),
      edits (bankEdits),
      bank (bankEdits.getBank()),
      frameSlider (slider),
      scanMarker ([this] { return getNumIcons(); }),
      bankWatcher (bankEdits.getBank(), [this] (WavetableBank::Change change, int slot) { followBank (change, slot); })
{
    setSize (layout::slotViewport.getWidth(), layout::iconStripHeight);
    frameSlider.onValueChange = [this] { selectFromFrameSlider(); };

    dragLabel.setSize (dragLabelWidth, dragLabelHeight);
    dragLabel.setFont (juce::Font (dragLabelFontHeight, juce::Font::plain));
    dragLabel.setJustificationType (juce::Justification::centred);
    dragLabel.setColour (juce::Label::textColourId, juce::Colour (palette::dropTarget));
    // The label lies above the icons; letting the mouse through keeps it from hiding the drop
    // target beneath it.
    dragLabel.setInterceptsMouseClicks (false, false);
    dragLabel.setAlwaysOnTop (true);
    addChildComponent (dragLabel);

    scanMarker.setAlwaysOnTop (true);
    addAndMakeVisible (scanMarker);

    rebuildIcons();
}

WaveformSelector::~WaveformSelector()
{
    // The slider outlives this object and its callback captures this, so it must be detached.
    frameSlider.onValueChange = nullptr;
}

WaveIcon* WaveformSelector::getIcon (int index) noexcept
{
    return juce::isPositiveAndBelow (index, (int) icons.size()) ? icons[(size_t) index].get() : nullptr;
}

//==================================================================================================
void WaveformSelector::followBank (WavetableBank::Change change, int slot)
{
    switch (change)
    {
        case WavetableBank::Change::oneFrame:
            repaintIcon (slot);
            break;
        case WavetableBank::Change::selection:
            markCurrentSlot();
            setFrameSliderValue (bank.getIndex() + 1);
            break;
        case WavetableBank::Change::everything:
            rebuildIcons();
            break;
    }
}

void WaveformSelector::rebuildIcons()
{
    // Icons stand for slot positions: the ones beyond the bank's frames go, missing ones are added,
    // and every icon shows the frame now in its slot.
    if (icons.size() > (size_t) bank.getNumFrames())
        icons.resize ((size_t) bank.getNumFrames());
    // A new icon's index is the current size of the vector, so slot and vector position stay
    // equal, which getIcon relies on.
    while (icons.size() < (size_t) bank.getNumFrames())
        addIcon ((int) icons.size());
    updateWidth();
    // The range has to be updated before the value, because the slider clamps to its range. If the
    // bank grows from 4 to 8 frames with the last one current, setting 8 first would leave the
    // slider at 4.
    updateFrameSlider();
    setFrameSliderValue (bank.getIndex() + 1);
    markCurrentSlot();
    repaintAllIcons();
    scanMarker.update();
}

void WaveformSelector::addIcon (int index)
{
    auto icon = std::make_unique<WaveIcon> (*this, index);
    icon->setBounds (layout::iconMargin + layout::iconPitch * index, layout::iconMargin, layout::iconSize, layout::iconSize);
    // The factory is consulted only when an icon is created; assigning it later does not affect
    // icons that already exist.
    if (makeMenuLookAndFeel != nullptr)
        icon->setMenuLookAndFeel (makeMenuLookAndFeel());
    addAndMakeVisible (*icon);
    icons.push_back (std::move (icon));
    dragLabel.toFront (false);
}

void WaveformSelector::updateWidth()
{
    // The strip ends one margin after the last icon but is never narrower than the viewport, so a
    // short bank still fills it.
    const int right = icons.empty() ? 0 : icons.back()->getRight() + layout::iconMargin;
    setSize (juce::jmax (layout::slotViewport.getWidth(), right), layout::iconStripHeight);
}

void WaveformSelector::resized()
{
    scanMarker.setBounds (getLocalBounds());
}

void WaveformSelector::markCurrentSlot()
{
    for (auto& icon : icons)
    {
        const bool current = icon->getSlotIndex() == bank.getIndex();
        if (icon->isSelected != current)
        {
            icon->isSelected = current;
            icon->repaint();
        }
    }
}

void WaveformSelector::setFrameSliderValue (int oneBasedValue)
{
    // The asynchronous notification returns through selectFromFrameSlider and selects the frame
    // just shown: index 4 gives value 5, which maps back to index 4.
    frameSlider.setValue ((double) oneBasedValue, juce::sendNotificationAsync);
}

void WaveformSelector::updateFrameSlider()
{
    const int count = bank.getNumFrames();
    frameSlider.setTextValueSuffix (" / " + juce::String (count));
    // A range of 1 to 1 would have no length, so a single frame gets 1 to 2. The slider is held at
    // 1 and disabled, which keeps the user from choosing a frame 2 that does not exist.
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
    edits.appendFrame();
}

void WaveformSelector::removeSlot (int index)
{
    menus.removeSlot (index);
}

void WaveformSelector::selectSlot (int index)
{
    bank.selectFrame (index);
}

void WaveformSelector::selectFromFrameSlider()
{
    // The slider counts from 1 and the bank from 0, so a value of 3 selects frame 2.
    bank.selectFrame ((int) frameSlider.getValue() - 1);
}

void WaveformSelector::handleDrop (int source, int target)
{
    const int count = bank.getNumFrames();
    // The source index was taken when the drag began and the bank may have shrunk since, so both
    // slots are checked against the present count.
    if (source == target || ! juce::isPositiveAndBelow (source, count) || ! juce::isPositiveAndBelow (target, count))
        return;

    // The mode is read at the drop. A value outside the three modes changes no frame, yet the
    // target is still selected below.
    switch (menus.dragMode)
    {
        case SlotMenus::moveMode: edits.moveFrame (source, target); break;
        case SlotMenus::swapMode: edits.swapFrames (source, target); break;
        case SlotMenus::copyMode: edits.copyFrame (source, target); break;
        default: break;
    }

    // The slot dropped on becomes current in every mode.
    bank.selectFrame (target);
}

//==================================================================================================
bool WaveformSelector::isInterestedInFileDrag (const juce::StringArray& paths)
{
    return WavetableFileActions::areWavFiles (paths);
}

void WaveformSelector::filesDropped (const juce::StringArray& paths, int, int)
{
    // The position is unused because the frames go to the end of the bank wherever the files land.
    if (isInterestedInFileDrag (paths))
        files.appendWavetableFiles (paths);
}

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
    // The icons are direct children of the strip, so their bounds are already in the label's
    // coordinates.
    dragLabel.setCentrePosition (target->getBounds().getCentreX(), dragLabelCentreY);
    dragLabel.setVisible (true);
    dragLabel.toFront (false);
}

void WaveformSelector::dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&)
{
    // The limit keeps the index inside the three names whatever dragMode holds.
    dragLabel.setText (SlotMenus::dragModeNames[(size_t) juce::jlimit (0, 2, menus.dragMode)], juce::dontSendNotification);
    for (auto& icon : icons)
    {
        // The press that began the drag selected its slot, so the dragged icon keeps its full
        // colour while the others fade.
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
    // A drop moves the selection, so isSelected no longer tells which icons were faded; all of
    // them are reset.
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
} // namespace velmora
