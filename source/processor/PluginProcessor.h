#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "bank/BankEdits.h"
#include "bank/FrameSpectrum.h"
#include "bank/WavetableBank.h"
#include "design/DesignerSet.h"
#include "design/LfoCurveSet.h"
#include "effects/EffectsChain.h"
#include "engine/EngineConstants.h"
#include "engine/EnsembleSynthesiser.h"
#include "engine/ModulationContext.h"
#include "engine/OutputMeter.h"
#include "engine/WaveFrame.h"
#include "engine/WaveOscillator.h"
#include "parameters/ParameterTable.h"
#include "processor/EngineParameters.h"
#include "processor/ParameterHistory.h"
#include "state/LoadedPreset.h"
#include "state/PresetInfo.h"
#include "state/PresetKind.h"
#include "state/PresetResult.h"
#include "state/PresetStore.h"
#include "state/ProductIdentity.h"
#include "state/StateCodec.h"

namespace velmora
{
class SynthVoice;

/** The instrument. Composes the parts and keeps everything the editor shows, so closing and
    reopening the editor loses nothing: the parameter tree, the synthesiser and its voices, the
    three designers (curves, spectra, output frames), the wavetable bank, the wave editor's
    spectrum, the preset files and names, the keyboard state, the output meter and the editor's
    zoom ratio.

    Threading: the audio thread runs processBlock; everything else runs on the message thread,
    except that a host may save and restore the state from a thread of its own (plug-in wrappers
    often keep their message thread apart from the host's). Every write to data that voices read
    (the designers' output frames, the bank's frames, frame list and index, and the played-frame
    pointer) happens under getCallbackLock(), which the parts take themselves. Saving, restoring,
    presets, designer recalculation and bank operations are serialised by a lock of their own (taken
    before the callback lock), so a host thread saving the state sees the bank between edits; the
    editor's curve drawing is message-thread work that does not take it. */
class VelmoraAudioProcessor : public juce::AudioProcessor,
                              private juce::Timer,
                              private juce::AsyncUpdater
{
    /** Keeps the message thread between messages from the start of the destructor until every
        member is gone (declared first, so it is destroyed last; see the destructor). */
    std::unique_ptr<juce::MessageManagerLock> messageThreadHeldForDestruction;

public:
    VelmoraAudioProcessor();
    ~VelmoraAudioProcessor() override;

    //==============================================================================================
    const juce::String getName() const override { return productName; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    /** How long the effects that are on ring on after the voices stop (their tails one after the
        other: the delay's echoes go on through the reverb), at the tempo of the last block. */
    double getTailLengthSeconds() const override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    /** Set by the plug-in target to build the real editor; without it the generic one is shown. */
    static std::function<juce::AudioProcessorEditor* (VelmoraAudioProcessor&)> editorFactory;

    /** The plug-in state: JSON text and one 0 byte. A restore re-chooses the played frame. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================================
    // The parameters of the table (parameters/ParameterTable.h), in host order.

    /** A parameter, for a control to attach to or a host-like caller to set. */
    juce::RangedAudioParameter& parameter (Param p) const noexcept { return *hostParameters[(size_t) p]; }
    /** A parameter's raw (denormalised) value. Any thread. */
    float parameterValue (Param p) const noexcept { return parameters.read (p); }
    /** Sets a parameter from a raw value (snapped to its range), notifying the host; an unchanged
        value is left alone. Message thread, as a control would. */
    void setParameterValue (Param p, float rawValue);

    //==============================================================================================
    // The parts. Message thread only.
    WavetableBank& getBank() noexcept { return bank; }
    const WavetableBank& getBank() const noexcept { return bank; }
    DesignerSet& getDesigners() noexcept { return designers; }
    const DesignerSet& getDesigners() const noexcept { return designers; }
    /** The LFOs' drawn shapes. After the curve editor changed one (its values are published),
        call lfoCurveChanged so that the voices play it. */
    LfoCurveSet& getLfoCurves() noexcept { return lfoCurves; }
    const LfoCurveSet& getLfoCurves() const noexcept { return lfoCurves; }
    FrameSpectrum& getWaveEditorSpectrum() noexcept { return waveEditorSpectrum; }
    PresetStore& getPresetStore() noexcept { return presetStore; }
    const PresetStore& getPresetStore() const noexcept { return presetStore; }
    juce::MidiKeyboardState& getKeyboardState() noexcept { return keyboardState; }
    /** Voice i (0 .. maxRenderedVoices - 1; the first "VOICES" of them take notes), for inspection. */
    const SynthVoice& getVoice (int index) const noexcept { return *voices[(size_t) index]; }
    /** The lane kernels the voices render with (one of LaneKernels' sets). The widest set this
        processor runs is chosen at construction; change it only while the processor is not playing. */
    void setLaneKernels (const LaneKernels& kernels) noexcept { synth.setKernels (kernels); }

    //==============================================================================================
    /** Re-chooses the frame the voices play from "OSC_SELECT": 0..2 a designer's output, 3 the
        bank's current frame; any other value keeps the choice. With 3 the voices may also scan
        the bank's frames ("WT_SCAN"), otherwise there is nothing to scan. The audio thread calls
        it itself at the start of a block in which the parameter names another source than it
        last followed (automation, a host with no editor); call it after anything else that
        changes what the source plays (the bank's current frame). Takes the callback lock. */
    void updateCurrentWave();
    /** The frame the voices play. */
    const WaveFrame* getCurrentWave() const noexcept { return currentWave; }

    /** Recomputes designer `source` (0..2) from its published curve values and its rate
        parameter; its output frame follows under the callback lock.

        A designer also follows its rate parameter by itself: a message-thread timer recomputes it
        whenever the parameter holds another value than the one it was last computed with (host
        automation, or a host that never opens the editor). Nothing of this runs on the audio
        thread. A restored state keeps the frames it brought until the rates change again. */
    void recalculateDesigner (int source);
    /** Republishes every curve from its points and recalculates every designer, as a fresh
        instance does so that it sounds before an editor has opened. */
    void initialiseDesigners();
    /** Hands LFO lfo's published curve values to the voices (a copy, under the callback lock). */
    void lfoCurveChanged (int lfo);

    //==============================================================================================
    // Presets (kinds 0 main, 1 Arc Phase, 2 Chirp Phase, 3 Sine).
    /** Loads entry itemIndex of the kind's fresh list. A main preset is restored like a host
        state (silently, as far as it decodes); a designer preset sets its name, its curves and
        rate, and recalculates its designer. The caller refreshes the views afterwards. */
    PresetResult loadPreset (int kind, int itemIndex);
    /** Saves the kind's preset into file (chosen by the caller's dialog) through a temporary file,
        after taking the file's preset name as the kind's current name. */
    PresetResult savePreset (int kind, const juce::File& file);
    /** Loads built-in main preset `index` (the factory library's order), restored like one of the
        user's: the same restore, a new undo history, the preset's name as the main preset name.
        Unreadable when the index is out of range. The caller refreshes the views afterwards. */
    PresetResult loadFactoryPreset (int index);

    /** The main preset the instrument holds: the one last loaded or saved, or after a restore the
        one the restored "main_presetname" names. A restored state whose info carries a category
        names the factory preset of that category and name when there is one; otherwise it names
        the user's preset of that name when the user's list has it; otherwise none. Message thread. */
    LoadedPreset getLoadedMainPreset();
    /** Whether any compared parameter, designer or LFO curve point, bank frame or the bank's index
        differs from what the loaded main preset holds (false when none is loaded; true when the
        preset a restored state names cannot be decoded). Cheap enough to poll a few times a second:
        no JSON and no allocation, except that the first call after a restore decodes the named
        preset once. Message thread. */
    bool isMainPresetModified();
    /** Loads the loaded main preset again from where it came from (its file, or the factory
        library). Unreadable when none is loaded or its file is gone. */
    PresetResult revertMainPreset();
    /** The loaded main preset's info (category, description, controllers, macros), as the last
        restore brought it; empty for a state without one. Message thread. */
    PresetInfo getPresetInfo() const;

    /** Renders numFrames (2..128) frames of designer `source` (0..2) with its rate knob moving from
        its current value to endRate, puts them into the bank (replacing every frame, slot 0 then
        current; or appended after the last frame, as many as there is room for) and has the voices
        scan the bank ("WT_SCAN" on, "OSC_SELECT" the bank; "WT_POSITION" stays): one undo step
        that takes back the bank, its index and both parameters. Returns how many frames went into
        the bank (0: none, nothing changed). Message thread. */
    int sweepToBank (int source, float endRate, int numFrames, bool append);

    /** The compact designer block of kind 1..3, with its 0 byte. */
    void getDesignerState (juce::MemoryBlock& destData, int kind) const;
    /** Reads one curve (code 1, 2, 4 or 5) of a designer block, republishes it and recalculates
        its designer. False when it cannot be decoded. */
    bool setDesignerState (const void* data, int sizeInBytes, int code);

    /** Developer setting: when not empty, every saved state is also written to this file. */
    void setStateDebugCopyPath (const juce::String& path) { stateCodec.debugCopyPath = path; }

    //==============================================================================================
    /** The output meter (its reading: any thread). */
    const OutputMeter& getOutputMeter() const noexcept { return meter; }

    /** While the voices scan the bank ("WT_SCAN" on and the bank the source), the position (0..1)
        the most recently started sounding voice plays, as of the last block; -1 otherwise. Any
        thread (the audio thread publishes it). */
    float getScanDisplayPosition() const noexcept { return scanDisplayPosition.load (std::memory_order_relaxed); }

    /** While a route is live and a note sounds: where in its cycle (0 .. 1) LFO lfo of the most
        recently started note was, as of the last block; -1 otherwise. Any thread. */
    float getLfoDisplayPhase (int lfo) const noexcept;
    /** A modulation source's value as of the last block: the most recently started note's while a
        route is live and a note sounds; else the mod wheel, channel pressure and the macros as
        the instrument holds them, and NaN for the sources that belong to a note. Any thread. */
    float getLiveSourceValue (ModSource source) const noexcept;

    /** Sends a change message (asynchronously, on the message thread) after every restore of the
        state, from whichever thread the host restored it: an open editor shows the restored
        models then. */
    juce::ChangeBroadcaster& getRestoreBroadcaster() noexcept { return stateRestored; }
    /** Restores from another thread that went on without the message thread because it did not
        answer within restoreWaitMs (any thread). */
    int getRestoresWithoutMessageThread() const noexcept { return restoresWithoutMessageThread.load(); }

    //==============================================================================================
    // Undo and redo. The history lives here, so closing and reopening the editor keeps it; it is
    // not part of the state. Restoring a state or loading a preset starts a new one. Message
    // thread only (nothing of it runs on the audio thread).

    /** Keeps at least this many steps, whatever they hold. */
    static constexpr int minimumUndoSteps = 100;
    /** Beyond minimumUndoSteps, older steps go once the history holds more than this many
        kilobytes (a bank frame is 8). */
    static constexpr int undoHistoryKilobytes = 64 * 1024;

    /** The bank's edits, each recorded as one undo step. */
    BankEdits& getBankEdits() noexcept { return bankEdits; }
    // Parameter edits made in the editor (a drag, a wheel run, a click, a typed value: each a
    // gesture of the parameter) are recorded by the ParameterHistory as they end, one step each,
    // but for the view's own settings; host automation and restores are not.
    /** Records one edit of curve curveIndex (0, or 0..1) of designer `source` (0..2), which now
        holds its points after the edit: undoing it puts `before` back, republishes the curve and
        recomputes the designer. */
    void recordCurveEdit (int source, int curveIndex, std::vector<MsegPoint> before);
    /** The same for the drawn shape of LFO lfo (0 .. numLfos - 1). */
    void recordLfoCurveEdit (int lfo, std::vector<MsegPoint> before);
    /** Takes back the last step / makes the last step taken back again; false when there is none.
        The models change as the step says and the designers recompute; the caller refreshes the
        views. */
    bool undo();
    bool redo();
    bool canUndo() const { return undoManager.canUndo(); }
    bool canRedo() const { return undoManager.canRedo(); }
    /** For inspection: the history itself. */
    const juce::UndoManager& getUndoManager() const noexcept { return undoManager; }

    /** The editor's zoom ratio, kept here so that it survives closing the editor. */
    float getSizeRatio() const noexcept { return sizeRatio; }
    void setSizeRatio (float ratio) noexcept { sizeRatio = ratio; }
    /** The main preset box's filter (the browser's choice), kept with the zoom for the same
        reason; not part of the state. */
    int getPresetFilter() const noexcept { return presetFilter; }
    void setPresetFilter (int filter) noexcept { presetFilter = filter; }

private:
    void updateCurrentWaveUnlocked();
    /** Under LV2 only: notifies every parameter's listeners of its current value, changed or not,
        so that the wrapper reports them all to the host in its next run. Not on the audio thread. */
    void reportParametersToLv2Host();
    /** Republishes every curve from its points and takes the current rates as the ones the
        designers' frames belong to (after a restore that brought its own frames). */
    void adoptRestoredDesigners();
    /** Republishes every LFO curve from its points and hands it to the voices. */
    void adoptLfoCurves();
    void timerCallback() override;
    /** Starts a new undo history: at once on the message thread or while it is held
        (messageThreadHeld, or this thread holds it), otherwise on the message thread as soon as
        it runs (handleAsyncUpdate). */
    void startNewHistory (bool messageThreadHeld);
    void handleAsyncUpdate() override;
    /** After a step of the history set parameter p: the parts that follow it at once do so. */
    void followParameterSetByHistory (Param p);
    /** The loaded main preset is what the live parts hold now (after a load or a save). */
    void takeMainPresetSnapshot();
    /** After a restore: which preset the restored name names (cheap; any thread, under stateLock).
        Its snapshot is decoded later, on the message thread (resolveRestoredPreset). */
    void identifyRestoredPreset();
    void resolveRestoredPreset();

    /** How long a restore from another thread waits for the message thread before it goes on
        without it (MessageThreadLock). */
    static constexpr int restoreWaitMs = 10000;
    /** How often the designers look for a changed rate parameter. */
    static constexpr int rateFollowIntervalMs = 20;

    // Members, in construction order.
    /** Serialises saving and restoring the state and presets (which hosts may do from a thread of
        their own), the designers' recalculation (also run by the rate timer on the message thread)
        and every bank operation (the bank takes it itself). Taken before the callback lock, never
        while holding it; the audio thread never takes it. Declared before the parts that use it. */
    juce::CriticalSection stateLock;

    /** The parameters and their tree (which the state codec reads and writes). */
    juce::AudioProcessorValueTreeState tree;
    std::array<juce::RangedAudioParameter*, numParameters> hostParameters {};
    EngineParameters parameters;
    WavetableBank bank;
    DesignerSet designers;
    LfoCurveSet lfoCurves;
    FrameSpectrum waveEditorSpectrum;
    PresetStore presetStore;
    PresetInfo presetInfo;
    StateCodec stateCodec;

    /** The main preset loaded (under stateLock), the sound it held, and whether that sound still
        has to be decoded from the preset a restored state named. */
    LoadedPreset loadedMainPreset;
    std::optional<SoundSnapshot> mainPresetSnapshot;
    bool mainPresetSnapshotPending = false;

    /** The frame every voice plays; voices hold the address of this member. */
    const WaveFrame* currentWave = nullptr;
    /** The bank's frames while the bank is the source (else none): what scanning voices read;
        voices hold the address of this member. Changed with currentWave, under the callback lock. */
    ScanFrames scanFrames;
    /** The "OSC_SELECT" value currentWave was last chosen for (under the callback lock). */
    int followedSource = -1;

    /** The rate each designer's output frame was computed with (under stateLock). */
    std::array<float, DesignerSet::numDesigners> computedRates {};

    /** The undo history (after the parts its steps refer to, so it goes first) and the bank's
        recorded edits. */
    juce::UndoManager undoManager { undoHistoryKilobytes, minimumUndoSteps };
    BankEdits bankEdits { bank, undoManager };
    /** Created once the parameters' addresses are known (the constructor's body). */
    std::unique_ptr<ParameterHistory> parameterHistory;

    OutputMeter meter;
    std::atomic<float> scanDisplayPosition { -1.0f };
    std::array<std::atomic<float>, numLfos> lfoDisplayPhases {};
    std::array<std::atomic<float>, numModSources> liveSourceValues {};
    juce::ChangeBroadcaster stateRestored;
    std::atomic<int> restoresWithoutMessageThread { 0 };
    juce::MidiKeyboardState keyboardState;
    float sizeRatio = 1.0f;
    int presetFilter = 0;
    /** What the voices' modulation shares (routes, controllers, tempo, Free LFOs). */
    ModulationContext modulation { parameters.getVoiceParameters() };
    EnsembleSynthesiser synth;
    /** What the voices' sum runs through before the meter. */
    EffectsChain effects { parameters.getVoiceParameters() };
    /** A mono output's second channel for the stereo effects (sized in prepareToPlay). */
    std::vector<float> monoEffectsScratch;
    /** The tempo of the last block, for the tail's length (any thread). */
    std::atomic<double> lastTempo { ModulationContext::defaultTempo };
    /** The synthesiser's voices, which it owns and never removes. */
    std::array<SynthVoice*, maxRenderedVoices> voices {};

    /** The host's transport at the start of the block (audio thread). */
    TransportInfo readTransport() const;
    /** The scan position of the most recently started voice that scanned in the last block, or -1. */
    float findScanDisplayPosition() const noexcept;
    /** Publishes the LFO phases and source values the editor shows (end of a block). */
    void publishModulationDisplay() noexcept;
    /** Runs the effects over the block (a mono output as both channels of the chain, then their
        mean). */
    void runEffects (juce::AudioBuffer<float>& buffer) noexcept;

    static constexpr int midiScratchBytes = 16384;
    juce::MidiBuffer blockMidi;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessor)
};
} // namespace velmora
