#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/Button_ComboBoxChange.h"
#include "ui/LAF_Button_A.h"
#include "ui/LAF_ComboBox.h"
#include "ui/LAF_Popupmenu.h"
#include "ui/MessageBoxes.h"
#include "ui/ParameterControl.h"
#include "ui/ValueSlider.h"
#include "ui/ViewLayout.h"
#include "ui/WaveDrawCanvas.h"
#include "views/design/MSEG.h"
#include "views/design/SweepDialog.h"
#include "views/shared/PresetBar.h"
#include "views/shared/ValueTableView.h"
#include "views/shared/WaveExportDialog.h"

namespace velmora
{
class BankEdits;
class Designer;

/** What a designer view works on, handed in by the editor. */
struct DesignerPanelModel
{
    /** The designer (its curves, spectrum and output frame) and its source number (0..2). */
    Designer& designer;
    int source;
    /** "Send to wavetable" writes the bank's current frame (one undo step). */
    BankEdits& bankEdits;
    /** The designer's preset bar: its files, and how the instrument loads and saves them. */
    PresetStore& presets;
    PresetBar::Actions presetActions;
    /** Recomputes the designer from its published curves and its rate parameter (the instrument
        serialises this with its other work). */
    std::function<void()> recalculate;
    /** Records a finished edit of curve curveIndex (which now holds the points after it) for undo;
        may be empty. */
    std::function<void (int curveIndex, std::vector<MsegPoint> before)> curveEdited;
    /** "Sweep to Wavetable…": renders numFrames frames with the rate knob moving from its value to
        endValue into the bank (replacing it or appended) and has the voices scan it, one undo step;
        returns how many frames went into the bank. May be empty (no button then does anything). */
    std::function<int (float endValue, int numFrames, bool append)> sweep;
};

/** What the three designer views share (1074 x 720 each): the read-only value-table view of the
    designer's spectrum, the knob row (rate label and knob at the left, the designer's preset bar
    at the right), the curve area with the waveform display under the curve editor(s), and the
    "Send to wavetable" and "Export" buttons. The data lives in the designer; the panel turns edits
    into its recalculation and shows the result.

    A subclass adds what is its own (toggles, a second display), then calls finishConstruction().
    The editor binds the rate knob to the designer's parameter. "Send to wavetable" writes the bank's
    current frame through its recorded edits; the views that show the bank follow it by themselves. */
class DesignerCompo : public juce::Component
{
public:
    ~DesignerCompo() override;

    /** Recomputes the designer from its published curve values and rate parameter, then shows the
        result in the displays and tables. Before construction has finished it only refreshes the
        displays. */
    void recalculate();

    /** Republishes and redraws every curve editor (each then recalculates the panel): after the
        curves were replaced from outside (a preset or state load, the editor opening). */
    void refreshCurves();

    /** Gives every curve editor's menu its "Undo" and "Redo". */
    void setUndoCommands (const UndoCommands& commands);

    int getSource() const noexcept { return source; }
    ValueTableView& getTableView() noexcept { return tableView; }
    ValueSlider& getRateKnob() noexcept { return rateKnob; }
    /** The rate knob with its parameter, for the editor to bind. */
    ParameterControls parameterControls() { return { { designerRateParams[(size_t) source], &rateKnob } }; }
    WaveDrawCanvas& getWaveCanvas() noexcept { return waveCanvas; }
    int getNumCurveEditors() const noexcept { return (int) curveEditors.size(); }
    MSEG& getCurveEditor (int index) noexcept { return *curveEditors[(size_t) juce::jlimit (0, getNumCurveEditors() - 1, index)]; }
    juce::TextButton& getSendButton() noexcept { return sendButton; }
    juce::TextButton& getExportButton() noexcept { return exportButton; }
    juce::TextButton& getSweepButton() noexcept { return sweepButton; }
    /** Opens the sweep dialog (the button's click); a dialog already open stays. */
    void showSweepDialog();
    /** The open sweep dialog, or null. */
    SweepDialog* getSweepDialog() noexcept { return sweepDialog != nullptr && sweepDialog->isVisible() ? sweepDialog.get() : nullptr; }
    /** Runs after a sweep changed the bank and the source (the owner refreshes its views). */
    std::function<void()> onSwept;
    /** Where the sweep's messages go (frames that did not fit); empty: a message box. */
    MessagePresenter showMessage;
    juce::ComboBox& getPresetBox() noexcept { return presetBox; }
    juce::Button& getPreviousPresetButton() noexcept { return previousPresetButton; }
    juce::Button& getNextPresetButton() noexcept { return nextPresetButton; }
    juce::Button& getSaveAsButton() noexcept { return saveAsButton; }
    PresetBar& getPresetBar() noexcept { return presetBar; }

    void paint (juce::Graphics&) override {}
    void resized() override;

    // Layout, in the panel's coordinates.
    static inline const juce::Rectangle<int> tableArea = viewLayout::tableArea;
    static inline const juce::Rectangle<int> knobRowArea = viewLayout::knobRowArea;
    static inline const juce::Rectangle<int> curveArea = viewLayout::curveArea;
    /** Centres of the two toggles some designers have in the knob row. */
    static constexpr int leftToggleCentreX = 482, rightToggleCentreX = 592;

protected:
    /** dragSensitivity: pixels of drag over the rate knob's whole range (whose label is its
        parameter's row's: "Phase Cycle" / "Chirp Ratio"). */
    DesignerCompo (DesignerPanelModel model, int dragSensitivity);

    /** Ends a subclass's constructor: lays out, sets the ready flag and computes the designer once. */
    void finishConstruction();

    /** Shows the designer's new result; subclasses with more displays extend it. */
    virtual void showResult();

    /** Places a toggle of the knob row (100 x 25) centred at x. */
    void placeToggle (juce::Button& toggle, int centreX);

    const DesignerPanelModel model;
    Designer& designer;
    const int source;

    // Look-and-feels first: they must outlive the components that use them.
    LAF_Button_A buttonLookAndFeel;
    LAF_ComboBox comboBoxLookAndFeel;
    LAF_Popupmenu menuLookAndFeel;

    ValueTableView tableView;
    juce::Label rateLabel;
    ValueSlider rateKnob { 70, 20 };
    juce::ComboBox presetBox;
    Button_ComboBoxChange previousPresetButton { 1 };
    Button_ComboBoxChange nextPresetButton { 0 };
    juce::ShapeButton saveAsButton;
    WaveDrawCanvas waveCanvas;
    std::vector<std::unique_ptr<MSEG>> curveEditors;
    juce::TextButton sendButton { "Send to wavetable" };
    juce::TextButton exportButton { "Export" };
    juce::TextButton sweepButton { juce::String (juce::CharPointer_UTF8 ("Sweep to Wavetable\xe2\x80\xa6")) };
    std::unique_ptr<SweepDialog> sweepDialog;
    WaveExportDialog exportDialog { *this };
    PresetBar presetBar;

private:
    void sweep (const SweepDialog::Choice& choice);

    bool ready = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesignerCompo)
};
} // namespace velmora
