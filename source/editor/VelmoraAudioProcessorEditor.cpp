#include "editor/VelmoraAudioProcessorEditor.h"

#include "editor/PanelModels.h"
#include "editor/VelmoraEditorWrapper.h"
#include "editor/ZoomEntries.h"
#include "processor/PluginProcessor.h"
#include "ui/ControlHints.h"
#include "ui/EditorArtwork.h"
#include "ui/ParameterValues.h"
#include "ui/Palette.h"

#include <cmath>

namespace velmora
{
namespace
{

constexpr int tabCentreY = 75;
constexpr int frameStripCentreY = 845;
constexpr int bottomStripCentreY = 1121 + 44 / 2;

// The bank scan controls in the frame strip, left to right after the "Wavetables" button.
constexpr int frameStripControlHeight = 24;
constexpr int scanGroupGap = 40;
constexpr int scanButtonWidth = 72;
constexpr int frameStripPairGap = 24;
constexpr int positionLabelWidth = 66;
constexpr int positionEnvLabelWidth = 94;

// The voice settings in the bottom strip, left to right between "PB" and "Phase Invert": their labels
// are a little smaller than the strip's others and hug their text, so the five fit the space.
constexpr float voiceLabelFontHeight = 13.0f;
constexpr int voicePairGap = 8;
constexpr int voiceLabelToBoxGap = 4;

constexpr int clipLightSize = 8;
constexpr int clipLightGap = 2;

constexpr std::array<const char*, 4> viewNames { "Arc Phase", "Chirp Phase", "Sine", "Wave Table" };
constexpr std::array<const char*, 4> sourceNames { "Osc_ArcPhase", "Osc_ChirpPhase", "Osc_Sine", "Osc_Wavetable" };

/** Places a component of the given size with its centre at (x, y), halves in integer division. */
void placeCentred (juce::Component& c, int width, int height, int centreX, int centreY)
{
    c.setBounds (centreX - width / 2, centreY - height / 2, width, height);
}

/** How far the dark backdrops reach beyond the areas they lie under. */
constexpr int backdropMargin = 3;

/** The panel colours' left-to-right fade: each channel times 0.9302325, truncated. */
juce::ColourGradient bandGradient (juce::uint32 argb, juce::Rectangle<int> area)
{
    const auto left = juce::Colour (argb);
    const auto fade = [] (juce::uint8 c) { return (juce::uint8) ((float) c * 0.9302325f); };
    const auto right = juce::Colour (fade (left.getRed()), fade (left.getGreen()), fade (left.getBlue()), left.getAlpha());
    return juce::ColourGradient::horizontal (left, (float) area.getX(), right, (float) area.getRight());
}

void fillBand (juce::Graphics& g, juce::uint32 argb, juce::Rectangle<int> area)
{
    g.setGradientFill (bandGradient (argb, area));
    g.fillRect (area);
}

/** g.drawRect (area, thickness), left out when the clip region meets none of its sides: a
    rectangle outline is rasterised over its whole bounding box, which costs a full-size pass even
    when a drag repaints only a small part inside it. */
void drawOutline (juce::Graphics& g, juce::Rectangle<int> area, int thickness)
{
    const juce::Rectangle<int> sides[] { area.withHeight (thickness), area.withTop (area.getBottom() - thickness),
                                         area.withWidth (thickness), area.withLeft (area.getRight() - thickness) };
    for (const auto& side : sides)
    {
        if (g.clipRegionIntersects (side))
        {
            g.drawRect (area, thickness);
            return;
        }
    }
}

/** A fraction as a percentage: one decimal below 100 %, none from there; never "-0.0%". */
juce::String percentText (double fraction)
{
    double tenths = std::round (fraction * 1000.0) / 10.0;
    if (tenths == 0.0)
        tenths = 0.0;
    if (std::abs (tenths) < 100.0)
        return juce::String (tenths, 1) + "%";
    return juce::String (juce::roundToInt (tenths)) + "%";
}

/** A fraction as a whole percentage. */
juce::String wholePercentText (double fraction)
{
    return juce::String (juce::roundToInt (fraction * 100.0)) + "%";
}

/** The fraction a typed percentage names ("40", "40%", "-12.5 %"); NaN without a number. */
double percentFromText (const juce::String& text)
{
    ValueDispUtil percent;
    percent.mode = ValueDispUtil::percent;
    return percent.fromText (text);
}

// How each kind of control bound to a parameter is worked (the second line of its tooltip).
const char* hintFor (const ValueSlider& box)
{
    return box.getDragStyle() == ValueSlider::DragStyle::linear ? controlHints::fineValueBox : controlHints::valueBox;
}
const char* hintFor (const SliderWithLabel::CustomKnob&) { return controlHints::knob; }
const char* hintFor (const CurveSlider&) { return controlHints::curveSquare; }
const char* hintFor (const juce::Slider&) { return controlHints::fader; }
const char* hintFor (const juce::Button&) { return controlHints::toggle; }
const char* hintFor (const juce::ComboBox&) { return controlHints::choice; }

/** Puts a label of the given width at x and its box right after it, both centred on centreY;
    returns the box's right edge. */
int placeLabelledBox (juce::Label& label, int labelWidth, ValueSlider& box, int x, int gapToBox, int centreY)
{
    label.setBounds (x, centreY - box.height / 2, labelWidth, box.height);
    box.setBounds (label.getRight() + gapToBox, centreY - box.height / 2, box.width, box.height);
    return box.getRight();
}
} // namespace

//==================================================================================================
template <typename Attachment, typename Control>
void VelmoraAudioProcessorEditor::attach (Param p, Control& control)
{
    struct Holder : AttachmentHolder
    {
        Holder (juce::RangedAudioParameter& parameter, Control& c) : attachment (parameter, c, nullptr) {}
        Attachment attachment;
    };
    attachments.push_back (std::make_unique<Holder> (processor.parameter (p), control));
    // What the parameter's row says it does, and how this kind of control is worked.
    control.setTooltip (controlHints::tooltip (specOf (p).help, hintFor (control)));
}

VelmoraAudioProcessorEditor::VelmoraAudioProcessorEditor (VelmoraEditorWrapper& w, VelmoraAudioProcessor& p)
    : saveAsButton ("Save As", juce::Colour (palette::controlGrey), juce::Colour (palette::accent).withAlpha ((juce::uint8) 0x80), juce::Colour (palette::accent)),
      sourceButtons { { { sourceNames[0], juce::Colour (palette::controlGrey), juce::Colour (palette::accent).withAlpha ((juce::uint8) 0x80), juce::Colour (palette::accent) },
                        { sourceNames[1], juce::Colour (palette::controlGrey), juce::Colour (palette::accent).withAlpha ((juce::uint8) 0x80), juce::Colour (palette::accent) },
                        { sourceNames[2], juce::Colour (palette::controlGrey), juce::Colour (palette::accent).withAlpha ((juce::uint8) 0x80), juce::Colour (palette::accent) },
                        { sourceNames[3], juce::Colour (palette::controlGrey), juce::Colour (palette::accent).withAlpha ((juce::uint8) 0x80), juce::Colour (palette::accent) } } },
      arcPhasePanel (designerPanelModel (p, arcPhaseSource)),
      chirpPhasePanel (designerPanelModel (p, chirpPhaseSource), p.getDesigners().getChirpPhase()),
      sinePanel (designerPanelModel (p, sineSource), p.parameter (Param::sineMsegView)),
      waveTablePanel (p.getBankEdits(), p.getWaveEditorSpectrum(), slotSelector),
      panels { &arcPhasePanel, &chirpPhasePanel, &sinePanel, &waveTablePanel },
      designerPanels { &arcPhasePanel, &chirpPhasePanel, &sinePanel },
      slotSelector (p.getBankEdits(), p.getDesigners(), p.parameter (Param::oscView), waveTablePanel, frameSlider),
      keyboard (p.getKeyboardState(), juce::MidiKeyboardComponent::horizontalKeyboard),
      computerKeyboard (p.getKeyboardState()),
      ampEnvelopePanel (p.parameter (Param::ampAttackCurveType), p.parameter (Param::ampDecayCurveType), p.parameter (Param::ampReleaseCurveType)),
      filterEnvelopePanel (p.parameter (Param::filterAttackCurveType), p.parameter (Param::filterDecayCurveType),
                           p.parameter (Param::filterReleaseCurveType)),
      phaseInvertButton ("PhaseInvert", juce::Colour (palette::controlGrey), juce::Colour (palette::controlGrey), juce::Colour (palette::accent)),
      levelMeter (p.getOutputMeter()),
      clipLight (p.getOutputMeter()),
      mainPresetBar (p.getPresetStore(), presetActions (p), mainPresetKind, presetBox, previousPresetButton, nextPresetButton, saveAsButton),
      wrapper (w),
      processor (p)
{
    setSize (editorWidth, editorHeight);

    // Children, bottom to top.
    addChildComponent (aboutOverlay);
    addAndMakeVisible (logoButton);
    addAndMakeVisible (presetBox);
    addAndMakeVisible (previousPresetButton);
    addAndMakeVisible (nextPresetButton);
    addAndMakeVisible (saveAsButton);
    for (auto* panel : panels)
        addChildComponent (panel);
    for (auto& button : viewButtons)
        addAndMakeVisible (button);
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
    addAndMakeVisible (masterVolumeSlider);
    addAndMakeVisible (transposeLabel);
    addAndMakeVisible (transposeSlider);
    addAndMakeVisible (bendLabel);
    addAndMakeVisible (bendRangeSlider);
    addAndMakeVisible (phaseInvertLabel);
    addAndMakeVisible (phaseInvertButton);
    addAndMakeVisible (scanButton);
    for (auto* label : { &positionLabel, &positionEnvLabel, &voicesLabel, &unisonLabel, &detuneLabel, &widthLabel, &velocityLabel })
        addAndMakeVisible (label);
    for (auto* slider : { &positionSlider, &positionEnvSlider, &voicesSlider, &unisonSlider, &detuneSlider, &widthSlider, &velocitySlider })
        addAndMakeVisible (slider);
    aboutOverlay.setAlwaysOnTop (true);

    styleChildren();
    mainPresetBar.onPresetLoaded = [this] { refreshAfterRestore(); };
    wireCallbacks();
    configureKeyboard();

    applyValueTableZoom();
    createAttachments();
    refreshSourceFromParameter();
    refreshViewFromParameter();
    applyLookAndFeels (true);

    mainPresetBar.fillPresetBox();
    for (auto* panel : designerPanels)
        panel->getPresetBar().fillPresetBox();
    refreshAll();

    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::white);
    processor.getRestoreBroadcaster().addChangeListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    // A click on a part that takes no focus of its own leaves it with the editor, so the undo
    // keys (and the computer keyboard's) arrive.
    setWantsKeyboardFocus (true);
    // paint() covers every pixel: what lies under the editor is not painted first.
    setOpaque (true);
}

VelmoraAudioProcessorEditor::~VelmoraAudioProcessorEditor()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    processor.getRestoreBroadcaster().removeChangeListener (this);
    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (this);
    applyLookAndFeels (false);

    while (! attachments.empty())
        attachments.pop_back();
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
        view.setRadioGroupId (1);
        view.setClickingTogglesState (true);
        view.setTriggeredOnMouseDown (true);

        auto& source = sourceButtons[i];
        source.setOnColours (juce::Colour (palette::accent), juce::Colour (palette::accent), juce::Colour (palette::accent));
        source.shouldUseOnColours (true);
        source.setShape (sourceIcon, false, true, false);
        source.setRadioGroupId (2);
        source.setClickingTogglesState (true);
        source.setTriggeredOnMouseDown (true);
    }

    saveAsButton.setShape (artwork::saveIconPath(), false, true, false);

    valueTableZoomSlider.setRange (1.0, 64.0, 1.0);
    valueTableZoomSlider.setTextValueSuffix ("x");
    valueTableZoomSlider.setSliderSnapsToMousePosition (false);

    // Range, suffix and value follow the bank through the slot selector.
    frameSlider.backgroundColour = juce::Colour (palette::panelBackground);
    frameSlider.setSliderSnapsToMousePosition (false);

    for (auto* button : { &addFrameButton, &removeFrameButton })
    {
        button->setTriggeredOnMouseDown (true);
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

    const std::array<std::pair<juce::Label*, const char*>, 3> labels {
        { { &transposeLabel, "Transpose" }, { &bendLabel, "PB" }, { &phaseInvertLabel, "Phase Invert" } }
    };
    for (auto& [label, text] : labels)
    {
        label->setText (text, juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, juce::Colour (palette::text));
        label->setJustificationType (juce::Justification::centredLeft);
    }

    const std::array<std::pair<juce::Label*, const char*>, 7> scanAndVoiceLabels { {
        { &positionLabel, "Position" },
        { &positionEnvLabel, "Position Env" },
        { &voicesLabel, "Voices" },
        { &unisonLabel, "Unison" },
        { &detuneLabel, "Detune" },
        { &widthLabel, "Width" },
        { &velocityLabel, "Velocity" },
    } };
    for (auto& [label, text] : scanAndVoiceLabels)
    {
        label->setText (text, juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, juce::Colour (palette::text));
        label->setJustificationType (juce::Justification::centredLeft);
    }

    // The bank scan controls: an on/off switch and two number boxes in the frame strip's style.
    scanButton.setClickingTogglesState (true);
    scanButton.setTriggeredOnMouseDown (true);
    scanButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    for (auto* slider : { &positionSlider, &positionEnvSlider })
    {
        slider->backgroundColour = juce::Colour (palette::panelBackground);
        slider->setSliderSnapsToMousePosition (false);
    }

    // The voice settings: number boxes like transpose and bend range, with snug labels.
    for (auto* label : { &voicesLabel, &unisonLabel, &detuneLabel, &widthLabel, &velocityLabel })
    {
        label->setFont (juce::Font (voiceLabelFontHeight));
        label->setBorderSize ({ 1, 0, 1, 0 });
    }
    for (auto* slider : { &voicesSlider, &unisonSlider, &detuneSlider, &widthSlider, &velocitySlider })
    {
        slider->setTextValueSuffix ({});
        slider->setSliderSnapsToMousePosition (false);
    }

    // The controls added to the instrument's own: a drag covers the range in linearDragPixels,
    // Shift is finer, a wheel notch steps a whole number by one.
    for (auto* box : { &positionSlider, &positionEnvSlider, &voicesSlider, &unisonSlider, &detuneSlider, &widthSlider, &velocitySlider })
        box->setDragStyle (ValueSlider::DragStyle::linear);

    // What the controls that are no parameter do (the parameters' controls take theirs from the
    // parameter table as they are attached).
    const std::array<std::pair<juce::SettableTooltipClient*, juce::String>, 7> tooltips { {
        { &logoButton, "About Velmora, and the editor's zoom" },
        { &frameSlider, controlHints::tooltip ("The wave table's selected frame", controlHints::plainValueBox) },
        { &addFrameButton, "Adds a silent frame at the end of the wave table (hold to add more)" },
        { &removeFrameButton, "Removes the wave table's last frame (hold to remove more)" },
        { &wavetableMenuButton, "Wavetables: import a wavetable file, export the bank as one file or as a file per frame, "
                                "silence or remove every frame" },
        { &levelMeter, "Output level, -60 to +6 dB" },
        { &clipLight, "Clip: lights when the output goes above full scale (0 dBFS), and stays lit for a second" },
    } };
    for (auto& [control, text] : tooltips)
        control->setTooltip (text);
    for (size_t i = 0; i < viewButtons.size(); ++i)
    {
        viewButtons[i].setTooltip (juce::String ("Shows the ") + viewNames[i] + (i < 3 ? " designer" : " editor"));
        sourceButtons[i].setTooltip (controlHints::tooltip (juce::String ("The voices play the ") + viewNames[i]
                                                                + (i < 3 ? " designer's waveform" : "'s selected frame, or scan its bank"),
                                                            "Click to choose it"));
    }

    // Every button of the editor shows the pointing hand.
    for (auto* button : std::initializer_list<juce::Component*> {
             &logoButton, &saveAsButton, &addFrameButton, &removeFrameButton, &wavetableMenuButton,
             &phaseInvertButton, &viewButtons[0], &viewButtons[1], &viewButtons[2], &viewButtons[3],
             &sourceButtons[0], &sourceButtons[1], &sourceButtons[2], &sourceButtons[3] })
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);

    slotViewport.setViewedComponent (&slotSelector, false);
    slotViewport.setScrollBarsShown (false, true);
    slotViewport.setScrollBarThickness (11);
    slotViewport.getHorizontalScrollBar().setAutoHide (false);

    ampEnvelopePanel.title.setText ("A M P", juce::dontSendNotification);
    filterEnvelopePanel.title.setText ("F I L T E R", juce::dontSendNotification);
}

void VelmoraAudioProcessorEditor::wireCallbacks()
{
    logoButton.onClick = [this] { aboutOverlay.setVisible (true); };

    for (int i = 0; i < (int) aboutOverlay.window.zoomButtons.size(); ++i)
        aboutOverlay.window.zoomButtons[(size_t) i].onClick = [this, i] { setZoom (i); };

    for (int i = 0; i < numViews; ++i)
    {
        viewButtons[(size_t) i].onClick = [this, i] { showView (i); };
        sourceButtons[(size_t) i].onClick = [this, i] { selectSource (i); };
    }

    frameSlider.onValueChange = [this] { slotSelector.selectFromFrameSlider(); };
    addFrameButton.onClick = [this] { slotSelector.appendSlot(); };
    removeFrameButton.onClick = [this] { slotSelector.removeSlot (processor.getBank().getNumFrames() - 1); };
    wavetableMenuButton.onClick = [this] { showWavetableMenu(); };
    valueTableZoomSlider.onValueChange = [this] { applyValueTableZoom(); };

    // The filter type arrows step FILTER_TYPE and wrap at both ends; the box follows through
    // its attachment.
    filterPanel.previousTypeButton.onClick = [this]
    {
        const int count = (int) filterTypeNames.size();
        const int v = (int) processor.parameterValue (Param::filterType);
        setPlainValue (processor.parameter (Param::filterType), (float) ((v != 0 ? v : count) - 1));
    };
    filterPanel.nextTypeButton.onClick = [this]
    {
        const int count = (int) filterTypeNames.size();
        const int v = (int) processor.parameterValue (Param::filterType);
        setPlainValue (processor.parameter (Param::filterType), (float) (v + 1 == count ? 0 : v + 1));
    };

    slotSelector.makeMenuLookAndFeel = [] { return std::make_unique<LAF_Popupmenu>(); };
    slotSelector.setScanPositionSource ([&p = processor] { return p.getScanDisplayPosition(); });

    const UndoCommands undoCommands { [this] { return processor.canUndo(); }, [this] { return processor.canRedo(); },
                                      [this] { undo(); }, [this] { redo(); } };
    for (auto* panel : designerPanels)
        panel->setUndoCommands (undoCommands);
    slotSelector.undoCommands = undoCommands;

    // "Send to wavetable" rewrote the current bank frame: the wave editor and its icon follow.
    for (auto* panel : designerPanels)
        panel->onSentToWavetable = [this]
        {
            waveTablePanel.analyseCurrentFrame();
            waveTablePanel.showCurrentFrame();
        };
}

void VelmoraAudioProcessorEditor::configureKeyboard()
{
    const auto accentColour = juce::Colour (palette::accent);
    const auto scale = [] (juce::uint8 c) { return (juce::uint8) ((float) c * 0.27027026f); };

    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour (palette::midGrey));
    keyboard.setColour (juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour (0xff000000));
    keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId,
                        juce::Colour (scale (accentColour.getRed()), scale (accentColour.getGreen()),
                                      scale (accentColour.getBlue()), accentColour.getAlpha()));
    keyboard.setColour (juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, accentColour);
    keyboard.setColour (juce::MidiKeyboardComponent::keyDownOverlayColourId, accentColour);
    keyboard.setColour (juce::MidiKeyboardComponent::textLabelColourId, accentColour);
    keyboard.setColour (juce::MidiKeyboardComponent::shadowColourId, juce::Colours::transparentBlack);
    keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonBackgroundColourId, juce::Colour (0xff212121));
    keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonArrowColourId, accentColour);
    keyboard.setKeyWidth (20.0f);
    keyboard.setScrollButtonWidth (15);
    keyboard.setMouseClickGrabsKeyboardFocus (false);

    // The computer keyboard plays in the standalone app; in a host, its keys are the host's.
    computerKeyboard.setEnabled (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone);
    computerKeyboard.onOctaveChanged = [this] { updateKeyboardTooltip(); };
    updateKeyboardTooltip();
}

void VelmoraAudioProcessorEditor::createAttachments()
{
    using SliderAttachment = juce::SliderParameterAttachment;
    using ComboBoxAttachment = juce::ComboBoxParameterAttachment;
    using ButtonAttachment = juce::ButtonParameterAttachment;

    const auto attachEnvelope = [this] (AdsrComponent& panel, const EnvelopeParams& envelope)
    {
        attach<SliderAttachment> (envelope.attack, panel.attackKnob.knob);
        attach<SliderAttachment> (envelope.decay, panel.decayKnob.knob);
        attach<SliderAttachment> (envelope.sustain, panel.sustainKnob.knob);
        attach<SliderAttachment> (envelope.release, panel.releaseKnob.knob);
        attach<SliderAttachment> (envelope.attackCurve, panel.attackCurve);
        attach<SliderAttachment> (envelope.decayCurve, panel.decayCurve);
        attach<SliderAttachment> (envelope.releaseCurve, panel.releaseCurve);
        // The previews follow the amounts the attachments just set.
        panel.attackCurve.updatePreview();
        panel.decayCurve.updatePreview();
        panel.releaseCurve.updatePreview();
    };

    attachEnvelope (ampEnvelopePanel, ampEnvelopeParams);
    attachEnvelope (filterEnvelopePanel, filterEnvelopeParams);

    attach<ComboBoxAttachment> (Param::filterType, filterPanel.typeBox);
    attach<ButtonAttachment> (Param::filterPower, filterPanel.bypassButton);
    attach<SliderAttachment> (Param::filterFreq, filterPanel.cutoffKnob.knob);
    attach<SliderAttachment> (Param::filterRes, filterPanel.resonanceKnob.knob);
    attach<SliderAttachment> (Param::filterEnvAmt, filterPanel.amountKnob.knob);

    attach<SliderAttachment> (Param::arcPhaseHz, arcPhasePanel.getRateKnob());
    attach<SliderAttachment> (Param::chirpPhaseHz, chirpPhasePanel.getRateKnob());
    attach<SliderAttachment> (Param::sineStartHz, sinePanel.getRateKnob());

    attach<SliderAttachment> (Param::vtResize, valueTableZoomSlider);
    attach<SliderAttachment> (Param::semi, transposeSlider);
    attach<SliderAttachment> (Param::bendRange, bendRangeSlider);
    attach<ButtonAttachment> (Param::phaseInvert, phaseInvertButton);
    attach<SliderAttachment> (Param::masterVolume, masterVolumeSlider);

    attach<ButtonAttachment> (Param::wtScan, scanButton);
    attach<SliderAttachment> (Param::wtPosition, positionSlider);
    attach<SliderAttachment> (Param::wtEnvAmt, positionEnvSlider);
    attach<SliderAttachment> (Param::voices, voicesSlider);
    attach<SliderAttachment> (Param::unison, unisonSlider);
    attach<SliderAttachment> (Param::unisonDetune, detuneSlider);
    attach<SliderAttachment> (Param::unisonWidth, widthSlider);
    attach<SliderAttachment> (Param::velocity, velocitySlider);

    // The attachments show the parameters' own texts; the fractions read better as percentages.
    // Voices, unison and detune (in cents) keep their plain numbers.
    positionSlider.textFromValueFunction = percentText;
    positionEnvSlider.textFromValueFunction = percentText;
    widthSlider.textFromValueFunction = wholePercentText;
    velocitySlider.textFromValueFunction = wholePercentText;
    for (auto* slider : { &positionSlider, &positionEnvSlider, &widthSlider, &velocitySlider })
    {
        // Typed values read as percentages too.
        slider->valueFromTextFunction = percentFromText;
        slider->updateText();
    }

    // Double-click (or alt-click) returns transpose and bend range to 0, their default.
    transposeSlider.setDoubleClickReturnValue (true, 0.0);
    bendRangeSlider.setDoubleClickReturnValue (true, 0.0);
}

//==================================================================================================
void VelmoraAudioProcessorEditor::applyLookAndFeels (bool shouldAttach)
{
    const auto assign = [shouldAttach] (juce::Component& c, juce::LookAndFeel& laf)
    {
        c.setLookAndFeel (shouldAttach ? &laf : nullptr);
        c.sendLookAndFeelChange();
    };

    assign (presetBox, comboBoxLookAndFeel);
    for (auto& button : viewButtons)
        assign (button, viewButtonLookAndFeel);
    assign (addFrameButton, frameButtonLookAndFeel);
    assign (removeFrameButton, frameButtonLookAndFeel);
    assign (scanButton, switchButtonLookAndFeel);
    assign (tooltipWindow, tooltipLookAndFeel);
    assign (slotViewport.getHorizontalScrollBar(), viewportLookAndFeel);
    assign (masterVolumeSlider, masterVolumeLookAndFeel);
}

void VelmoraAudioProcessorEditor::showView (int index)
{
    for (auto* panel : panels)
        panel->setVisible (false);
    setPlainValue (processor.parameter (Param::oscView), (float) index);
    panels[(size_t) index]->setVisible (true);
}

void VelmoraAudioProcessorEditor::selectSource (int index)
{
    setPlainValue (processor.parameter (Param::oscSelect), (float) index);
    processor.updateCurrentWave();
}

void VelmoraAudioProcessorEditor::refreshViewFromParameter()
{
    const int view = (int) processor.parameterValue (Param::oscView);
    if (! juce::isPositiveAndBelow (view, numViews))
        return;

    viewButtons[(size_t) view].setToggleState (true, juce::dontSendNotification);
    for (auto* panel : panels)
        panel->setVisible (false);
    panels[(size_t) view]->setVisible (true);
}

void VelmoraAudioProcessorEditor::refreshSourceFromParameter()
{
    const int source = (int) processor.parameterValue (Param::oscSelect);
    if (juce::isPositiveAndBelow (source, numViews))
        sourceButtons[(size_t) source].setToggleState (true, juce::dontSendNotification);
}

void VelmoraAudioProcessorEditor::refreshAll()
{
    for (auto* panel : designerPanels)
        panel->refreshCurves();
    slotSelector.rebuildIcons();
    refreshSourceFromParameter();
    refreshViewFromParameter();
}

void VelmoraAudioProcessorEditor::refreshAfterRestore()
{
    // The restored state carries the designers' preset names: their boxes show them.
    for (auto* panel : designerPanels)
        panel->getPresetBar().refreshPresetBox();
    refreshAll();
}

void VelmoraAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refreshAfterRestore();
}

//==================================================================================================
bool VelmoraAudioProcessorEditor::canChangeHistory()
{
    return ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
}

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
    const bool isUndo = key == juce::KeyPress ('z', command, 0);
    const bool isRedo = key == juce::KeyPress ('z', command | juce::ModifierKeys::shiftModifier, 0) || key == juce::KeyPress ('y', command, 0);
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
    return true;
}

bool VelmoraAudioProcessorEditor::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return keyPressed (key);
}

bool VelmoraAudioProcessorEditor::keyStateChanged (bool)
{
    computerKeyboard.keyStateChanged();
    return false; // others may follow the keys too
}

bool VelmoraAudioProcessorEditor::keyStateChanged (bool isKeyDown, juce::Component*)
{
    return keyStateChanged (isKeyDown);
}

void VelmoraAudioProcessorEditor::globalFocusChanged (juce::Component* focused)
{
    // Within the window (a text field of a dialog included) the keys still come here when let go.
    const auto* window = keyWindow.getComponent();
    const bool inWindow = focused != nullptr && window != nullptr && (focused == window || window->isParentOf (focused));
    if (! inWindow)
        computerKeyboard.releaseAll();
}

void VelmoraAudioProcessorEditor::updateKeyboardTooltip()
{
    juce::String tip = "Click the keys to play";
    if (computerKeyboard.isEnabled())
    {
        constexpr int octaveForMiddleC = 3; // as the keys are labelled
        tip << "; or the computer keyboard: A S D F G H J K L ; are the white keys from "
            << juce::MidiMessage::getMidiNoteName (computerKeyboard.getBaseNote(), true, true, octaveForMiddleC)
            << ", W E T Y U O P the black keys, Z and X move the octave down and up";
    }
    keyboard.setTooltip (tip);
}

void VelmoraAudioProcessorEditor::parentHierarchyChanged()
{
    auto* window = getTopLevelComponent();
    if (window == this || window == keyWindow.getComponent())
        return;
    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (this);
    keyWindow = window;
    window->addKeyListener (this);
}

void VelmoraAudioProcessorEditor::applyValueTableZoom()
{
    const int zoom = (int) valueTableZoomSlider.getValue();
    for (auto* panel : designerPanels)
        panel->getTableView().setZoom (zoom);
    waveTablePanel.getTableView().setZoom (zoom);
}

void VelmoraAudioProcessorEditor::setZoom (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) zoomEntries.size()))
        return;

    wrapper.setZoomRatio ((double) zoomEntries[(size_t) index].ratio);
}

void VelmoraAudioProcessorEditor::showWavetableMenu()
{
    auto menu = WaveformSelector::fillWavetableMenu();
    menu.setLookAndFeel (&popupMenuLookAndFeel);

    juce::Component::SafePointer<VelmoraAudioProcessorEditor> safeThis (this);
    menu.showMenuAsync (menuOptionsAtPointer (wavetableMenuButton).withMinimumWidth (contextMenuMinimumWidth),
                        [safeThis] (int result)
                        {
                            if (safeThis != nullptr)
                                safeThis->slotSelector.handleWavetableMenuResult (result);
                        });
}

//==================================================================================================
void VelmoraAudioProcessorEditor::resized()
{
    placeCentred (logoButton, 160, 40, 110, 25);

    placeCentred (presetBox, 350, 30, 537, 25);
    const auto box = presetBox.getBounds();
    previousPresetButton.setBounds (box.getRight() - 30, box.getY(), 30, 15);
    nextPresetButton.setBounds (box.getRight() - 30, box.getY() + 15, 30, 15);
    placeCentred (saveAsButton, 18, 18, box.getX() + 16, 25);

    for (int i = 0; i < numViews; ++i)
    {
        auto& view = viewButtons[(size_t) i];
        placeCentred (view, 200, 30, 153 + 256 * i, tabCentreY);
        placeCentred (sourceButtons[(size_t) i], 16, 16, view.getX() + 20, tabCentreY);
    }

    placeCentred (valueTableZoomSlider, 50, 20, 1049 - 25, 100 + 25);

    for (auto* panel : panels)
        panel->setBounds (designerArea);

    removeFrameButton.setBounds (25, frameStripCentreY - 12, 24, 24);
    frameSlider.setBounds (removeFrameButton.getRight() + 2, frameStripCentreY - 12, 100, 24);
    addFrameButton.setBounds (frameSlider.getRight() + 2, frameStripCentreY - 12, 24, 24);
    wavetableMenuButton.setBounds (addFrameButton.getRight() + 2, frameStripCentreY - 12, 24, 24);

    scanButton.setBounds (wavetableMenuButton.getRight() + scanGroupGap, frameStripCentreY - frameStripControlHeight / 2, scanButtonWidth,
                          frameStripControlHeight);
    const int positionRight = placeLabelledBox (positionLabel, positionLabelWidth, positionSlider,
                                                scanButton.getRight() + frameStripPairGap, 0, frameStripCentreY);
    placeLabelledBox (positionEnvLabel, positionEnvLabelWidth, positionEnvSlider, positionRight + frameStripPairGap, 0, frameStripCentreY);

    slotSelector.setTopLeftPosition (0, 0);
    slotSelector.setSize (slotSelector.getWidth(), 66);
    slotViewport.setBounds (25, 870, 1024, 77);

    ampEnvelopePanel.setBounds (0, 968, editorWidth, 70);
    filterEnvelopePanel.setBounds (0, 1043, editorWidth, 70);
    filterPanel.setBounds (519, 1043, 530, 70);

    transposeLabel.setBounds (25, bottomStripCentreY - 9, 80, 18);
    transposeSlider.setBounds (transposeLabel.getRight(), bottomStripCentreY - 9, 50, 18);
    placeCentred (bendLabel, 32, 18, transposeSlider.getRight() + 50, bottomStripCentreY);
    bendRangeSlider.setBounds (bendLabel.getRight(), bottomStripCentreY - 9, 50, 18);

    // Each label is its text's width at the smaller font, plus a pixel.
    struct VoiceSetting
    {
        juce::Label& label;
        int labelWidth;
        ValueSlider& box;
    };
    const VoiceSetting voiceSettings[] {
        { voicesLabel, 37, voicesSlider }, { unisonLabel, 40, unisonSlider },     { detuneLabel, 42, detuneSlider },
        { widthLabel, 34, widthSlider },   { velocityLabel, 45, velocitySlider },
    };
    int voiceX = bendRangeSlider.getRight();
    for (const auto& setting : voiceSettings)
        voiceX = placeLabelledBox (setting.label, setting.labelWidth, setting.box, voiceX + voicePairGap, voiceLabelToBoxGap,
                                   bottomStripCentreY);

    placeCentred (levelMeter, 136, 6, 1049 - 68, bottomStripCentreY);
    levelMeter.setTopLeftPosition (levelMeter.getX(), levelMeter.getY() + 4);
    placeCentred (masterVolumeSlider, 150, 14, 1049 - 68, bottomStripCentreY);
    // Right of the meter and of the volume slider's end, on the meter's centre line.
    clipLight.setBounds (masterVolumeSlider.getRight() + clipLightGap, levelMeter.getBounds().getCentreY() - clipLightSize / 2,
                         clipLightSize, clipLightSize);
    placeCentred (phaseInvertButton, 25, 25, levelMeter.getX() - 70, bottomStripCentreY);
    placeCentred (phaseInvertLabel, 100, 18, phaseInvertButton.getX() - 50, bottomStripCentreY);

    const int keyboardHeight = juce::jmin (getHeight(), 50);
    keyboard.setBounds (0, getHeight() - keyboardHeight, getWidth(), keyboardHeight);

    aboutOverlay.setBounds (getLocalBounds());
}

juce::Array<juce::Rectangle<int>> VelmoraAudioProcessorEditor::backdropAreas() const
{
    // The Arc Phase view's value-table view and curve editor, drawn whichever view is shown.
    const auto origin = designerArea.getPosition();
    return { slotViewport.getBounds(), DesignerCompo::tableArea + origin, DesignerCompo::curveArea + origin };
}

void VelmoraAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto areas = backdropAreas();
    {
        // What the opaque backdrops cover is left out (all but their outer pixel, so that at any
        // zoom every pixel the backdrops only partly cover is drawn as before): a drag over the
        // curve repaints only covered parts, and the gradients are the dearest fills here.
        const juce::Graphics::ScopedSaveState state (g);
        for (const auto& area : areas)
            g.excludeClipRegion (area.expanded (backdropMargin - 2));

        fillBand (g, palette::controlGrey, getLocalBounds());
        fillBand (g, palette::panelBackground, headerArea);
        fillBand (g, palette::panelBackground, designerArea);
        fillBand (g, palette::panelBackground, envelopeArea);
        fillBand (g, palette::darkBackground, bottomStripArea);

        g.setColour (juce::Colour (palette::separator));
        for (const float y : { 50.5f, 100.5f, 820.5f, 960.5f })
            g.drawLine (0.0f, y, (float) getWidth(), y, 1.5f);
        g.setColour (juce::Colour (palette::midGrey));
        g.drawLine (0.0f, 1121.5f, (float) getWidth(), 1121.5f, 0.5f);

        g.setColour (juce::Colour (0x1affffff));
        for (const auto& area : areas)
            drawOutline (g, area.withTrimmedLeft (-4).withTrimmedRight (-4).withTrimmedTop (-2).withTrimmedBottom (-4), 1);
    }

    g.setColour (juce::Colour (palette::darkBackground));
    for (const auto& area : areas)
        g.fillRect (area.expanded (backdropMargin));

    g.setColour (juce::Colour (palette::separator));
    drawOutline (g, getLocalBounds().expanded (2), 4);
}
} // namespace velmora
