#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <memory>
#include <vector>

#include "editor/GlobalInfo.h"
#include "editor/ModulationTargets.h"
#include "editor/ParameterBindings.h"
#include "parameters/ParameterTable.h"
#include "ui/Button_ComboBoxChange.h"
#include "ui/ClipLight.h"
#include "ui/ComputerKeyboard.h"
#include "ui/EditorCanvas.h"
#include "ui/EditorLayout.h"
#include "ui/LAF_Button_A.h"
#include "ui/LAF_Button_B.h"
#include "ui/LAF_Button_Switch.h"
#include "ui/LAF_ComboBox.h"
#include "ui/LAF_Popupmenu.h"
#include "ui/LAF_Slider_MasterVol.h"
#include "ui/LAF_Tooltip.h"
#include "ui/LAF_ViewPort.h"
#include "ui/MenuTextButton.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/PopupParent.h"
#include "ui/ValueSlider.h"
#include "ui/VolumelMeter.h"
#include "views/bank/WaveformSelector.h"
#include "views/bank/WaveTableCompo.h"
#include "views/design/ArcPhaseCompo.h"
#include "views/design/ChirpPhaseCompo.h"
#include "views/design/SineCompo.h"
#include "views/effects/EffectsCompo.h"
#include "views/modulation/ModulationCompo.h"
#include "views/shared/ParameterBoxRow.h"
#include "views/shared/PresetBar.h"
#include "views/voice/AdsrComponent.h"
#include "views/voice/FilterComponent.h"

namespace velmora
{
class VelmoraAudioProcessor;
class VelmoraEditorWrapper;

/** Every control of the instrument on one fixed 1074 x 1215 logical canvas, stacked in bands:
    header (logo, main preset bar), view and source buttons, the oscillator views, the frame strip
    (frame controls, then the bank scan controls), the slot strip, the envelope and filter panels,
    the bottom strip (transpose, bend range, the voice settings, phase invert, volume) and the
    keyboard. The wrapper
    scales it to the zoom ratio, so all layout here is in logical pixels. The processor owns the
    data; children hold references to it, so closing and reopening loses nothing. As the
    PopupParent, it holds the file dialogs its views open, and their menus and message boxes take
    its scale.

    Undo and redo: Ctrl+Z takes back the last edit of the curves or the bank, Ctrl+Shift+Z and
    Ctrl+Y make it again, wherever the keyboard focus is in the window holding the editor (the
    curve editors' and the slot icons' menus have the same entries); the processor keeps the
    history. */
class VelmoraAudioProcessorEditor : public juce::Component,
                                    public PopupParent,
                                    private juce::ChangeListener,
                                    private juce::KeyListener,
                                    private juce::FocusChangeListener,
                                    private juce::Timer
{
public:
    VelmoraAudioProcessorEditor (VelmoraEditorWrapper& wrapper, VelmoraAudioProcessor& processor);
    ~VelmoraAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Zoom list index 0..9 (50 % … 200 %): resizes the wrapper, which rescales this editor. */
    void setZoom (int index);

    /** Gives (true) or takes back (false) the editor's look-and-feels from the controls using them. */
    void applyLookAndFeels (bool attach);

    /** Shows the view OSC_VIEW names and marks its button (unless the Modulation view shows). */
    void refreshViewFromParameter();
    /** Shows the Modulation view in the place of the oscillator views (an editor setting: OSC_VIEW
        keeps the oscillator view to return to), or hides it again and shows that view. */
    void showModulationView (bool shouldShow);
    bool isModulationViewShown() const noexcept { return modulationPanel.isVisible(); }
    /** The same for the Effects view. */
    void showEffectsView (bool shouldShow);
    bool isEffectsViewShown() const noexcept { return effectsPanel.isVisible(); }
    /** Marks the source button OSC_SELECT names. */
    void refreshSourceFromParameter();
    /** Recalculates the designers, rebuilds the slot strip and follows OSC_SELECT and OSC_VIEW;
        run at start-up and after a main preset was loaded. */
    void refreshAll();
    /** refreshAll and the designers' preset boxes (which show the restored names): after a main
        preset was loaded or the host restored a state. */
    void refreshAfterRestore();
    /** Gives every view's value tables the zoom of the VT_RESIZE slider and lays them out again. */
    void applyValueTableZoom();

    /** Takes back the last step of the history (undo) or makes it again (redo), then shows the
        restored curves, waveforms and bank in every view. */
    void undo();
    void redo();

    /** Ctrl+Z: undo; Ctrl+Shift+Z or Ctrl+Y: redo (ignored while a mouse button is down, as a
        gesture is under way); then the computer keyboard's keys. True when the key was one of
        them. */
    bool keyPressed (const juce::KeyPress&) override;
    /** The computer keyboard's notes end as their keys are let go. */
    bool keyStateChanged (bool isKeyDown) override;
    void parentHierarchyChanged() override;

    static constexpr int numViews = 4;

    //==============================================================================================
    // Children, in declaration (construction) order. Public so the wrapper, tests and tools can
    // reach them; nothing outside the editor re-parents or deletes them.
    ValueSlider frameSlider { 100, 25 };

    LAF_ComboBox comboBoxLookAndFeel;
    LAF_Button_A viewButtonLookAndFeel;
    LAF_Button_B frameButtonLookAndFeel;
    LAF_Button_Switch switchButtonLookAndFeel;
    LAF_ViewPort viewportLookAndFeel;
    LAF_Slider_MasterVol masterVolumeLookAndFeel;
    LAF_Popupmenu popupMenuLookAndFeel;
    LAF_Tooltip tooltipLookAndFeel;

    GlobalInfo aboutOverlay;
    juce::DrawableButton logoButton { "logo", juce::DrawableButton::ImageOnButtonBackground };

    juce::ComboBox presetBox;
    Button_ComboBoxChange previousPresetButton { 1 };
    Button_ComboBoxChange nextPresetButton { 0 };
    juce::ShapeButton saveAsButton;
    /** Left of the preset box: which presets it lists, and "Revert to saved". */
    MenuTextButton presetFilterButton { "All" };

    std::array<juce::TextButton, numViews> viewButtons;
    /** In the header: shows the Modulation view (one of the view buttons' group). */
    juce::TextButton modulationButton { "Modulation" };
    /** Beside it: shows the Effects view. */
    juce::TextButton effectsButton { "Effects" };
    std::array<juce::ShapeButton, numViews> sourceButtons;

    ValueSlider valueTableZoomSlider { 40, 20 };

    /** The four views: the three designers and the wave editor. */
    ArcPhaseCompo arcPhasePanel;
    ChirpPhaseCompo chirpPhasePanel;
    SineCompo sinePanel;
    WaveTableCompo waveTablePanel;
    std::array<juce::Component*, numViews> panels;
    std::array<DesignerCompo*, 3> designerPanels;
    /** The LFOs, macros and the modulation matrix, shown in the views' place. */
    ModulationCompo modulationPanel;
    /** The drive, chorus, delay and reverb, shown in the views' place. */
    EffectsCompo effectsPanel;

    juce::TextButton addFrameButton { "+" };
    juce::TextButton removeFrameButton { "-" };
    juce::DrawableButton wavetableMenuButton { "Menu", juce::DrawableButton::ImageFitted };
    juce::Viewport slotViewport;
    WaveformSelector slotSelector;

    OnScreenKeyboard keyboard;
    /** Plays the keyboard state from the computer keyboard; on in the standalone app only (in a
        host, the host's keys are the host's). */
    ComputerKeyboard computerKeyboard;

    AdsrComponent ampEnvelopePanel;
    AdsrComponent filterEnvelopePanel;
    FilterComponent filterPanel;

    juce::Label transposeLabel;
    ValueSlider transposeSlider { 40, 20 };
    juce::Label bendLabel;
    ValueSlider bendRangeSlider { 40, 20 };
    juce::Label phaseInvertLabel;
    juce::ShapeButton phaseInvertButton;
    juce::Slider masterVolumeSlider;
    VolumelMeter levelMeter;
    /** Beside the meter: lit for a second after the output went above full scale. */
    ClipLight clipLight;

    /** Playing the bank as a wavetable, in the frame strip: the "WT_SCAN" switch, then the boxes of
        "WT_POSITION" and "WT_ENVAMT". */
    juce::TextButton scanButton { specOf (Param::wtScan).labelText() };
    ParameterBoxRow scanRow;

    /** The voice settings, in the bottom strip: "VOICES", "UNISON", "UNISON_DETUNE", "UNISON_WIDTH",
        "VELOCITY". */
    ParameterBoxRow voiceRow;

    /** The value box of a parameter shown in one of the rows above, and its label. */
    ValueSlider& parameterBox (Param p) noexcept { return scanRow.contains (p) ? scanRow.box (p) : voiceRow.box (p); }
    juce::Label& parameterLabel (Param p) noexcept { return scanRow.contains (p) ? scanRow.label (p) : voiceRow.label (p); }

    PresetBar mainPresetBar;

    /** The destination controls' swept spans and their "Modulate with" menus (after the controls). */
    ModulationTargets modulationTargets;

    static constexpr int tooltipDelayMs = 700;
    /** Shows the controls' tooltips inside the editor, so they scale with its zoom. */
    juce::TooltipWindow tooltipWindow { this, tooltipDelayMs };

    /** How many parameter attachments are bound: one per parameter whose row is not bound by its
        control itself. */
    int getNumAttachments() const noexcept { return bindings.size(); }
    const ParameterBindings& getBindings() const noexcept { return bindings; }

private:
    void styleChildren();
    void wireCallbacks();
    void configureKeyboard();
    /** The controls the editor shows parameters with, its panels' first, in the order they bind. */
    ParameterControls parameterControls();
    void showView (int index);
    void selectSource (int index);
    void showWavetableMenu();
    /** The processor's restore broadcaster: the host restored a state. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    /** Keys that reach the window holding the editor but no component in it (no focus, or focus
        outside the editor). */
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    bool keyStateChanged (bool isKeyDown, juce::Component*) override;
    /** The keyboard focus left the window: the computer keyboard's notes end (their keys' release
        would go elsewhere). */
    void globalFocusChanged (juce::Component* focusedComponent) override;
    /** The keyboard's tooltip, which names the computer keyboard's octave when it plays. */
    void updateKeyboardTooltip();
    /** Polls the loaded preset's marker and shows its info in the tooltips. */
    void timerCallback() override;
    /** The preset box's and the macro knobs' tooltips from the loaded preset's info. */
    void showPresetInfo();
    static constexpr int presetPollIntervalMs = 250;
    std::array<juce::String, numMacros> macroTooltips;
    juce::String presetBoxTooltip;

    /** Whether the history may change now (no gesture under way). */
    static bool canChangeHistory();
    /** The component (the window's top level) whose keys this editor listens to. */
    juce::Component::SafePointer<juce::Component> keyWindow;

    /** Shows one of the views in the oscillator views' place (the Modulation or the Effects view),
        or none of them (null) and the oscillator view OSC_VIEW names. */
    void showOverlayView (juce::Component* view);

    /** The areas that get a dark backdrop and a faint frame. */
    juce::Array<juce::Rectangle<int>> backdropAreas() const;

    VelmoraEditorWrapper& wrapper;
    VelmoraAudioProcessor& processor;

    ParameterBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessorEditor)
};
} // namespace velmora
