#include "processor/PluginProcessor.h"

#include "design/CurveEditAction.h"
#include "design/DesignerSweep.h"
#include "engine/SynthSound.h"
#include "engine/SynthVoice.h"
#include "factory/FactoryLibrary.h"
#include "files/FileNames.h"
#include "processor/MessageThreadLock.h"
#include "processor/ParameterLayout.h"

namespace velmora
{
std::function<juce::AudioProcessorEditor* (VelmoraAudioProcessor&)> VelmoraAudioProcessor::editorFactory;

VelmoraAudioProcessor::VelmoraAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      tree (*this, nullptr, "Parameters", createParameterLayout()),
      parameters (tree),
      bank (getCallbackLock(), stateLock),
      designers (getCallbackLock()),
      stateCodec (tree, bank, designers, lfoCurves, presetStore.getNames(), presetInfo)
{
    for (const auto& spec : parameterTable)
        hostParameters[(size_t) spec.param] = tree.getParameter (spec.id);
    parameterHistory = std::make_unique<ParameterHistory> (undoManager, hostParameters,
                                                           [this] (Param p) { followParameterSetByHistory (p); });

    // Runs under the callback lock, before the bank releases it.
    bank.onLayoutChanged = [this] { updateCurrentWaveUnlocked(); };

    synth.setNoteStealingEnabled (true);
    synth.setModulationContext (&modulation);

    updateCurrentWaveUnlocked();

    // One sound for all voices: with a sound per voice the synthesiser would start a voice per
    // sound for every note-on and steal a sounding note out of a four-note chord.
    synth.addSound (new SynthSound());
    for (auto& voice : voices)
    {
        auto oscillator = std::make_unique<WaveOscillator>();
        oscillator->wave = &currentWave;
        oscillator->bank = &scanFrames;
        voice = new SynthVoice (std::move (oscillator), parameters.getVoiceParameters());
        synth.addVoice (voice);
    }

    initialiseDesigners();
    adoptLfoCurves();
    for (auto& phase : lfoDisplayPhases)
        phase.store (-1.0f);
    for (auto& value : liveSourceValues)
        value.store (std::numeric_limits<float>::quiet_NaN());
    startTimer (rateFollowIntervalMs);
}

VelmoraAudioProcessor::~VelmoraAudioProcessor()
{
    // Some hosts destroy the plug-in on a thread of their own while the plug-in's message thread
    // keeps running (the LV2 wrapper has one of its own). Timers run their callbacks with the
    // timer list unlocked, so stopping a timer alone lets a callback already under way (a designer
    // recalculation here, the parameter tree's flush in apvts) go on using members as they are
    // destroyed. Holding the message manager's lock until the last member is gone waits for such a
    // callback and keeps new ones out; the VST3 wrapper already releases the plug-in this way, and
    // on the message thread itself the lock costs nothing.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        messageThreadHeldForDestruction = std::make_unique<juce::MessageManagerLock>();
    stopTimer();
    cancelPendingUpdate();
}

juce::AudioProcessorEditor* VelmoraAudioProcessor::createEditor()
{
    if (editorFactory)
        return editorFactory (*this);
    return new juce::GenericAudioProcessorEditor (*this);
}

void VelmoraAudioProcessor::setParameterValue (Param p, float rawValue)
{
    auto& target = parameter (p);
    if (parameterValue (p) != rawValue)
        target.setValueNotifyingHost (target.convertTo0to1 (rawValue));
}

bool VelmoraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

//==================================================================================================
void VelmoraAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);
    modulation.prepare (sampleRate);
    const int maxBlock = juce::jmax (1, maximumExpectedSamplesPerBlock);
    effects.prepare (sampleRate, maxBlock);
    monoEffectsScratch.assign ((size_t) maxBlock, 0.0f);
    for (auto* voice : voices)
        voice->prepare (sampleRate, juce::jmax (1, maximumExpectedSamplesPerBlock));

    meter.prepare (sampleRate);

    // Room for the host's events plus the on-screen keyboard's, so merging them in processBlock
    // does not allocate.
    blockMidi.ensureSize (midiScratchBytes);

    // The LV2 wrapper prepares the processor once, while it instantiates the plug-in and after its
    // parameter listener is in place: the host's first run then hears every value.
    reportParametersToLv2Host();
}

void VelmoraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int numSamples = buffer.getNumSamples();
    // The on-screen keyboard's notes are merged into our own pre-sized buffer rather than the
    // host's, whose capacity we do not control.
    blockMidi.clear();
    blockMidi.addEvents (midi, 0, numSamples, 0);
    keyboardState.processNextMidiBuffer (blockMidi, 0, numSamples, true);

    juce::ScopedNoDenormals noDenormals;

    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    // "OSC_SELECT" may be automated, or set with no editor open: the voices follow it from the
    // first block in which it names another source. Choosing the frame only reads the bank, under
    // the callback lock the host holds around this call.
    if (parameters.readOscSelect() != followedSource)
        updateCurrentWaveUnlocked();

    auto settings = parameters.readBlockSettings();
    settings.blockSamples = numSamples;
    for (auto* voice : voices)
        voice->applyBlockSettings (settings);
    synth.setVoiceLimit (parameters.readVoiceLimit());
    modulation.setTransport (readTransport());

    synth.renderNextBlock (buffer, blockMidi, 0, numSamples);
    runEffects (buffer);
    meter.update (buffer);
    scanDisplayPosition.store (findScanDisplayPosition(), std::memory_order_relaxed);
    publishModulationDisplay();
}

void VelmoraAudioProcessor::runEffects (juce::AudioBuffer<float>& buffer) noexcept
{
    const double bpm = modulation.getTransport().bpm;
    lastTempo.store (bpm, std::memory_order_relaxed);
    const int numSamples = buffer.getNumSamples();
    if (buffer.getNumChannels() >= 2)
    {
        effects.process (buffer.getWritePointer (0), buffer.getWritePointer (1), numSamples, bpm);
        return;
    }
    if (buffer.getNumChannels() == 0 || monoEffectsScratch.empty())
        return;

    const auto settings = EffectsChain::read (parameters.getVoiceParameters(), bpm);
    if (! (settings.driveOn || settings.chorusOn || settings.delayOn || settings.reverbOn))
        return; // untouched, as with every effect off
    auto* mono = buffer.getWritePointer (0);
    const int chunk = (int) monoEffectsScratch.size();
    for (int done = 0; done < numSamples; done += chunk)
    {
        const int n = juce::jmin (chunk, numSamples - done);
        std::copy (mono + done, mono + done + n, monoEffectsScratch.begin());
        effects.process (mono + done, monoEffectsScratch.data(), n, bpm);
        for (int i = 0; i < n; ++i)
            mono[done + i] = 0.5f * (mono[done + i] + monoEffectsScratch[(size_t) i]);
    }
}

double VelmoraAudioProcessor::getTailLengthSeconds() const
{
    return EffectsChain::tailSeconds (EffectsChain::read (parameters.getVoiceParameters(), lastTempo.load (std::memory_order_relaxed)));
}

TransportInfo VelmoraAudioProcessor::readTransport() const
{
    // Without a play head or a tempo from it, the modulation keeps the last tempo it was told
    // (120 BPM at first) and runs free.
    TransportInfo transport;
    transport.bpm = 0.0;
    if (auto* playHead = getPlayHead())
    {
        if (const auto position = playHead->getPosition())
        {
            transport.bpm = position->getBpm().orFallback (0.0);
            const auto ppq = position->getPpqPosition();
            transport.playing = position->getIsPlaying() && ppq.hasValue();
            transport.ppqPosition = ppq.orFallback (0.0);
        }
    }
    return transport;
}

float VelmoraAudioProcessor::findScanDisplayPosition() const noexcept
{
    const SynthVoice* latest = nullptr;
    for (const auto* voice : voices)
        if (voice->isVoiceActive() && voice->getScanPosition() >= 0.0f && (latest == nullptr || latest->wasStartedBefore (*voice)))
            latest = voice;
    return latest != nullptr ? latest->getScanPosition() : -1.0f;
}

void VelmoraAudioProcessor::publishModulationDisplay() noexcept
{
    const SynthVoice* latest = nullptr;
    if (modulation.isActive())
        for (const auto* voice : voices)
            if (voice->isVoiceActive() && (latest == nullptr || latest->wasStartedBefore (*voice)))
                latest = voice;

    for (int n = 0; n < numLfos; ++n)
        lfoDisplayPhases[(size_t) n].store (latest != nullptr ? latest->getModulation().lfoPhase (n) : -1.0f, std::memory_order_relaxed);

    for (int s = 0; s < numModSources; ++s)
    {
        const auto source = (ModSource) s;
        float value = std::numeric_limits<float>::quiet_NaN();
        if (latest != nullptr)
            value = latest->getModulation().sourceValue (source);
        else if (source == ModSource::modWheel)
            value = modulation.getModWheel();
        else if (source == ModSource::aftertouch)
            value = modulation.getChannelPressure();
        liveSourceValues[(size_t) s].store (value, std::memory_order_relaxed);
    }
}

float VelmoraAudioProcessor::getLfoDisplayPhase (int lfo) const noexcept
{
    return juce::isPositiveAndBelow (lfo, numLfos) ? lfoDisplayPhases[(size_t) lfo].load (std::memory_order_relaxed) : -1.0f;
}

float VelmoraAudioProcessor::getLiveSourceValue (ModSource source) const noexcept
{
    const int s = (int) source;
    // The macros are parameters: what they hold now, note or not.
    if (source >= ModSource::macro1 && source <= ModSource::macro4)
        return parameters.read (macroParams[(size_t) (s - (int) ModSource::macro1)]);
    return juce::isPositiveAndBelow (s, numModSources) ? liveSourceValues[(size_t) s].load (std::memory_order_relaxed)
                                                      : std::numeric_limits<float>::quiet_NaN();
}

//==================================================================================================
void VelmoraAudioProcessor::updateCurrentWave()
{
    const juce::ScopedLock lock (getCallbackLock());
    updateCurrentWaveUnlocked();
}

void VelmoraAudioProcessor::updateCurrentWaveUnlocked()
{
    const int source = parameters.readOscSelect();
    followedSource = source;
    if (source == wavetableSource)
        currentWave = &bank.getCurrentFrame();
    else if (juce::isPositiveAndBelow (source, DesignerSet::numDesigners))
        currentWave = &designers.get (source).getOutput();

    // The bank's storage is reserved for all its frames up front, so its address holds while it
    // exists; the count follows every change of the bank's layout.
    if (source == wavetableSource)
        scanFrames = { bank.getFrames().data(), bank.getNumFrames() };
    else
        scanFrames = {};
}

void VelmoraAudioProcessor::recalculateDesigner (int source)
{
    if (! juce::isPositiveAndBelow (source, DesignerSet::numDesigners))
        return;
    const juce::ScopedLock lock (stateLock);
    const float rate = parameters.readDesignerRate (source);
    designers.get (source).recalculate (rate);
    computedRates[(size_t) source] = rate;
}

void VelmoraAudioProcessor::timerCallback()
{
    const juce::ScopedLock lock (stateLock);
    for (int source = 0; source < DesignerSet::numDesigners; ++source)
        if (parameters.readDesignerRate (source) != computedRates[(size_t) source])
            recalculateDesigner (source);
}

void VelmoraAudioProcessor::reportParametersToLv2Host()
{
    // JUCE's LV2 wrapper sends the host a parameter's value (a patch:Set on the plug-in's atom
    // output, in its next run) only when the parameter's listeners have fired since the last run.
    // LV2 hosts learn values from nothing else, so after instantiation or a restore they would show
    // nothing for every parameter that kept its value. The listeners are told the value the
    // parameter holds, which leaves it as it is. The other formats' hosts read values themselves.
    if (wrapperType != wrapperType_LV2)
        return;
    for (auto* p : hostParameters)
        p->sendValueChangedMessageToListeners (p->getValue());
}

void VelmoraAudioProcessor::adoptRestoredDesigners()
{
    for (int source = 0; source < DesignerSet::numDesigners; ++source)
    {
        designers.get (source).publishCurves();
        computedRates[(size_t) source] = parameters.readDesignerRate (source);
    }
}

void VelmoraAudioProcessor::adoptLfoCurves()
{
    for (int lfo = 0; lfo < numLfos; ++lfo)
    {
        lfoCurves.publish (lfo);
        lfoCurveChanged (lfo);
    }
}

void VelmoraAudioProcessor::lfoCurveChanged (int lfo)
{
    if (! juce::isPositiveAndBelow (lfo, numLfos))
        return;
    static_assert (lfoCurvePoints == curveWidth, "the voices play one value per column of a curve");
    const juce::ScopedLock lock (getCallbackLock());
    modulation.setCurve (lfo, lfoCurves.getCurve (lfo).values.data());
}

void VelmoraAudioProcessor::initialiseDesigners()
{
    const juce::ScopedLock lock (stateLock);
    for (int source = 0; source < DesignerSet::numDesigners; ++source)
    {
        designers.get (source).publishCurves();
        recalculateDesigner (source);
    }
}

//==================================================================================================
void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock lock (stateLock);
    stateCodec.writeState (destData);
}

void VelmoraAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    {
        // A host may restore from a thread of its own while the message thread paints the editor,
        // which reads and edits the curves and the bank: the message thread waits meanwhile. Taken
        // before stateLock (the message thread takes stateLock itself).
        const MessageThreadLock messageThread (restoreWaitMs);
        if (! messageThread.isLocked())
            ++restoresWithoutMessageThread;
        const juce::ScopedLock lock (stateLock);
        stateCodec.readState (data, sizeInBytes);
        adoptRestoredDesigners();
        adoptLfoCurves();
        // Whatever was restored, the voices must play what "OSC_SELECT" now names.
        updateCurrentWave();
        startNewHistory (messageThread.isLocked());
        identifyRestoredPreset();
    }
    reportParametersToLv2Host();
    stateRestored.sendChangeMessage();
}

void VelmoraAudioProcessor::getDesignerState (juce::MemoryBlock& destData, int kind) const
{
    const juce::ScopedLock lock (stateLock);
    stateCodec.writeDesignerBlock (destData, kind);
}

bool VelmoraAudioProcessor::setDesignerState (const void* data, int sizeInBytes, int code)
{
    const juce::ScopedLock lock (stateLock);
    for (size_t slot = 0; slot < numCurveSlots; ++slot)
    {
        if (curveInfos[slot].code != code)
            continue;

        const bool read = stateCodec.readDesignerCurve (data, sizeInBytes, (CurveSlot) slot);
        // Whatever was read, the designer follows the (repaired) curve at once, so a loaded
        // designer preset sounds with or without an editor open.
        const int source = DesignerSet::sourceOf ((CurveSlot) slot);
        designers.get (source).publishCurves();
        recalculateDesigner (source);
        return read;
    }
    return false;
}

PresetResult VelmoraAudioProcessor::loadPreset (int kind, int itemIndex)
{
    const juce::ScopedLock lock (stateLock);
    const auto preset = presetStore.read (kind, itemIndex);
    if (! preset)
        return { PresetStatus::unreadable, 0 };

    const auto* data = preset->bytes.getData();
    const int size = (int) preset->bytes.getSize();
    // A designer preset replaces curves the history's steps refer to: it starts a new history
    // too (a main preset does so as a restore).
    startNewHistory (false);

    if (kind == mainPresetKind)
    {
        // A main preset is a state block; its failures are silent, like the host's restore.
        setStateInformation (data, size);
        loadedMainPreset = { LoadedPreset::Origin::user, preset->name, -1 };
        takeMainPresetSnapshot();
        return {};
    }

    presetStore.setName (kind, preset->name);

    // The two Sine curves are decoded independently: one may load while the other fails.
    int failures = 0;
    for (size_t slot = 0; slot < numCurveSlots; ++slot)
        if (DesignerSet::sourceOf ((CurveSlot) slot) == sourceOfPresetKind (kind))
            failures += setDesignerState (data, size, curveInfos[slot].code) ? 0 : 1;

    return { failures > 0 ? PresetStatus::undecodable : PresetStatus::ok, failures };
}

PresetResult VelmoraAudioProcessor::savePreset (int kind, const juce::File& file)
{
    const juce::ScopedLock lock (stateLock);
    if (! juce::isPositiveAndBelow (kind, (int) numPresetKinds) || file == juce::File())
        return { PresetStatus::writeFailed, 0 };

    // The name is taken first, so a main preset carries it inside its own state block.
    presetStore.setName (kind, nameWithoutExtension (file));

    juce::MemoryBlock data;
    const auto infoBefore = presetInfo;
    if (kind == mainPresetKind)
    {
        // A copy in the user's folder is the user's preset: no category says it is a factory one.
        presetInfo.category = {};
        getStateInformation (data);
    }
    else
    {
        getDesignerState (data, kind);
    }

    if (! PresetStore::write (file, data))
    {
        presetInfo = infoBefore;
        return { PresetStatus::writeFailed, 0 };
    }
    if (kind == mainPresetKind)
    {
        loadedMainPreset = { LoadedPreset::Origin::user, presetStore.getName (kind), -1 };
        takeMainPresetSnapshot();
    }
    return {};
}

PresetResult VelmoraAudioProcessor::loadFactoryPreset (int index)
{
    const juce::ScopedLock lock (stateLock);
    const auto& library = FactoryLibrary::get();
    const auto bytes = library.readPreset (index);
    if (! bytes)
        return { PresetStatus::unreadable, 0 };

    startNewHistory (false);
    setStateInformation (bytes->getData(), (int) bytes->getSize());

    // The library's index is what the browser shows: its name and info win over the bytes'.
    const auto& info = library.getPresetInfo (index);
    presetStore.setName (mainPresetKind, info.name);
    presetInfo = info.toPresetInfo();
    loadedMainPreset = { LoadedPreset::Origin::factory, info.name, index };
    takeMainPresetSnapshot();
    return {};
}

LoadedPreset VelmoraAudioProcessor::getLoadedMainPreset()
{
    const juce::ScopedLock lock (stateLock);
    resolveRestoredPreset();
    return loadedMainPreset;
}

bool VelmoraAudioProcessor::isMainPresetModified()
{
    const juce::ScopedLock lock (stateLock);
    resolveRestoredPreset();
    if (loadedMainPreset.origin == LoadedPreset::Origin::none)
        return false;
    return ! mainPresetSnapshot || ! stateCodec.matchesSnapshot (*mainPresetSnapshot);
}

PresetResult VelmoraAudioProcessor::revertMainPreset()
{
    const juce::ScopedLock lock (stateLock);
    const auto loaded = getLoadedMainPreset();
    switch (loaded.origin)
    {
        case LoadedPreset::Origin::factory:
            return loadFactoryPreset (loaded.factoryIndex);
        case LoadedPreset::Origin::user:
        {
            const int index = presetStore.getList (mainPresetKind).indexOf (loaded.name);
            if (index < 0)
                return { PresetStatus::unreadable, 0 };
            return loadPreset (mainPresetKind, index);
        }
        case LoadedPreset::Origin::none:
        default:
            return { PresetStatus::unreadable, 0 };
    }
}

PresetInfo VelmoraAudioProcessor::getPresetInfo() const
{
    const juce::ScopedLock lock (stateLock);
    return presetInfo;
}

void VelmoraAudioProcessor::takeMainPresetSnapshot()
{
    mainPresetSnapshot = stateCodec.captureSnapshot();
    mainPresetSnapshotPending = false;
}

void VelmoraAudioProcessor::identifyRestoredPreset()
{
    // A factory preset is known by its category and name; a user's by its name alone (a copy
    // saved into the user's folder carries no category).
    loadedMainPreset = {};
    mainPresetSnapshot.reset();
    mainPresetSnapshotPending = false;
    const auto& name = presetStore.getName (mainPresetKind);
    if (name.isEmpty())
        return;

    const int factoryIndex = presetInfo.category.isNotEmpty() ? FactoryLibrary::get().findPreset (presetInfo.category, name) : -1;
    if (factoryIndex >= 0)
        loadedMainPreset = { LoadedPreset::Origin::factory, name, factoryIndex };
    else
        loadedMainPreset = { LoadedPreset::Origin::user, name, -1 };
    mainPresetSnapshotPending = true;
}

void VelmoraAudioProcessor::resolveRestoredPreset()
{
    if (! mainPresetSnapshotPending)
        return;
    mainPresetSnapshotPending = false;

    std::optional<juce::MemoryBlock> bytes;
    if (loadedMainPreset.origin == LoadedPreset::Origin::factory)
    {
        bytes = FactoryLibrary::get().readPreset (loadedMainPreset.factoryIndex);
    }
    else if (loadedMainPreset.origin == LoadedPreset::Origin::user)
    {
        const int index = presetStore.getList (mainPresetKind).indexOf (loadedMainPreset.name);
        if (index < 0)
        {
            // A name in no list was never loaded from anything the box offers.
            loadedMainPreset = {};
            return;
        }
        if (auto file = presetStore.read (mainPresetKind, index))
            bytes = std::move (file->bytes);
    }
    if (bytes)
        mainPresetSnapshot = stateCodec.decodeSnapshot (bytes->getData(), (int) bytes->getSize());
}

int VelmoraAudioProcessor::sweepToBank (int source, float endRate, int numFrames, bool append)
{
    if (! juce::isPositiveAndBelow (source, DesignerSet::numDesigners))
        return 0;
    const juce::ScopedLock lock (stateLock);
    const auto frames = sweepDesigner (designers, source, parameters.readDesignerRate (source), endRate, numFrames);
    if (frames.empty())
        return 0;

    // One transaction: the bank's step, then the two parameters joining it.
    undoManager.beginNewTransaction();
    const int added = append ? bankEdits.appendFrames (frames) : bankEdits.replaceAllFrames (frames);
    if (added <= 0)
        return 0;
    parameterHistory->setAsPartOfStep (Param::wtScan, 1.0f);
    parameterHistory->setAsPartOfStep (Param::oscSelect, (float) wavetableSource);
    updateCurrentWave();
    return added;
}

//==================================================================================================
void VelmoraAudioProcessor::recordCurveEdit (int source, int curveIndex, std::vector<MsegPoint> before)
{
    if (! juce::isPositiveAndBelow (source, DesignerSet::numDesigners))
        return;
    auto& designer = designers.get (source);
    if (! juce::isPositiveAndBelow (curveIndex, designer.getNumCurves()))
        return;

    auto step = std::make_unique<CurveEditAction> (designer.getCurve (curveIndex), std::move (before), [this, source]
    {
        designers.get (source).publishCurves();
        recalculateDesigner (source);
    });
    undoManager.beginNewTransaction();
    undoManager.perform (step.release());
}

void VelmoraAudioProcessor::recordLfoCurveEdit (int lfo, std::vector<MsegPoint> before)
{
    if (! juce::isPositiveAndBelow (lfo, numLfos))
        return;

    auto step = std::make_unique<CurveEditAction> (lfoCurves.getCurve (lfo), std::move (before), [this, lfo]
    {
        lfoCurves.publish (lfo);
        lfoCurveChanged (lfo);
    });
    undoManager.beginNewTransaction();
    undoManager.perform (step.release());
}

bool VelmoraAudioProcessor::undo()
{
    // One step at a time against a host thread saving the state.
    const juce::ScopedLock lock (stateLock);
    return undoManager.undo();
}

bool VelmoraAudioProcessor::redo()
{
    const juce::ScopedLock lock (stateLock);
    return undoManager.redo();
}

void VelmoraAudioProcessor::startNewHistory (bool messageThreadHeld)
{
    // The history is the message thread's: from a thread that could not hold it, the clearing
    // waits for it.
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageThreadHeld || messageManager == nullptr || messageManager->currentThreadHasLockedMessageManager())
        handleAsyncUpdate();
    else
        triggerAsyncUpdate();
}

void VelmoraAudioProcessor::handleAsyncUpdate()
{
    undoManager.clearUndoHistory();
    // A gesture under way began on what was there before.
    parameterHistory->forgetGestures();
}

void VelmoraAudioProcessor::followParameterSetByHistory (Param p)
{
    // As the editor's source buttons and the designers' rate timer do.
    if (p == Param::oscSelect)
        updateCurrentWave();
    for (int source = 0; source < DesignerSet::numDesigners; ++source)
        if (designerRateParams[(size_t) source] == p)
            recalculateDesigner (source);
}
} // namespace velmora
