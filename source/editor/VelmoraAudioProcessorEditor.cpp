/*
 * Assembles the plug-in's editor and keeps it in step with the processor. The constructor styles
 * and wires the children, binds them to parameters, then pulls in the rest of the state. From
 * there a click goes out through a parameter or a processor call, and undo, redo, sweeps and
 * restores come back through refreshAll(). The designer area shows one of four indexed views,
 * chosen by oscView, or one of two overlay views that leave oscView alone. The destructor
 * withdraws listeners, looks and attachments while the children still exist.
 */
#include "editor/VelmoraAudioProcessorEditor.h"

#include "editor/PanelModels.h"
#include "editor/VelmoraEditorWrapper.h"
#include "editor/ZoomEntries.h"
#include "processor/PluginProcessor.h"
#include "ui/ControlHints.h"
#include "ui/ControlStyle.h"
#include "ui/EditorArtwork.h"
#include "ui/EditorBackdrop.h"
#include "ui/ParameterValues.h"
#include "ui/Palette.h"
#include "ui/ViewLayout.h"

namespace velmora
{
namespace
{
namespace layout = editorLayout;

// Entry i belongs to view button i, source button i and panels[i], and the values of oscView and
// oscSelect serve as the same index. A change of order here has to be made in all of them.
constexpr std::array<const char*, 4> viewNames { "Arc Phase", "Chirp Phase", "Sine", "Wave Table" };
constexpr std::array<const char*, 4> sourceNames { "Osc_ArcPhase", "Osc_ChirpPhase", "Osc_Sine", "Osc_Wavetable" };

using viewLayout::placeCentred;

/** A component of the given size at x, centred on centreY. */
void placeOnLine (juce::Component& c, int x, int width, int height, int centreY)
{
    // The half is a whole-number division: a height of 15 centred on 100 starts at 100 - 7 = 93.
    c.setBounds (x, centreY - height / 2, width, height);
}

/** The scan row's look: labels in the label font reaching to their boxes, boxes on the frame
    strip's ground. */
ParameterBoxRow::Look scanRowLook()
{
    ParameterBoxRow::Look look;
    // A temporary Label supplies its default font and border, so the row follows JUCE's label
    // defaults instead of repeating them as numbers.
    look.labelFont = juce::Label().getFont();
    look.labelBorder = juce::Label().getBorderSize();
    look.labelPadding = layout::frameStripLabelPadding;
    look.itemGap = layout::frameStripPairGap;
    look.boxBackground = juce::Colour (palette::panelBackground);
    return look;
}

/** The voice row's look: labels a little smaller than the strip's others, hugging their text. */
ParameterBoxRow::Look voiceRowLook()
{
    ParameterBoxRow::Look look;
    look.labelFont = juce::Font (layout::voiceLabelFontHeight);
    // The border reads top, left, bottom, right, so the sides have none and the label can be as
    // narrow as its text.
    look.labelBorder = { 1, 0, 1, 0 };
    look.labelPadding = layout::voiceLabelPadding;
    look.labelToBox = layout::voiceLabelToBox;
    look.itemGap = layout::voicePairGap;
    return look;
}
} // namespace

//==================================================================================================
namespace
{
/** An icon button in the header's and tab row's colours: grey, the accent at half alpha under the
    pointer, the accent pressed. */
juce::ShapeButton iconButton (const juce::String& name)
{
    const auto accent = juce::Colour (palette::accent);
    // The braced return builds the button directly in the member being initialised, which is
    // needed because a ShapeButton cannot be copied. The cast picks the 0 to 255 overload of
    // withAlpha(); a plain int would be ambiguous between that one and the float one.
    return { name, juce::Colour (palette::controlGrey), accent.withAlpha ((juce::uint8) 0x80), accent };
}
} // namespace

// The steps of the body depend on each other. Children are styled and wired before the parameters
// are bound, because binding pushes each parameter's value into its control and can set off the
// control's callbacks. The restore broadcaster and the desktop's focus changes are joined near the
// end, when the children are ready for a refresh. The panel lists hold plain pointers to members
// and own nothing.
VelmoraAudioProcessorEditor::VelmoraAudioProcessorEditor (VelmoraEditorWrapper& w, VelmoraAudioProcessor& p)
    : saveAsButton (iconButton ("Save As")),
      sourceButtons { { iconButton (sourceNames[0]), iconButton (sourceNames[1]), iconButton (sourceNames[2]), iconButton (sourceNames[3]) } },
      arcPhasePanel (designerPanelModel (p, arcPhaseSource)),
      chirpPhasePanel (designerPanelModel (p, chirpPhaseSource), p.getDesigners().getChirpPhase()),
      sinePanel (designerPanelModel (p, sineSource), p.parameter (Param::sineMsegView)),
      waveTablePanel (p.getBankEdits(), p.getWaveEditorSpectrum()),
      panels { &arcPhasePanel, &chirpPhasePanel, &sinePanel, &waveTablePanel },
      designerPanels { &arcPhasePanel, &chirpPhasePanel, &sinePanel },
      modulationPanel (modulationPanelModel (p)),
      slotSelector (p.getBankEdits(), p.getDesigners(), p.parameter (Param::oscView), frameSlider),
      keyboard (p.getKeyboardState(), juce::MidiKeyboardComponent::horizontalKeyboard),
      computerKeyboard (p.getKeyboardState()),
      ampEnvelopePanel (ampEnvelopeParams, p.parameter (Param::ampAttackCurveType), p.parameter (Param::ampDecayCurveType),
                        p.parameter (Param::ampReleaseCurveType)),
      filterEnvelopePanel (filterEnvelopeParams, p.parameter (Param::filterAttackCurveType), p.parameter (Param::filterDecayCurveType),
                           p.parameter (Param::filterReleaseCurveType)),
      phaseInvertButton ("PhaseInvert", juce::Colour (palette::controlGrey), juce::Colour (palette::controlGrey), juce::Colour (palette::accent)),
      levelMeter (p.getOutputMeter()),
      clipLight (p.getOutputMeter()),
      scanRow ({ { Param::wtPosition, 60, layout::frameStripControlHeight }, { Param::wtEnvAmt, 60, layout::frameStripControlHeight } },
               scanRowLook()),
      voiceRow ({ { Param::voices, 28, layout::bottomControlHeight },
                  { Param::unison, 28, layout::bottomControlHeight },
                  { Param::unisonDetune, 45, layout::bottomControlHeight },
                  { Param::unisonWidth, 45, layout::bottomControlHeight },
                  { Param::velocity, 45, layout::bottomControlHeight } },
                voiceRowLook()),
      mainPresetBar (p.getPresetStore(), presetActions (p), mainPresetKind, presetBox, previousPresetButton, nextPresetButton, saveAsButton),
      modulationTargets ([&p] (Param param) -> juce::RangedAudioParameter& { return p.parameter (param); },
                         { { ModDestination::position, &scanRow.box (Param::wtPosition) },
                           { ModDestination::cutoff, &filterPanel.cutoffKnob.knob },
                           { ModDestination::resonance, &filterPanel.resonanceKnob.knob },
                           { ModDestination::filterEnvAmount, &filterPanel.amountKnob.knob },
                           { ModDestination::detune, &voiceRow.box (Param::unisonDetune) },
                           { ModDestination::width, &voiceRow.box (Param::unisonWidth) } }),
      wrapper (w),
      processor (p),
      bindings ([&p] (Param param) -> juce::RangedAudioParameter& { return p.parameter (param); })
{
    // Runs resized() at once. The children are members and already built, so they can take their
    // bounds before they are added.
    setSize (editorWidth, editorHeight);

    // Children, bottom to top.
    addChildComponent (aboutOverlay);
    addAndMakeVisible (logoButton);
    addAndMakeVisible (presetBox);
    // The arrows and Save As lie within the preset box's bounds, so they are added after it;
    // otherwise the box would cover them and take their clicks.
    addAndMakeVisible (previousPresetButton);
    addAndMakeVisible (nextPresetButton);
    addAndMakeVisible (saveAsButton);
    addAndMakeVisible (presetFilterButton);
    // The panels start hidden, and refreshViewFromParameter() later shows the one oscView names.
    for (auto* panel : panels)
        addChildComponent (panel);
    addChildComponent (modulationPanel);
    addChildComponent (effectsPanel);
    for (auto& button : viewButtons)
        addAndMakeVisible (button);
    addAndMakeVisible (modulationButton);
    addAndMakeVisible (effectsButton);
    for (auto& button : sourceButtons)
        addAndMakeVisible (button);
    addAndMakeVisible (removeFrameButton);
    addAndMakeVisible (addFrameButton);
    addAndMakeVisible (wavetableMenuButton);
    addAndMakeVisible (slotViewport);
    addAndMakeVisible (slotSelector);
    addAndMakeVisible (valueTableZoomSlider);
    addAndMakeVisible (frameSlider);
    addAndMakeVisible (keyboard);
    addAndMakeVisible (ampEnvelopePanel);
    addAndMakeVisible (filterEnvelopePanel);
    addAndMakeVisible (filterPanel);
    addAndMakeVisible (levelMeter);
    addAndMakeVisible (clipLight);
    // Added after the level meter because it is drawn over it.
    addAndMakeVisible (masterVolumeSlider);
    addAndMakeVisible (transposeLabel);
    addAndMakeVisible (transposeSlider);
    addAndMakeVisible (bendLabel);
    addAndMakeVisible (bendRangeSlider);
    addAndMakeVisible (phaseInvertLabel);
    addAndMakeVisible (phaseInvertButton);
    addAndMakeVisible (scanButton);
    scanRow.addTo (*this);
    voiceRow.addTo (*this);
    // The overlay was added first, so without this flag it would open underneath the other
    // children.
    aboutOverlay.setAlwaysOnTop (true);

    styleChildren();
    mainPresetBar.onPresetLoaded = [this] { refreshAfterRestore(); };
    mainPresetBar.enableBrowser (presetFilterButton, presetBrowser (p));
    mainPresetBar.menuLookAndFeel = &popupMenuLookAndFeel;
    wireCallbacks();
    configureKeyboard();

    // The slider calls back only on a change, so the tables need this one direct call for the
    // value it already holds. If binding then brings in a different value, onValueChange passes
    // that on.
    applyValueTableZoom();
    bindings.bind (parameterControls());
    refreshSourceFromParameter();
    refreshViewFromParameter();
    applyLookAndFeels (true);

    mainPresetBar.fillPresetBox();
    for (auto* panel : designerPanels)
        panel->getPresetBar().fillPresetBox();
    refreshAll();
    // These are kept as base texts, read after binding because binding sets tooltips.
    // showPresetInfo() starts from them each time; adding to the live tooltips would pile up the
    // notes of one preset after another.
    presetBoxTooltip = presetBox.getTooltip();
    for (int m = 0; m < numMacros; ++m)
        macroTooltips[(size_t) m] = modulationPanel.getMacroKnob (m).knob.getTooltip();
    showPresetInfo();
    startTimer (presetPollIntervalMs);

    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::white);
    processor.getRestoreBroadcaster().addChangeListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    // A click on a part that takes no focus of its own leaves it with the editor, so the undo
    // keys (and the computer keyboard's) arrive.
    setWantsKeyboardFocus (true);
    // paint() covers every pixel: what lies under the editor is not painted first.
    setOpaque (true);
}

// Callbacks are cut off first, so that no timer tick, focus change, restore or key reaches an
// editor that is partly torn down. The look-and-feels and attachments are then released while they
// and the controls they refer to are all still alive.
VelmoraAudioProcessorEditor::~VelmoraAudioProcessorEditor()
{
    stopTimer();
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    processor.getRestoreBroadcaster().removeChangeListener (this);
    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (this);
    applyLookAndFeels (false);
    bindings.clear();
}

//==================================================================================================
void VelmoraAudioProcessorEditor::styleChildren()
{
    if (auto logo = artwork::createLogo())
        logoButton.setImages (logo.get());
    logoButton.setTriggeredOnMouseDown (true);

    const auto sourceIcon = artwork::powerIconPath();
    for (size_t i = 0; i < viewButtons.size(); ++i)
    {
        auto& view = viewButtons[i];
        view.setButtonText (viewNames[i]);
        // Group 1 also takes in the Modulation and Effects buttons further down, so lighting any
        // of the six tabs puts out the others. The source buttons form group 2, which lets the
        // voices play one source while another is on view.
        view.setRadioGroupId (1);
        view.setClickingTogglesState (true);
        view.setTriggeredOnMouseDown (true);

        auto& source = sourceButtons[i];
        source.setOnColours (juce::Colour (palette::accent), juce::Colour (palette::accent), juce::Colour (palette::accent));
        source.shouldUseOnColours (true);
        // The flags say not to resize the button to its shape, to keep the shape's proportions,
        // and to draw no shadow.
        source.setShape (sourceIcon, false, true, false);
        source.setRadioGroupId (2);
        source.setClickingTogglesState (true);
        source.setTriggeredOnMouseDown (true);
    }

    saveAsButton.setShape (artwork::saveIconPath(), false, true, false);

    for (auto* button : { &modulationButton, &effectsButton })
    {
        button->setRadioGroupId (1);
        button->setClickingTogglesState (true);
        button->setTriggeredOnMouseDown (true);
    }
    modulationButton.setTooltip ("Shows the LFOs, the macros and the modulation matrix");
    effectsButton.setTooltip ("Shows the effects the sound runs through: drive, chorus, delay and reverb");

    constexpr auto& tableZoom = specOf (Param::vtResize);
    // Needed ahead of the binding: the constructor's first applyValueTableZoom() reads this slider
    // before any attachment exists, and setRange() brings its value within the limits of the
    // parameter's row.
    valueTableZoomSlider.setRange (tableZoom.min, tableZoom.max, 1.0);
    valueTableZoomSlider.setTextValueSuffix ("x");
    // A press does not make the value jump to the pointer; a drag starts from the value already
    // set.
    valueTableZoomSlider.setSliderSnapsToMousePosition (false);

    // Range, suffix and value follow the bank through the slot selector.
    frameSlider.backgroundColour = juce::Colour (palette::panelBackground);
    frameSlider.setSliderSnapsToMousePosition (false);

    for (auto* button : { &addFrameButton, &removeFrameButton })
    {
        button->setTriggeredOnMouseDown (true);
        // A held button waits 400 ms and then fires every 50 ms. Held for a second, it has about
        // 600 ms of repeats, which is some twelve further frames.
        button->setRepeatSpeed (400, 50, 50);
    }

    if (auto menuIcon = artwork::createMenuIcon())
        wavetableMenuButton.setImages (menuIcon.get());
    wavetableMenuButton.setTriggeredOnMouseDown (true);

    for (auto* slider : { &transposeSlider, &bendRangeSlider })
    {
        slider->setTextValueSuffix ({});
        slider->setSliderSnapsToMousePosition (false);
    }
    // A plain horizontal slider drawn as a single marker over the level meter: no text box.
    masterVolumeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    masterVolumeSlider.setSliderSnapsToMousePosition (false);

    phaseInvertButton.setOnColours (juce::Colour (palette::accent), juce::Colour (palette::accent), juce::Colour (palette::accent));
    phaseInvertButton.shouldUseOnColours (true);
    phaseInvertButton.setShape (artwork::phaseInvertIconPath(), false, true, false);
    phaseInvertButton.setClickingTogglesState (true);
    phaseInvertButton.setTriggeredOnMouseDown (true);

    // The bottom strip's labels are the texts of their parameters' rows.
    styleLabel (transposeLabel, specOf (Param::semi).labelText());
    styleLabel (bendLabel, specOf (Param::bendRange).labelText());
    styleLabel (phaseInvertLabel, specOf (Param::phaseInvert).labelText());

    // The bank scan switch, in the frame strip's style.
    scanButton.setClickingTogglesState (true);
    scanButton.setTriggeredOnMouseDown (true);
    scanButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // What the controls that are no parameter do (the parameters' controls take theirs from the
    // parameter table as they are attached).
    const std::array<std::pair<juce::SettableTooltipClient*, juce::String>, 7> tooltips { {
        { &logoButton, "About Velmora, and the editor's zoom" },
        { &frameSlider, controlHints::tooltip ("The wave table's selected frame", controlHints::plainValueBox) },
        { &addFrameButton, "Adds a silent frame at the end of the wave table (hold to add more)" },
        { &removeFrameButton, "Removes the wave table's last frame (hold to remove more)" },
        { &wavetableMenuButton, "Wavetables: import a wavetable file or a built-in one (Factory), export the bank as one file or "
                                "as a file per frame, silence or remove every frame" },
        { &levelMeter, "Output level, -60 to +6 dB" },
        { &clipLight, "Clip: lights when the output goes above full scale (0 dBFS), and stays lit for a second" },
    } };
    for (auto& [control, text] : tooltips)
        control->setTooltip (text);
    for (size_t i = 0; i < viewButtons.size(); ++i)
    {
        // The last index is the odd one out: 0 gives "Shows the Arc Phase designer", while 3 gives
        // "Shows the Wave Table editor". The source tooltip below makes the same split, since only
        // the wave table has a selected frame and a bank to scan.
        viewButtons[i].setTooltip (juce::String ("Shows the ") + viewNames[i] + (i < 3 ? " designer" : " editor"));
        sourceButtons[i].setTooltip (controlHints::tooltip (juce::String ("The voices play the ") + viewNames[i]
                                                                + (i < 3 ? " designer's waveform" : "'s selected frame, or scan its bank"),
                                                            "Click to choose it"));
    }

    // Every button of the editor shows the pointing hand.
    for (auto* button : std::initializer_list<juce::Component*> {
             &logoButton, &saveAsButton, &presetFilterButton, &addFrameButton, &removeFrameButton, &wavetableMenuButton,
             &phaseInvertButton, &viewButtons[0], &viewButtons[1], &viewButtons[2], &viewButtons[3], &modulationButton, &effectsButton,
             &sourceButtons[0], &sourceButtons[1], &sourceButtons[2], &sourceButtons[3] })
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // This moves the selector out of the editor, where the constructor had added it, and into the
    // viewport. The false keeps ownership here: the selector is a member, and the viewport must
    // not delete it.
    slotViewport.setViewedComponent (&slotSelector, false);
    slotViewport.setScrollBarsShown (false, true);
    slotViewport.setScrollBarThickness (11);
    // The bar stays in place even when all the slots fit, instead of coming and going as frames
    // are added and removed.
    slotViewport.getHorizontalScrollBar().setAutoHide (false);

    ampEnvelopePanel.title.setText ("A M P", juce::dontSendNotification);
    filterEnvelopePanel.title.setText ("F I L T E R", juce::dontSendNotification);
}

void VelmoraAudioProcessorEditor::wireCallbacks()
{
    logoButton.onClick = [this] { aboutOverlay.setVisible (true); };

    // Zoom button i stands for entry i of zoomEntries. The index is captured by value, as the loop
    // variable is gone by the time of a click.
    for (int i = 0; i < (int) aboutOverlay.window.zoomButtons.size(); ++i)
        aboutOverlay.window.zoomButtons[(size_t) i].onClick = [this, i] { setZoom (i); };

    // One index serves both rows of buttons: it selects the panel to show in the one and the
    // source to play in the other.
    for (int i = 0; i < numViews; ++i)
    {
        viewButtons[(size_t) i].onClick = [this, i] { showView (i); };
        sourceButtons[(size_t) i].onClick = [this, i] { selectSource (i); };
    }

    modulationButton.onClick = [this] { showModulationView (true); };
    effectsButton.onClick = [this] { showEffectsView (true); };

    addFrameButton.onClick = [this] { slotSelector.appendSlot(); };
    // Frames count from 0, so with 8 in the bank the one to remove is number 7.
    removeFrameButton.onClick = [this] { slotSelector.removeSlot (processor.getBank().getNumFrames() - 1); };
    wavetableMenuButton.onClick = [this] { showWavetableMenu(); };
    valueTableZoomSlider.onValueChange = [this] { applyValueTableZoom(); };

    // The filter type arrows step FILTER_TYPE and wrap at both ends; the box follows through
    // its attachment.
    filterPanel.previousTypeButton.onClick = [this]
    {
        const int count = (int) filterTypeNames.size();
        const int v = (int) processor.parameterValue (Param::filterType);
        // For v = 0 the count stands in for v before 1 is taken off. With a list of four types, 0
        // would step to 3 and 2 to 1.
        setPlainValue (processor.parameter (Param::filterType), (float) ((v != 0 ? v : count) - 1));
    };
    filterPanel.nextTypeButton.onClick = [this]
    {
        const int count = (int) filterTypeNames.size();
        const int v = (int) processor.parameterValue (Param::filterType);
        // The mirror of the step back: with four types, 3 + 1 equals the count and gives 0, while
        // 1 gives 2.
        setPlainValue (processor.parameter (Param::filterType), (float) (v + 1 == count ? 0 : v + 1));
    };

    // A factory and not a shared object: each call yields a new look-and-feel that belongs to
    // whoever asked for it.
    slotSelector.makeMenuLookAndFeel = [] { return std::make_unique<LAF_Popupmenu>(); };
    // The capture binds to the processor itself, so the callback does not reach it through the
    // editor.
    slotSelector.setScanPositionSource ([&p = processor] { return p.getScanDisplayPosition(); });

    // Undo and redo go through the editor's own methods and not straight to the processor, so a
    // command chosen in a panel's menu is followed by the same refresh as the keyboard shortcut.
    const UndoCommands undoCommands { [this] { return processor.canUndo(); }, [this] { return processor.canRedo(); },
                                      [this] { undo(); }, [this] { redo(); } };
    for (auto* panel : designerPanels)
    {
        panel->setUndoCommands (undoCommands);
        // A sweep changes more than the panel that started it, so the slot icons are rebuilt along
        // with the curves.
        panel->onSwept = [this] { refreshAll(); };
    }
    modulationPanel.setUndoCommands (undoCommands);
    slotSelector.menus.undoCommands = undoCommands;
    modulationTargets.menuLookAndFeel = &popupMenuLookAndFeel;
}

void VelmoraAudioProcessorEditor::configureKeyboard()
{
    keyboard.setKeyWidth (OnScreenKeyboard::keyWidth);
    keyboard.setScrollButtonWidth (OnScreenKeyboard::scrollButtonWidth);
    // The computer keyboard plays in the standalone app; in a host, its keys are the host's.
    computerKeyboard.setEnabled (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone);
    computerKeyboard.onOctaveChanged = [this] { updateKeyboardTooltip(); };
    // The first text is set by hand, after setEnabled(), because the tooltip depends on whether
    // the computer keys play. Later updates come with each change of octave.
    updateKeyboardTooltip();
}

// Only gathers pairs of parameter and control; the constructor hands them to bindings, which
// attaches them in this order and lets go of them in reverse. The pairs point to controls they do
// not own.
ParameterControls VelmoraAudioProcessorEditor::parameterControls()
{
    // The panels' first, then the editor's own (a double-click returns each to its default).
    ParameterControls controls;
    const auto add = [&controls] (const ParameterControls& more) { controls.insert (controls.end(), more.begin(), more.end()); };
    add (ampEnvelopePanel.parameterControls());
    add (filterEnvelopePanel.parameterControls());
    add (filterPanel.parameterControls());
    // designerPanels holds three of the four panels; the wave table view is only in panels.
    for (auto* panel : designerPanels)
        add (panel->parameterControls());
    // oscView and oscSelect are missing from this list because a row of radio buttons stands for
    // each. showView() and selectSource() write them, and the two refresh...FromParameter()
    // methods read them back.
    add ({ { Param::vtResize, &valueTableZoomSlider },
           { Param::semi, &transposeSlider },
           { Param::bendRange, &bendRangeSlider },
           { Param::phaseInvert, &phaseInvertButton },
           { Param::masterVolume, &masterVolumeSlider },
           { Param::wtScan, &scanButton } });
    for (auto* row : { &scanRow, &voiceRow })
        for (int i = 0; i < row->size(); ++i)
            controls.push_back ({ row->paramAt (i), &row->boxAt (i) });
    add (modulationPanel.parameterControls());
    add (effectsPanel.parameterControls());
    return controls;
}

//==================================================================================================
void VelmoraAudioProcessorEditor::applyLookAndFeels (bool shouldAttach)
{
    // One list serves both to attach and to detach, so whatever is given a look here also loses it
    // in the destructor. A component does not own its look-and-feel and must not be left pointing
    // to one that is being destroyed; nullptr returns it to the look it inherits.
    const auto assign = [shouldAttach] (juce::Component& c, juce::LookAndFeel& laf)
    {
        c.setLookAndFeel (shouldAttach ? &laf : nullptr);
        c.sendLookAndFeelChange();
    };

    assign (presetBox, comboBoxLookAndFeel);
    for (auto& button : viewButtons)
        assign (button, viewButtonLookAndFeel);
    assign (modulationButton, viewButtonLookAndFeel);
    assign (presetFilterButton, viewButtonLookAndFeel);
    assign (effectsButton, viewButtonLookAndFeel);
    for (auto* button : effectsPanel.switchButtons())
        assign (*button, switchButtonLookAndFeel);
    for (int n = 0; n < numLfos; ++n)
        assign (modulationPanel.getLfoPanel (n).syncButton, switchButtonLookAndFeel);
    assign (addFrameButton, frameButtonLookAndFeel);
    assign (removeFrameButton, frameButtonLookAndFeel);
    assign (scanButton, switchButtonLookAndFeel);
    assign (tooltipWindow, tooltipLookAndFeel);
    assign (slotViewport.getHorizontalScrollBar(), viewportLookAndFeel);
    assign (masterVolumeSlider, masterVolumeLookAndFeel);
}

// Closes either overlay, stores the choice in oscView and leaves one panel visible. The index goes
// into panels unchecked, so callers must pass 0 to numViews - 1. The tab's lit state is not set
// here: a click has already switched it through the radio group.
void VelmoraAudioProcessorEditor::showView (int index)
{
    modulationPanel.setVisible (false);
    effectsPanel.setVisible (false);
    valueTableZoomSlider.setVisible (true);
    for (auto* panel : panels)
        panel->setVisible (false);
    setPlainValue (processor.parameter (Param::oscView), (float) index);
    panels[(size_t) index]->setVisible (true);
}

void VelmoraAudioProcessorEditor::selectSource (int index)
{
    // The parameter is set first, because updateCurrentWave() is given no index and has to find
    // the new choice in the processor.
    setPlainValue (processor.parameter (Param::oscSelect), (float) index);
    processor.updateCurrentWave();
}

// Brings the tab and the panel in line with oscView, for changes that did not come from a tab
// click. A value outside the four views is ignored and leaves the display as it was.
void VelmoraAudioProcessorEditor::refreshViewFromParameter()
{
    const int view = (int) processor.parameterValue (Param::oscView);
    if (! juce::isPositiveAndBelow (view, numViews))
        return;

    // An open overlay stays open. refreshAll() comes through here after an undo or a restore,
    // which must not take the user out of the Modulation or Effects view.
    if (isModulationViewShown() || isEffectsViewShown())
        return;
    // Sent without notification, as a notification would run the button's click handler and write
    // the parameter back.
    viewButtons[(size_t) view].setToggleState (true, juce::dontSendNotification);
    for (auto* panel : panels)
        panel->setVisible (false);
    panels[(size_t) view]->setVisible (true);
}

// The view is one of the two overlay panels, or nullptr to go back to the view oscView names.
// oscView is not written here, so closing an overlay returns to the view that was open before it.
void VelmoraAudioProcessorEditor::showOverlayView (juce::Component* view)
{
    // Each comparison shows one overlay and hides the other. With nullptr both are hidden, which
    // has to happen before refreshViewFromParameter(), since that returns early while an overlay
    // is open.
    modulationPanel.setVisible (view == &modulationPanel);
    effectsPanel.setVisible (view == &effectsPanel);
    valueTableZoomSlider.setVisible (view == nullptr);
    if (view == nullptr)
    {
        refreshViewFromParameter();
        return;
    }
    (view == &modulationPanel ? modulationButton : effectsButton).setToggleState (true, juce::dontSendNotification);
    for (auto* panel : panels)
        panel->setVisible (false);
}

// The test makes a repeated request do nothing, and keeps a request to hide this view from closing
// the other one. With Effects open, showModulationView (false) compares false with false and
// stops, where a bare showOverlayView (nullptr) would have closed Effects.
void VelmoraAudioProcessorEditor::showModulationView (bool shouldShow)
{
    if (shouldShow != isModulationViewShown())
        showOverlayView (shouldShow ? &modulationPanel : nullptr);
}

// Guarded in the same way. Opening Effects while Modulation is shown swaps the two directly, as
// showOverlayView() hides whichever overlay it was not given.
void VelmoraAudioProcessorEditor::showEffectsView (bool shouldShow)
{
    if (shouldShow != isEffectsViewShown())
        showOverlayView (shouldShow ? &effectsPanel : nullptr);
}

// Lights the button of the source that oscSelect holds; the radio group puts out the others. An
// out-of-range value changes nothing, and no notification is sent, so selectSource() does not run
// again.
void VelmoraAudioProcessorEditor::refreshSourceFromParameter()
{
    const int source = (int) processor.parameterValue (Param::oscSelect);
    if (juce::isPositiveAndBelow (source, numViews))
        sourceButtons[(size_t) source].setToggleState (true, juce::dontSendNotification);
}

// Redraws what is read from the processor and not bound to a parameter: curves, slot icons, and
// the source and view buttons. Bound controls are absent because their attachments already follow
// their parameters.
void VelmoraAudioProcessorEditor::refreshAll()
{
    for (auto* panel : designerPanels)
        panel->refreshCurves();
    modulationPanel.refreshCurves();
    slotSelector.rebuildIcons();
    refreshSourceFromParameter();
    refreshViewFromParameter();
}

// Reached from the restore broadcaster and from the main bar's onPresetLoaded. Undo, redo and
// sweeps use refreshAll() alone, which leaves the preset boxes and the preset's notes as they are.
void VelmoraAudioProcessorEditor::refreshAfterRestore()
{
    // The restored state carries the designers' preset names: their boxes show them.
    for (auto* panel : designerPanels)
        panel->getPresetBar().refreshPresetBox();
    refreshAll();
    // The main box shows the preset the restored state names.
    mainPresetBar.updateLoadedMarker();
    showPresetInfo();
}

void VelmoraAudioProcessorEditor::timerCallback()
{
    // Polling keeps the loaded preset's marker current between restores. JUCE timers call back on
    // the message thread, so components can be touched here.
    mainPresetBar.updateLoadedMarker();
}

// Builds the tooltips anew from the stored base texts. Notes that are empty add no line, so a
// preset without any leaves just the base text.
void VelmoraAudioProcessorEditor::showPresetInfo()
{
    const auto info = processor.getPresetInfo();
    juce::String tip = presetBoxTooltip;
    if (info.description.isNotEmpty())
        tip << "\n\n" << info.description;
    if (info.modWheel.isNotEmpty())
        tip << "\nMod wheel: " << info.modWheel;
    if (info.aftertouch.isNotEmpty())
        tip << "\nAftertouch: " << info.aftertouch;
    // Macros count from 0 in the code and from 1 on screen: for m = 0 and the note "Brightness",
    // the box gains the line "Macro 1: Brightness" and the knob gains "In this preset:
    // Brightness". An empty note puts the knob's base text back, so the last preset's note does
    // not linger.
    for (int m = 0; m < numMacros; ++m)
    {
        const auto& macro = info.macros[(size_t) m];
        if (macro.isNotEmpty())
            tip << "\nMacro " << (m + 1) << ": " << macro;
        modulationPanel.getMacroKnob (m).knob.setTooltip (macro.isNotEmpty() ? macroTooltips[(size_t) m] + "\nIn this preset: " + macro
                                                                              : macroTooltips[(size_t) m]);
    }
    presetBox.setTooltip (tip);
}

// The sender is not examined, as the constructor registers with the restore broadcaster alone.
void VelmoraAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refreshAfterRestore();
}

//==================================================================================================
bool VelmoraAudioProcessorEditor::canChangeHistory()
{
    // Any held mouse button counts as a gesture in progress, whichever component it began on.
    return ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
}

// A false result from the processor skips the refresh, so the curves and icons are not rebuilt.
// The check for a held mouse button is made in keyPressed() and not here.
void VelmoraAudioProcessorEditor::undo()
{
    if (processor.undo())
        refreshAll();
}

void VelmoraAudioProcessorEditor::redo()
{
    if (processor.redo())
        refreshAll();
}

bool VelmoraAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    const auto command = juce::ModifierKeys::commandModifier;
    // The text character 0 matches whatever character the key press carries, but the modifiers
    // must be equal. Shift with the command key and z is therefore not an undo and is left for the
    // redo test. commandModifier is Cmd on macOS and Ctrl on other systems.
    const bool isUndo = key == juce::KeyPress ('z', command, 0);
    const bool isRedo = key == juce::KeyPress ('z', command | juce::ModifierKeys::shiftModifier, 0) || key == juce::KeyPress ('y', command, 0);
    // Every other key is offered to the computer keyboard, whose answer decides whether the key
    // counts as used.
    if (! isUndo && ! isRedo)
        return computerKeyboard.keyPressed (key);
    // Not in the middle of a drag: the gesture's views hold on to what they are changing.
    if (canChangeHistory())
    {
        if (isUndo)
            undo();
        else
            redo();
    }
    // The shortcut counts as used even when a drag held it back or there was nothing to undo, so
    // it does not travel on to another component.
    return true;
}

// The KeyListener form, for keys that arrive at the window joined in parentHierarchyChanged()
// while the focus is elsewhere in it.
bool VelmoraAudioProcessorEditor::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return keyPressed (key);
}

// The flag says only that some key went down or up, not which one, so it is not passed on.
bool VelmoraAudioProcessorEditor::keyStateChanged (bool)
{
    computerKeyboard.keyStateChanged();
    return false; // others may follow the keys too
}

// Lets key releases be heard while another component in the window has the focus; without it a
// note could go on after its key was let go.
bool VelmoraAudioProcessorEditor::keyStateChanged (bool isKeyDown, juce::Component*)
{
    return keyStateChanged (isKeyDown);
}

// Once the focus leaves the window, key releases no longer arrive, and notes held on the computer
// keyboard would sound on, so they are all released. No focused component, or no window joined
// yet, counts as having left.
void VelmoraAudioProcessorEditor::globalFocusChanged (juce::Component* focused)
{
    // Within the window (a text field of a dialog included) the keys still come here when let go.
    const auto* window = keyWindow.getComponent();
    // The window is compared separately because isParentOf() looks at children at any depth but
    // does not count the component itself.
    const bool inWindow = focused != nullptr && window != nullptr && (focused == window || window->isParentOf (focused));
    if (! inWindow)
        computerKeyboard.releaseAll();
}

// The key description is left out when the computer keyboard is disabled, which
// configureKeyboard() does everywhere but in the standalone app.
void VelmoraAudioProcessorEditor::updateKeyboardTooltip()
{
    juce::String tip = "Click the keys to play";
    if (computerKeyboard.isEnabled())
        tip << "; or " << computerKeyboard.describeKeys();
    keyboard.setTooltip (tip);
}

// JUCE calls this whenever the editor or one of its parents is moved to another parent. It listens
// for keys on the top-level window, so that shortcuts work wherever the focus is within it. An
// editor that is its own top level is not in a window yet, and an unchanged window is skipped.
// When the window does change, the old one is left before the new one is joined, so keys do not
// arrive from both.
void VelmoraAudioProcessorEditor::parentHierarchyChanged()
{
    auto* window = getTopLevelComponent();
    if (window == this || window == keyWindow.getComponent())
        return;
    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (this);
    // Remembered so that the destructor can leave the window and globalFocusChanged() can tell
    // what lies inside it.
    keyWindow = window;
    window->addKeyListener (this);
}

// One slider sets the zoom of all four tables, hidden ones included, so a view already has the
// right zoom when it is next shown.
void VelmoraAudioProcessorEditor::applyValueTableZoom()
{
    const int zoom = (int) valueTableZoomSlider.getValue();
    for (auto* panel : designerPanels)
        panel->getTableView().setZoom (zoom);
    waveTablePanel.getTableView().setZoom (zoom);
}

void VelmoraAudioProcessorEditor::setZoom (int index)
{
    // An index beyond the list is ignored, so a zoom button without an entry does nothing.
    if (! juce::isPositiveAndBelow (index, (int) zoomEntries.size()))
        return;

    // The ratio goes to the wrapper and the editor's own size is not touched here, so resized()
    // can work with fixed, unscaled positions.
    wrapper.setZoomRatio ((double) zoomEntries[(size_t) index].ratio);
}

void VelmoraAudioProcessorEditor::showWavetableMenu()
{
    auto menu = WaveformSelector::fillWavetableMenu();
    menu.setLookAndFeel (&popupMenuLookAndFeel);

    // The menu answers after this method has returned, and the editor may have been closed by
    // then. The SafePointer becomes null in that case and the answer is dropped, where a captured
    // this would dangle.
    juce::Component::SafePointer<VelmoraAudioProcessorEditor> safeThis (this);
    menu.showMenuAsync (menuOptionsAtPointer (wavetableMenuButton).withMinimumWidth (contextMenuMinimumWidth),
                        [safeThis] (int result)
                        {
                            // A menu dismissed without a choice reports 0, and that is passed on
                            // as well, so the handler has to accept 0.
                            if (safeThis != nullptr)
                                safeThis->slotSelector.handleWavetableMenuResult (result);
                        });
}

//==================================================================================================
void VelmoraAudioProcessorEditor::resized()
{
    // Header: the logo; the preset box with its arrows in its right end and "Save As" in its left.
    logoButton.setBounds (layout::logo);
    presetBox.setBounds (layout::presetBox);
    const auto box = presetBox.getBounds();
    previousPresetButton.setBounds (box.getRight() - layout::presetArrowWidth, box.getY(), layout::presetArrowWidth, layout::presetArrowHeight);
    // The same rectangle moved down by its own height, so the next arrow sits directly beneath the
    // previous one.
    nextPresetButton.setBounds (previousPresetButton.getBounds().translated (0, layout::presetArrowHeight));
    placeCentred (saveAsButton, layout::saveAsSize, layout::saveAsSize, box.getX() + layout::saveAsInset, box.getCentreY());
    presetFilterButton.setBounds (layout::presetFilterButton);

    // Tab row.
    const int tabCentreY = layout::tabArea.getCentreY();
    // Tab centres are one pitch apart, so tab 2 lies two pitches to the right of tab 0. Each
    // source button is measured from the left edge of its own tab, which must therefore be placed
    // first.
    for (int i = 0; i < numViews; ++i)
    {
        auto& view = viewButtons[(size_t) i];
        placeCentred (view, layout::viewButtonWidth, layout::viewButtonHeight, layout::firstViewButtonCentreX + layout::viewButtonPitch * i,
                      tabCentreY);
        placeCentred (sourceButtons[(size_t) i], layout::sourceButtonSize, layout::sourceButtonSize, view.getX() + layout::sourceButtonInset,
                      tabCentreY);
    }

    modulationButton.setBounds (layout::modulationButton);
    effectsButton.setBounds (layout::effectsButton);

    valueTableZoomSlider.setBounds (layout::tableZoomBox);
    // All six views share one area and only their visibility differs. Hidden ones are laid out
    // too, so switching views needs no new layout.
    for (auto* panel : panels)
        panel->setBounds (layout::designerArea);
    modulationPanel.setBounds (layout::designerArea);
    effectsPanel.setBounds (layout::designerArea);

    // Frame strip: "-", the frame slider, "+", the menu, then the scan switch and its boxes.
    const int frameCentreY = layout::frameStripArea.getCentreY();
    const int frameControl = layout::frameStripControlHeight;
    // Each control starts from the right edge of the one before it, up to the scan row. These
    // lines must keep their order, or a control would be placed from bounds that are not set yet.
    placeOnLine (removeFrameButton, layout::sideMargin, layout::frameButtonSize, layout::frameButtonSize, frameCentreY);
    placeOnLine (frameSlider, removeFrameButton.getRight() + layout::frameStripGap, layout::frameSliderWidth, frameControl, frameCentreY);
    placeOnLine (addFrameButton, frameSlider.getRight() + layout::frameStripGap, layout::frameButtonSize, layout::frameButtonSize, frameCentreY);
    placeOnLine (wavetableMenuButton, addFrameButton.getRight() + layout::frameStripGap, layout::frameButtonSize, layout::frameButtonSize,
                 frameCentreY);
    placeOnLine (scanButton, wavetableMenuButton.getRight() + layout::scanGroupGap, layout::scanButtonWidth, frameControl, frameCentreY);
    scanRow.place (scanButton.getRight(), frameCentreY);

    // Slot strip.
    slotSelector.setTopLeftPosition (0, 0);
    slotViewport.setBounds (layout::slotViewport);

    // Envelope band.
    ampEnvelopePanel.setBounds (layout::ampEnvelope);
    filterEnvelopePanel.setBounds (layout::filterEnvelope);
    filterPanel.setBounds (layout::filterPanel);

    // Bottom strip, from the left.
    const int bottomCentreY = layout::bottomStripArea.getCentreY();
    const int control = layout::bottomControlHeight;
    placeOnLine (transposeLabel, layout::sideMargin, layout::transposeLabelWidth, control, bottomCentreY);
    placeOnLine (transposeSlider, transposeLabel.getRight(), layout::bottomBoxWidth, control, bottomCentreY);
    // The label's centre, not its left edge, is measured from the transpose box; the bend box then
    // follows on from the label's right edge.
    placeCentred (bendLabel, layout::bendLabelWidth, control, transposeSlider.getRight() + layout::bendLabelOffset, bottomCentreY);
    placeOnLine (bendRangeSlider, bendLabel.getRight(), layout::bottomBoxWidth, control, bottomCentreY);
    voiceRow.place (bendRangeSlider.getRight(), bottomCentreY);

    // Bottom strip, from the right.
    placeCentred (levelMeter, layout::meterWidth, layout::meterHeight, layout::volumeCentreX, bottomCentreY);
    // The meter is centred on the strip and then lowered by meterDrop. The clip light takes its
    // height from the lowered meter, while the volume slider keeps to the strip's own centre line.
    levelMeter.setTopLeftPosition (levelMeter.getX(), levelMeter.getY() + layout::meterDrop);
    placeCentred (masterVolumeSlider, layout::masterVolumeWidth, layout::masterVolumeHeight, layout::volumeCentreX, bottomCentreY);
    // placeCentred() takes a centre, so half the light's width is added to the gap. With a gap of
    // 4 and a light 8 wide, the centre is 8 past the slider and the left edge 4 past it.
    placeCentred (clipLight, layout::clipLightSize, layout::clipLightSize,
                  masterVolumeSlider.getRight() + layout::clipLightGap + layout::clipLightSize / 2, levelMeter.getBounds().getCentreY());
    // From here the strip is built leftwards: the button is measured from the meter's left edge
    // and the label from the button's, so the meter has to be placed before both.
    placeCentred (phaseInvertButton, layout::phaseInvertSize, layout::phaseInvertSize, levelMeter.getX() - layout::phaseInvertOffset,
                  bottomCentreY);
    placeCentred (phaseInvertLabel, layout::phaseInvertLabelWidth, control, phaseInvertButton.getX() - layout::phaseInvertLabelOffset,
                  bottomCentreY);

    // In an editor lower than the keyboard's normal height, the keyboard takes the full height and
    // its top stays at 0 instead of going negative.
    const int keyboardHeight = juce::jmin (getHeight(), layout::keyboardHeight);
    keyboard.setBounds (0, getHeight() - keyboardHeight, getWidth(), keyboardHeight);

    aboutOverlay.setBounds (getLocalBounds());
}

juce::Array<juce::Rectangle<int>> VelmoraAudioProcessorEditor::backdropAreas() const
{
    // The Arc Phase view's value-table view and curve editor, drawn whichever view is shown.
    const auto origin = layout::designerArea.getPosition();
    // The two designer areas are relative to their panel, so the panel's position is added to turn
    // them into editor coordinates: an area at x 10 in a panel at x 20 is painted at x 30. The
    // viewport's bounds are in editor coordinates already.
    return { slotViewport.getBounds(), DesignerCompo::tableArea + origin, DesignerCompo::curveArea + origin };
}

void VelmoraAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Given the full bounds because the editor is marked opaque: a pixel left out here would keep
    // whatever was on the surface before. The children are then painted on top.
    editorBackdrop::paint (g, getLocalBounds(), backdropAreas());
}
} // namespace velmora
