/*
 * Edits the bank's current frame in two forms that must stay in step: its samples, and the tables
 * and offset held by FrameSpectrum. Edits of the spectrum go from there through scratch into the
 * bank and on to the canvas; edits of the samples change a copy, write it to the bank and analyse
 * it back into the tables. Each edit runs between beginFrameEdit and endFrameEdit, which keep the
 * old frame and record it once the new one is written. The flag writingFrame separates this view's
 * own writes from foreign ones, and ready holds back the control callbacks until construction is
 * done.
 */
#include "views/bank/WaveTableCompo.h"

#include "bank/BankEdits.h"
#include "bank/FrameSpectrum.h"
#include "bank/WavetableBank.h"
#include "bank/WaveTransforms.h"
#include "ui/ViewLayout.h"
#include "ui/ControlHints.h"
#include "ui/EditorCanvas.h"
#include "ui/Palette.h"

namespace velmora
{
namespace
{
    constexpr std::array<const char*, WaveTableCompo::numTransforms> transformNames {
        "Normalize", "Invert", "Reverse", "DC Remove", "Init", "Zero Cross L", "Zero Cross R", " Shift L", " Shift R"
    };
}

// The table view works on the spectrum's own magnitudes and phases, which is why its callback
// passes no data. The bankWatcher member is declared last, so everything its callback uses is
// built before it and destroyed after it.
WaveTableCompo::WaveTableCompo (BankEdits& bankEdits, FrameSpectrum& frameSpectrum)
    : edits (bankEdits),
      bank (bankEdits.getBank()),
      spectrum (frameSpectrum),
      tableView (spectrum.getMagnitudes(), spectrum.getPhases(), [this] (bool gestureUnderWay) { tablesChanged (gestureUnderWay); }),
      bankWatcher (bankEdits.getBank(), [this] (WavetableBank::Change change, int slot)
                   {
                       // A change to another slot does not concern this view. Its own writes are
                       // skipped too, as analysing them would replace the table values in the
                       // middle of a gesture.
                       if (change != WavetableBank::Change::oneFrame || (slot == bank.getIndex() && ! writingFrame))
                           analyseAndShow();
                   })
{
    setSize (panelWidth, panelHeight);

    offsetLabel.setText ("DC Offset", juce::dontSendNotification);
    offsetLabel.setColour (juce::Label::textColourId, juce::Colour (palette::text));
    offsetLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (offsetLabel);

    offsetSlider.setRange (-1.0, 1.0, 0.0);
    offsetSlider.setValue (0.0, juce::dontSendNotification);
    offsetSlider.setNumDecimalPlacesToDisplay (2);
    offsetSlider.onValueChange = [this]
    {
        // The slider also follows every analysis (asynchronously); that echo must not rebuild the
        // frame from its thresholded spectrum, or merely selecting a frame would alter it.
        if (! ready || (float) offsetSlider.getValue() == spectrum.getDcOffset())
            return;
        // Only the first change of a gesture opens the edit; later ones find it open and keep the
        // original frame.
        beginFrameEdit();
        spectrum.setDcOffset ((float) offsetSlider.getValue());
        resynthesiseCurrentFrame();
        // A gesture (a drag, a wheel run, a typed value) is one step, ended with it.
        if (! offsetGesture)
            endFrameEdit();
    };
    offsetSlider.onDragStart = [this] { offsetGesture = true; };
    // If the gesture never changed the value, no edit is open and endFrameEdit records nothing.
    // The analysis then brings tables and offset in line with the frame as it was written.
    offsetSlider.onDragEnd = [this]
    {
        offsetGesture = false;
        endFrameEdit();
        if (ready)
            analyseCurrentFrame();
    };
    offsetSlider.setTooltip (controlHints::tooltip ("The frame's DC offset, -1 to 1", controlHints::plainValueBox));
    addAndMakeVisible (offsetSlider);

    tableView.getMagnitudeTable().setBarColour (juce::Colour (palette::accent));
    tableView.getPhaseTable().setBarColour (juce::Colour (palette::accent));
    tableView.setMenuLookAndFeel (&menuLookAndFeel);
    addAndMakeVisible (tableView);

    canvas.setSamples (currentFrame());
    addAndMakeVisible (canvas);

    for (int i = 0; i < numTransforms; ++i)
    {
        auto& button = transformButtons[(size_t) i];
        button.setButtonText (transformNames[(size_t) i]);
        button.setLookAndFeel (&buttonLookAndFeel);
        button.onClick = [this, i] { applyTransform ((Transform) i); };
        addAndMakeVisible (button);
    }
    constexpr std::array<const char*, numTransforms> transformTips {
        "Scales the frame to a peak of 1",
        "Turns the frame upside down",
        "Plays the frame backwards",
        "Removes the frame's DC offset",
        "Silences the frame",
        "Turns the frame so that it starts at its last zero crossing (hold to repeat)",
        "Turns the frame so that it starts after its first zero crossing (hold to repeat)",
        "Turns the frame by one sample (hold to repeat)",
        "Turns the frame by one sample the other way (hold to repeat)",
    };
    for (int i = 0; i < numTransforms; ++i)
        transformButtons[(size_t) i].setTooltip (transformTips[(size_t) i]);
    // The values are milliseconds: a held button repeats after 400, then every 100, or every 5 for
    // the shifts. Each repeat is a full click, with its own begin and end of an edit.
    transformButtons[zeroCrossLButton].setRepeatSpeed (400, 100);
    transformButtons[zeroCrossRButton].setRepeatSpeed (400, 100);
    transformButtons[shiftLButton].setRepeatSpeed (400, 5);
    transformButtons[shiftRButton].setRepeatSpeed (400, 5);

    exportButton.setLookAndFeel (&buttonLookAndFeel);
    exportButton.onClick = [this] { exportDialog.exportWaveform (currentFrame()); };
    exportButton.setTooltip ("Saves the frame as a WAV file");
    addAndMakeVisible (exportButton);

    resized();
    analyseAndShow();
    // Set last, so that no slider or table callback during setup can rewrite the frame.
    ready = true;
}

WaveTableCompo::~WaveTableCompo()
{
    for (auto& button : transformButtons)
        button.setLookAndFeel (nullptr);
    exportButton.setLookAndFeel (nullptr);
    tableView.setMenuLookAndFeel (nullptr);
}

void WaveTableCompo::resized()
{
    using namespace viewLayout;
    offsetLabel.setBounds (headerLabel);
    offsetSlider.setBounds (headerBox);
    tableView.setBounds (tableArea);
    // The centres are chosen so that button i has its left edge at the row's left plus i times the
    // pitch.
    for (int i = 0; i < numTransforms; ++i)
        placeCentred (transformButtons[(size_t) i], toggleWidth, toggleHeight,
                      knobRowArea.getX() + toggleWidth / 2 + transformButtonPitch * i, knobRowArea.getCentreY());
    canvas.setBounds (curveArea);
    placeCentred (exportButton, buttonWidth, buttonHeight, middleButtonCentreX, buttonCentreY);
}

//==================================================================================================
const WaveFrame& WaveTableCompo::currentFrame() const
{
    return bank.getCurrentFrame();
}

void WaveTableCompo::writeCurrentFrame (const WaveFrame& newFrame)
{
    // The flag covers only what the watcher hears before setFrame returns; the setter then
    // restores the former value.
    const juce::ScopedValueSetter<bool> ownWrite (writingFrame, true);
    bank.setFrame (bank.getIndex(), newFrame);
}

void WaveTableCompo::beginFrameEdit()
{
    if (slotOfEdit >= 0)
        return;
    // The slot is kept with the old frame, so the step is recorded against the slot the edit began
    // on. A value of -1 means that no edit is open.
    slotOfEdit = bank.getIndex();
    frameBeforeEdit = currentFrame();
}

void WaveTableCompo::endFrameEdit()
{
    if (slotOfEdit < 0)
        return;
    // The bank already holds the new samples here, so only the old ones are handed over. Recording
    // before the last write would miss part of the edit.
    edits.recordFrameChange (slotOfEdit, frameBeforeEdit);
    slotOfEdit = -1;
}

void WaveTableCompo::analyseCurrentFrame()
{
    spectrum.analyse (currentFrame());
    // The notification comes back later through onValueChange, which ignores it because the value
    // equals the spectrum's offset.
    offsetSlider.setValue ((double) spectrum.getDcOffset(), juce::sendNotificationAsync);
    tableView.refreshTables();
}

void WaveTableCompo::showCurrentFrame()
{
    canvas.showSamples (currentFrame());
}

void WaveTableCompo::analyseAndShow()
{
    analyseCurrentFrame();
    showCurrentFrame();
}

void WaveTableCompo::resynthesiseCurrentFrame()
{
    // The flag is only ever set here, never cleared. If step 3 of a 10-step drag is normalised and
    // the rest are not, tablesChanged still analyses the frame at the end.
    if (spectrum.regenerate (scratch))
        normalised = true;
    writeCurrentFrame (scratch);
    showCurrentFrame();
}

void WaveTableCompo::tablesChanged (bool gestureUnderWay)
{
    if (! ready)
        return;

    beginFrameEdit();
    resynthesiseCurrentFrame();
    // While the gesture runs, the bars stay as drawn even if the frame was scaled down; a new
    // analysis would move them under the pointer.
    if (! gestureUnderWay)
    {
        endFrameEdit();
        if (normalised)
        {
            analyseCurrentFrame();
            normalised = false;
        }
    }
    canvas.repaint();
}

//==================================================================================================
void WaveTableCompo::applyTransform (Transform transform)
{
    beginFrameEdit();
    // The work sits in a function of its own so that its early returns still reach endFrameEdit,
    // and no edit is left open.
    applyTransformToFrame (transform);
    endFrameEdit();
}

void WaveTableCompo::applyTransformToFrame (Transform transform)
{
    using namespace waveTransforms;
    scratch = currentFrame();

    switch (transform)
    {
        case normalizeButton: AdditiveSynthesis::normalise (scratch); break;
        case invertButton:    invert (scratch); break;
        case reverseButton:   reverse (scratch); break;
        case shiftLButton:    shiftLeft (scratch); break;
        case shiftRButton:    shiftRight (scratch); break;

        // This goes through the spectrum, so the frame is rebuilt from the tables and the copy in
        // scratch is overwritten. The spectrum's offset is set before the slider, whose later
        // callback then finds equal values and stops.
        case dcRemoveButton:
            spectrum.setDcOffset (0.0f);
            offsetSlider.setValue (0.0, juce::sendNotificationAsync);
            resynthesiseCurrentFrame();
            canvas.repaint();
            return;

        // The silent frame is written directly and not resynthesised. The slider's callback is
        // asynchronous, so it runs after the spectrum has been cleared.
        case initButton:
            offsetSlider.setValue (0.0, juce::sendNotificationAsync);
            spectrum.clear();
            scratch.fill (0.0f);
            writeCurrentFrame (scratch);
            tableView.refreshTables();
            showCurrentFrame();
            return;

        case zeroCrossLButton:
        case zeroCrossRButton:
        {
            // Without a sign change nothing is touched. A rotated frame is written and analysed;
            // any other result skips the write and only refreshes the display.
            const auto result = transform == zeroCrossLButton ? zeroCrossLeft (scratch) : zeroCrossRight (scratch);
            if (result == ZeroCrossResult::noSignChange)
                return;
            if (result == ZeroCrossResult::rotated)
                writeCurrentFrame (scratch);
            analyseAndShow();
            return;
        }

        case numTransforms:
        default:
            return;
    }

    // Normalize, Invert, Reverse and both shifts end here. The analysis must be called explicitly,
    // since the watcher ignores this view's own write.
    writeCurrentFrame (scratch);
    analyseAndShow();
}
} // namespace velmora
