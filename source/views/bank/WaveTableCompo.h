#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

#include "engine/WaveFrame.h"
#include "ui/LAF_Button_A.h"
#include "ui/LAF_Popupmenu.h"
#include "ui/ValueSlider.h"
#include "ui/WaveDrawCanvas.h"
#include "views/shared/BankWatcher.h"
#include "views/shared/ValueTableView.h"
#include "views/shared/WaveExportDialog.h"

namespace velmora
{
class BankEdits;
class FrameSpectrum;
class WavetableBank;

/** The wave editor (fourth oscillator view, 1074 x 720): shows the bank's current frame as a waveform
    and as its harmonic spectrum. Redrawing the spectrum bars, moving the "DC Offset" slider or pressing
    one of the nine transform buttons rewrites the frame through the bank (which holds the callback
    lock for the write); "Export" writes it as a WAV file. Each of these is one undo step: a whole
    table or offset drag, one transform. The view works on the bank's recorded edits (the frames)
    and the wave editor's spectrum and offset (FrameSpectrum) it is given.

    It follows the bank by itself (a BankWatcher): whenever another frame becomes current, or the
    current frame is changed by anything but this view (a designer's "Send to wavetable", the slot
    strip, an undo step, a restore), it analyses and shows it. */
class WaveTableCompo : public juce::Component
{
public:
    /** The nine transform buttons, in their order on screen. */
    enum Transform { normalizeButton, invertButton, reverseButton, dcRemoveButton, initButton,
                     zeroCrossLButton, zeroCrossRButton, shiftLButton, shiftRButton, numTransforms };

    WaveTableCompo (BankEdits& bankEdits, FrameSpectrum& spectrum);
    ~WaveTableCompo() override;

    /** Analyses the current frame into the spectrum tables and the offset, and shows them. */
    void analyseCurrentFrame();
    /** Copies the current frame into the waveform display and repaints it. */
    void showCurrentFrame();
    /** Regenerates the current frame from the tables and the offset (normalised when its peak exceeds 1). */
    void resynthesiseCurrentFrame();
    /** The tables' change callback: regenerates the frame; once a gesture ends, re-analyses a frame
        that had to be normalised so the tables show what is heard. */
    void tablesChanged (bool gestureUnderWay);
    /** Runs one transform button's action (also what a click does). */
    void applyTransform (Transform transform);

    ValueTableView& getTableView() noexcept { return tableView; }
    WaveDrawCanvas& getCanvas() noexcept { return canvas; }
    juce::Slider& getOffsetSlider() noexcept { return offsetSlider; }
    juce::TextButton& getTransformButton (Transform t) noexcept { return transformButtons[(size_t) t]; }
    juce::TextButton& getExportButton() noexcept { return exportButton; }

    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    const WaveFrame& currentFrame() const;
    /** Replaces the current frame (the bank writes it under the callback lock). */
    void writeCurrentFrame (const WaveFrame& newFrame);
    void analyseAndShow();
    /** Keeps the current frame as it is before an edit that may write it several times (nothing
        when one is already under way); endFrameEdit records the whole edit as one undo step. */
    void beginFrameEdit();
    void endFrameEdit();
    void applyTransformToFrame (Transform transform);

    BankEdits& edits;
    WavetableBank& bank;
    FrameSpectrum& spectrum;
    /** Set while this view writes the current frame itself: what it hears of that is its own. */
    bool writingFrame = false;

    // Look-and-feels first: they must outlive the components that use them.
    LAF_Button_A buttonLookAndFeel;
    LAF_Popupmenu menuLookAndFeel;

    juce::Label offsetLabel;
    ValueSlider offsetSlider { 70, 20 };
    /** A gesture of the offset slider is under way (its edit ends with it). */
    bool offsetGesture = false;
    ValueTableView tableView;
    WaveDrawCanvas canvas;
    std::array<juce::TextButton, numTransforms> transformButtons;
    juce::TextButton exportButton { "Export" };
    WaveExportDialog exportDialog { *this };

    WaveFrame scratch {};
    WaveFrame frameBeforeEdit {};
    int slotOfEdit = -1;
    bool ready = false;
    bool normalised = false;
    BankWatcher bankWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveTableCompo)
};
} // namespace velmora
