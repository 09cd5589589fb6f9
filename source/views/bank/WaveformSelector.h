#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "ui/ContextMenu.h"
#include "ui/MessageBoxes.h"
#include "ui/SaveFileDialog.h"
#include "ui/UndoCommands.h"
#include "views/bank/WaveIcon.h"
#include "views/shared/WaveExportDialog.h"

namespace velmora
{
class BankEdits;
class DesignerSet;
class WavetableBank;
class WaveTableCompo;

/** The slot strip: one WaveIcon per wavetable frame, in slot order, inside the editor's horizontal
    slot viewport. It keeps the editor's frame slider and the wave editor in step with the bank; every
    bank change goes through the bank's recorded edits (each one undo step; the bank's operations
    hold the callback lock). The icon menu's
    "from Editor" copies the output of the designer whose view "OSC_VIEW" shows.

    Construction: WaveformSelector (bank edits, designers, view parameter, waveEditor, frameSlider). The wave editor and the
    frame slider are referenced, not owned, and must outlive the selector; the wave editor may be
    constructed before the selector as long as it does not call it from its own constructor.
    The owner wires frameSlider.onValueChange to selectFromFrameSlider().

    While the voices scan the bank, a thin marker over the icons shows the position they play: the
    owner hands in where to read it (setScanPositionSource), which is polled every scanPollMs. */
class WaveformSelector : public juce::Component,
                         public juce::DragAndDropContainer,
                         public juce::FileDragAndDropTarget,
                         private juce::Timer
{
public:
    enum DragMode { moveMode = 0, swapMode = 1, copyMode = 2 };

    /** Ids of the slot icon's menu. */
    enum IconMenuId { menuMove = 1, menuSwap = 2, menuCopyPaste = 3, menuFromEditor = 6, menuCopy = 7, menuPaste = 8, menuRemove = 9,
                      menuUndo = 10, menuRedo = 11 };

    /** Ids of the editor's "Wavetables" menu. */
    enum WavetableMenuId { menuExportAll = 1, menuInitAll = 2, menuRemoveAll = 3, menuImportWavetable = 4, menuExportBank = 5 };

    /** view: "OSC_VIEW", the oscillator view the editor shows. */
    WaveformSelector (BankEdits& bankEdits, const DesignerSet& designers, const juce::RangedAudioParameter& view,
                      WaveTableCompo& waveEditor, juce::Slider& frameSlider);
    ~WaveformSelector() override;

    /** Rebuilds every icon from the bank (after a preset or state load) and syncs slider and editor. */
    void rebuildIcons();
    /** Creates icon i at its place. */
    void addIcon (int index);
    /** Marks the icon of the current frame and shows that frame in the wave editor. */
    void refreshSelection();
    /** Frame slider: suffix " / N" and range 1..N; with one frame 1..2, value 1, disabled. */
    void updateFrameSlider();
    /** The editor's "+" button. */
    void appendSlot();
    /** The editor's "-" button (with the last index) and the icon menu's "Remove". */
    void removeSlot (int index);
    /** An icon dropped on another: Move, Swap or Copy by dragMode, then the target becomes current. */
    void handleDrop (int source, int target);
    /** A click on an icon (any button) makes its slot current. */
    void selectSlot (int index);
    /** Builds the icon menu (the "from Editor" entry is enabled only while another view is shown). */
    juce::PopupMenu fillIconMenu() const;
    /** Applies a choice of icon i's menu; 0 (dismissed) does nothing. */
    void handleMenuResult (int result, int index);
    /** Builds the editor's "Wavetables" menu. */
    static juce::PopupMenu fillWavetableMenu();
    /** Applies a choice of the "Wavetables" menu; 0 (dismissed) does nothing. */
    void handleWavetableMenuResult (int result);
    /** The frame slider moved: select its frame and show it. */
    void selectFromFrameSlider();

    /** "Import wavetable…": the bank becomes the frames of the wavetable file (up to 128, slot 0
        current). A file that cannot be read is reported and changes nothing. */
    void importWavetableFile (const juce::File& file);
    /** Dropped files: their frames, in order, go after the last frame, as many as the bank has room
        for. If any file cannot be read, that is reported and nothing changes. */
    void appendWavetableFiles (const juce::StringArray& paths);
    /** "Export bank as one file…": every frame into one wavetable file (32-bit float). */
    void exportBankToFile (const juce::File& file);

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
    /** Draws the scan marker over the icons. */
    void paintOverChildren (juce::Graphics&) override;

    /** Where the scanned position comes from: 0 plays the first slot, 1 the last, anything below 0
        (or not a number) means the bank is not being scanned and no marker shows. Empty (the
        default) shows no marker and stops polling. */
    void setScanPositionSource (std::function<float()> source);
    /** Reads the scanned position and repaints the marker if it moved (the timer's work, callable
        directly). */
    void updateScanMarker();
    /** The marker's x in the strip: the first icon's centre at 0, the last icon's centre at 1; -1
        while no marker shows. */
    float getScanMarkerX() const noexcept;

    static constexpr int scanPollMs = 60;

    const WavetableBank& getBank() const noexcept { return bank; }
    int getNumIcons() const noexcept { return (int) icons.size(); }
    WaveIcon* getIcon (int index) noexcept;
    const juce::Label& getDragLabel() const noexcept { return dragLabel; }

    int dragMode = moveMode;
    const std::array<const char*, 3> modeNames { "Move", "Swap", "Copy" };

    /** Shows an icon's menu and later hands its result to the callback. Empty (the default) shows
        it asynchronously at the pointer; tests put a stand-in here to answer without a popup window. */
    MenuPresenter menuPresenter;

    /** The icon menu's "Undo" and "Redo" (empty: shown disabled). */
    UndoCommands undoCommands;

    /** Where messages go (import and export failures, frames that did not fit). */
    MessagePresenter showMessage;

    /** Asks for a wavetable file (to save, or to open) and hands the choice to the callback (not
        called when the user cancels). Empty (the default) shows the native dialog asynchronously;
        tests put a stand-in here. */
    std::function<void (bool forSaving, std::function<void (const juce::File&)> chosen)> askForWavetableFile;

    /** Creates the look-and-feel each icon's menu gets; null leaves the default look. */
    std::function<std::unique_ptr<juce::LookAndFeel>()> makeMenuLookAndFeel;

private:
    void timerCallback() override;
    /** The x of a marker at `position` over the current icons; -1 for no marker. */
    float markerXFor (float position) const noexcept;
    /** The area a marker at x covers, as a whole-pixel rectangle. */
    juce::Rectangle<int> markerArea (float x) const;

    void updateWidth();
    void showCurrentFrameInEditor();
    void setFrameSliderValue (int oneBasedValue);
    void message (const juce::String& title, const juce::String& text);
    void chooseWavetableFile (bool forSaving, std::function<void (const juce::File&)> chosen);

    const DesignerSet& designers;
    const juce::RangedAudioParameter& viewParameter;
    BankEdits& edits;
    WavetableBank& bank;
    WaveTableCompo& waveEditor;
    juce::Slider& frameSlider;

    std::vector<std::unique_ptr<WaveIcon>> icons;
    juce::Label dragLabel;
    std::unique_ptr<juce::FileChooser> fileChooser;
    SaveFileDialog saveDialog { *this };
    WaveExportDialog exportDialog { *this };

    std::function<float()> scanPositionSource;
    float scanPosition = -1.0f;
    float paintedMarkerX = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformSelector)
};
} // namespace velmora
