#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/ContextMenu.h"
#include "ui/MessageBoxes.h"
#include "ui/UndoCommands.h"
#include "views/bank/ScanMarker.h"
#include "views/bank/SlotMenus.h"
#include "views/bank/WaveIcon.h"
#include "views/bank/WavetableFileActions.h"
#include "views/shared/BankWatcher.h"

namespace velmora
{
class BankEdits;
class DesignerSet;
class WavetableBank;

/** The slot strip: one WaveIcon per wavetable frame, in slot order, inside the editor's horizontal
    slot viewport. A click makes a slot current, a drag of an icon onto another moves, swaps or
    copies frames (as the icons' menu chooses), WAV files dropped on the strip add their frames.
    It follows the bank by itself (a BankWatcher): its icons, the current slot's mark and the
    editor's frame slider (range, " / N" and value) stay in step with every change, whoever made
    it. Every bank change goes through the bank's recorded edits (each one undo step).

    Its other jobs are parts of their own: the menus (SlotMenus, also the editor's "Wavetables"
    menu), the wavetable files (WavetableFileActions) and the marker of the scanned position
    (ScanMarker, polled from the source the owner hands in).

    Construction: WaveformSelector (bank edits, designers, view parameter, frameSlider). The frame
    slider is referenced, not owned, and must outlive the selector; the selector drives it. */
class WaveformSelector : public juce::Component,
                         public juce::DragAndDropContainer,
                         public juce::FileDragAndDropTarget
{
public:
    /** view: "OSC_VIEW", the oscillator view the editor shows ("from Editor" takes its designer's
        waveform). */
    WaveformSelector (BankEdits& bankEdits, const DesignerSet& designers, const juce::RangedAudioParameter& view,
                      juce::Slider& frameSlider);
    ~WaveformSelector() override;

    /** Brings every icon, the mark of the current slot and the frame slider in step with the bank. */
    void rebuildIcons();
    /** The editor's "+" button. */
    void appendSlot();
    /** The editor's "-" button (with the last index) and the icon menu's "Remove". */
    void removeSlot (int index);
    /** An icon dropped on another: Move, Swap or Copy by dragMode, then the target becomes current. */
    void handleDrop (int source, int target);
    /** A click on an icon (any button) makes its slot current. */
    void selectSlot (int index);
    /** The frame slider moved: select its frame. */
    void selectFromFrameSlider();

    /** The icon menu of any icon, and what its choice does for slot index. */
    juce::PopupMenu fillIconMenu() const { return menus.fillIconMenu(); }
    void handleMenuResult (int result, int index) { menus.handleIconMenuResult (result, index); }
    /** The editor's "Wavetables" menu, and what its choice does. */
    static juce::PopupMenu fillWavetableMenu() { return SlotMenus::fillWavetableMenu(); }
    void handleWavetableMenuResult (int result) { menus.handleWavetableMenuResult (result); }

    /** WAV files dragged over the strip (or one of its icons) can be dropped to append their frames. */
    bool isInterestedInFileDrag (const juce::StringArray& paths) override;
    void filesDropped (const juce::StringArray& paths, int x, int y) override;

    /** Repaints the icon of slot index, if it exists. */
    void repaintIcon (int index);
    void repaintAllIcons();

    /** Shows the Move/Swap/Copy label under the icon a drag hovers over; hides it for null. */
    void showDragLabelOver (const WaveIcon* target);

    void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&) override;
    void dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The scanned position's source, as ScanMarker::setPositionSource. */
    void setScanPositionSource (std::function<float()> source) { scanMarker.setPositionSource (std::move (source)); }
    void updateScanMarker() { scanMarker.update(); }
    float getScanMarkerX() const noexcept { return scanMarker.getMarkerX(); }

    const WavetableBank& getBank() const noexcept { return bank; }
    int getNumIcons() const noexcept { return (int) icons.size(); }
    WaveIcon* getIcon (int index) noexcept;
    const juce::Label& getDragLabel() const noexcept { return dragLabel; }

    /** Shows an icon's menu and later hands its result to the callback. Empty (the default) shows
        it asynchronously at the pointer; tests put a stand-in here to answer without a popup window. */
    MenuPresenter menuPresenter;

    /** Creates the look-and-feel each icon's menu gets; null leaves the default look. */
    std::function<std::unique_ptr<juce::LookAndFeel>()> makeMenuLookAndFeel;

    /** The parts, for the owner to set up: the files (where messages go, how files are asked for)
        and the menus (what a drag does, Undo and Redo). */
    WavetableFileActions files;
    SlotMenus menus;

private:
    /** The bank changed (by any view, an undo step or a restore). */
    void followBank (WavetableBank::Change change, int slot);
    void addIcon (int index);
    void updateWidth();
    void markCurrentSlot();
    void setFrameSliderValue (int oneBasedValue);
    /** Frame slider: suffix " / N" and range 1..N; with one frame 1..2, value 1, disabled. */
    void updateFrameSlider();

    BankEdits& edits;
    WavetableBank& bank;
    juce::Slider& frameSlider;

    std::vector<std::unique_ptr<WaveIcon>> icons;
    juce::Label dragLabel;
    ScanMarker scanMarker;
    BankWatcher bankWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformSelector)
};
} // namespace velmora
