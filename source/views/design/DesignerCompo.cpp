/*
 * Builds and runs the panel that the designer views share. A curve edit or a knob move calls
 * recalculate(), which has the model recompute the designer and then calls showResult() to redraw
 * the waveform and the spectrum tables. The designer holds the data, and the send and export
 * buttons read its output when clicked. Until finishConstruction() sets the ready flag the model
 * is not asked to compute, so a subclass calls it at the end of its constructor, once its own
 * displays are in place.
 */
#include "views/design/DesignerCompo.h"

#include "bank/BankEdits.h"
#include "design/Designer.h"
#include "design/DesignerSweep.h"
#include "state/PresetKind.h"
#include "ui/ControlStyle.h"
#include "ui/EditorArtwork.h"
#include "ui/EditorCanvas.h"
#include "ui/PopupParent.h"
#include "ui/Palette.h"
#include "ui/ViewLayout.h"

namespace velmora
{
namespace
{
    constexpr int presetBoxWidth = 180, presetBoxHeight = 25;
    constexpr int presetArrowWidth = 25, presetArrowHeight = 12;
    constexpr int saveAsSize = 15;
    constexpr int presetFontHeight = 16;
    using namespace viewLayout;

    // Relies on the preset kinds following each other in source order from arcPresetKind: source 2
    // becomes arcPresetKind + 2.
    int presetKindOf (int source) { return source + arcPresetKind; }
} // namespace

// The argument is moved into model first, so designer and source are taken from model and not from
// the emptied argument. This depends on the member order in the class, as does presetBar, which is
// declared after the controls it is given.
DesignerCompo::DesignerCompo (DesignerPanelModel panelModel, int dragSensitivity)
    : model (std::move (panelModel)),
      designer (model.designer),
      source (model.source),
      tableView (designer.getMagnitudes(), designer.getPhases(), [] (bool) {}),
      saveAsButton ("Save As", juce::Colour (palette::controlGrey), juce::Colour (palette::accent).withAlpha ((juce::uint8) 0x80),
                    juce::Colour (palette::accent)),
      presetBar (model.presets, model.presetActions, presetKindOf (source), presetBox, previousPresetButton, nextPresetButton, saveAsButton)
{
    setSize (panelWidth, panelHeight);

    // The spectrum of the result, read-only, bars in the accent at half alpha, bin 1 hovered.
    tableView.setReadOnly (true);
    tableView.setMenuLookAndFeel (&menuLookAndFeel);
    for (auto* table : { &tableView.getMagnitudeTable(), &tableView.getPhaseTable() })
    {
        table->setBarColour (juce::Colour (palette::accent).withAlpha (0.5f));
        // The index counts from zero, so 0 is bin 1.
        table->setHoveredBin (0);
    }
    addAndMakeVisible (tableView);

    styleLabel (rateLabel, specOf (designerRateParams[(size_t) source]).labelText());
    addAndMakeVisible (rateLabel);

    rateKnob.setTextValueSuffix ("x");
    rateKnob.setMouseDragSensitivity (dragSensitivity);
    rateKnob.setSliderSnapsToMousePosition (false);
    rateKnob.onValueChange = [this] { recalculate(); };
    addAndMakeVisible (rateKnob);

    comboBoxLookAndFeel.fontHeight = presetFontHeight;
    presetBox.setLookAndFeel (&comboBoxLookAndFeel);
    addAndMakeVisible (presetBox);
    addAndMakeVisible (previousPresetButton);
    addAndMakeVisible (nextPresetButton);
    saveAsButton.setShape (artwork::saveIconPath(), false, true, false);
    saveAsButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (saveAsButton);
    presetBar.onPresetLoaded = [this] { refreshCurves(); };

    // The curve editors lie over the waveform display, which shows through their unfilled background.
    addAndMakeVisible (waveCanvas);
    for (int i = 0; i < designer.getNumCurves(); ++i)
    {
        // The second callback holds its own copy of i, since the loop is long over when an edit
        // ends. The points from before the edit are moved on to the model, which may have no
        // recorder set.
        auto editor = std::make_unique<MSEG> (designer.getCurve (i), [this] { recalculate(); },
                                              [this, i] (std::vector<MsegPoint> before)
                                              {
                                                  if (model.curveEdited != nullptr)
                                                      model.curveEdited (i, std::move (before));
                                              });
        editor->setBackgroundFilled (false);
        editor->setMenuLookAndFeel (&menuLookAndFeel);
        addAndMakeVisible (*editor);
        curveEditors.push_back (std::move (editor));
    }

    for (auto* button : { &sendButton, &exportButton, &sweepButton })
    {
        button->setLookAndFeel (&buttonLookAndFeel);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (*button);
    }
    sendButton.onClick = [this]
    {
        auto& edits = model.bankEdits;
        // The index is read at the click, so the frame selected at that moment is the one
        // overwritten.
        edits.setFrame (edits.getBank().getIndex(), designer.getOutput());
    };
    exportButton.onClick = [this] { exportDialog.exportWaveform (designer.getOutput()); };
    sweepButton.onClick = [this] { showSweepDialog(); };
    sweepButton.setTooltip ("Makes a wave table of this designer with its knob moving from frame to frame, and scans it");
    sendButton.setTooltip ("Copies this waveform into the wave table's selected frame");
    exportButton.setTooltip ("Saves this waveform as a WAV file");
}

// The pending edits are flushed first, while the displays, look-and-feels and model still exist. A
// recalculation started from here runs the base showResult(), because the subclass part is already
// destroyed.
DesignerCompo::~DesignerCompo()
{
    // A drag cut short (the editor closed under it) still leaves the designer's frame matching
    // its curve.
    for (auto& editor : curveEditors)
        editor->flushChange();
    presetBox.setLookAndFeel (nullptr);
    sendButton.setLookAndFeel (nullptr);
    sweepButton.setLookAndFeel (nullptr);
    // The dialog is a child of the popup parent but belongs to this panel, and its accept callback
    // uses this, so it must not outlive the panel.
    sweepDialog.reset();
    exportButton.setLookAndFeel (nullptr);
    tableView.setMenuLookAndFeel (nullptr);
    for (auto& editor : curveEditors)
        editor->setMenuLookAndFeel (nullptr);
}

// Called from the subclass constructor, so resized() and showResult() reach the subclass's
// overrides, which they would not do from the base constructor. The flag must be set before
// recalculate(), or the first result would not be computed.
void DesignerCompo::finishConstruction()
{
    resized();
    ready = true;
    recalculate();
}

//==================================================================================================
void DesignerCompo::recalculate()
{
    // Callbacks of the knob or the editors that arrive during construction stop short of the model
    // and show the output the designer already has.
    if (ready)
        model.recalculate();
    showResult();
}

void DesignerCompo::showResult()
{
    waveCanvas.showSamples (designer.getOutput());
    tableView.refreshTables();
}

void DesignerCompo::setUndoCommands (const UndoCommands& commands)
{
    for (auto& editor : curveEditors)
        editor->undoCommands = commands;
}

void DesignerCompo::refreshCurves()
{
    for (auto& editor : curveEditors)
        editor->recalculate();
}

//==================================================================================================
void DesignerCompo::placeToggle (juce::Button& toggle, int centreX)
{
    placeCentred (toggle, toggleWidth, toggleHeight, centreX, knobRowArea.getCentreY());
}

void DesignerCompo::resized()
{
    tableView.setBounds (tableArea);

    const int rowCentreY = knobRowArea.getCentreY();
    rateLabel.setBounds (knobRowArea.getX(), rowCentreY - knobHeight / 2, knobLabelWidth, knobHeight);
    rateKnob.setBounds (rateLabel.getRight(), rowCentreY - knobHeight / 2, knobBoxWidth, knobHeight);

    presetBox.setBounds (knobRowArea.getRight() - presetBoxWidth, rowCentreY - presetBoxHeight / 2, presetBoxWidth, presetBoxHeight);
    const auto box = presetBox.getBounds();
    // The arrows lie over the right end of the box, one above the other: in a box 25 pixels high
    // they take rows 0 to 11 and 12 to 23. They and the save icon were added after the box, which
    // keeps them in front of it.
    previousPresetButton.setBounds (box.getRight() - presetArrowWidth, box.getY(), presetArrowWidth, presetArrowHeight);
    nextPresetButton.setBounds (box.getRight() - presetArrowWidth, box.getY() + presetArrowHeight, presetArrowWidth, presetArrowHeight);
    placeCentred (saveAsButton, saveAsSize, saveAsSize, box.getX() + 14, rowCentreY);

    waveCanvas.setBounds (curveArea);
    for (auto& editor : curveEditors)
        editor->setBounds (curveArea);

    placeCentred (sendButton, buttonWidth, buttonHeight, sendCentreX, buttonCentreY);
    placeCentred (exportButton, buttonWidth, buttonHeight, exportCentreX, buttonCentreY);
    // Mirrors the export button about the send button, so the three are evenly spaced: centres of
    // 500 and 650, say, would put this one at 350.
    placeCentred (sweepButton, buttonWidth, buttonHeight, sendCentreX - (exportCentreX - sendCentreX), buttonCentreY);
}

//==================================================================================================
void DesignerCompo::showSweepDialog()
{
    // Only a visible dialog counts as open. One that is hidden and waiting for its deletion does
    // not block a new one, which then replaces it below.
    if (getSweepDialog() != nullptr)
        return;

    const auto& spec = specOf (designerRateParams[(size_t) source]);
    const auto current = (float) rateKnob.getValue();
    sweepDialog = std::make_unique<SweepDialog> (spec.labelText(), current, defaultSweepEnd (current, source), spec.min, spec.max,
                                                 minSweepFrames, maxSweepFrames);
    sweepDialog->onAccept = [this] (const SweepDialog::Choice& choice) { sweep (choice); };
    // Deleted later, not inside its own click.
    sweepDialog->onClose = [safeThis = juce::Component::SafePointer<DesignerCompo> (this)]
    {
        juce::MessageManager::callAsync ([safeThis]
        {
            // By now the panel may be gone, or a new dialog may have taken the place of the closed
            // one. The visibility test leaves the new one open.
            if (safeThis != nullptr && safeThis->sweepDialog != nullptr && ! safeThis->sweepDialog->isVisible())
                safeThis->sweepDialog.reset();
        });
    };

    auto& parent = popupParentOf (*this);
    parent.addAndMakeVisible (*sweepDialog);
    sweepDialog->setCentrePosition (parent.getLocalBounds().getCentre());
    sweepDialog->setAlwaysOnTop (true);
    // Comes last because JUCE gives keyboard focus only to a component that is showing.
    sweepDialog->endField.grabKeyboardFocus();
}

void DesignerCompo::sweep (const SweepDialog::Choice& choice)
{
    // Without a sweep function nothing happens: no message appears and onSwept is not called.
    if (model.sweep == nullptr)
        return;
    const int added = model.sweep (choice.endValue, choice.numFrames, choice.append);
    // Compares with the number asked for: 40 added out of 64 gives "40 of the 64 frames".
    if (added < choice.numFrames)
    {
        const auto text = juce::String (added) + " of the " + juce::String (choice.numFrames)
                          + " frames went into the bank: a bank holds at most " + juce::String (maxFrames) + " frames.";
        if (showMessage != nullptr)
            showMessage ("Sweep to Wavetable", text);
        else
            showWarningBox ("Sweep to Wavetable", text, this);
    }
    // Also runs when only some of the frames fitted, since the bank may have changed all the same.
    if (onSwept != nullptr)
        onSwept();
}
} // namespace velmora
