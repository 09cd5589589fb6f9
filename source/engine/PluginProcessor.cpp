/*
 * Sets up a small polyphonic synthesiser and renders it block by block. The voices share one
 * pointer to the wave they play, so a new oscillator selection redirects them all at once. For
 * each block the MIDI sources are merged, the level and envelope parameters are handed to the
 * voices, the synthesiser adds its sound to the buffer, and the result is metered. prepareToPlay
 * must come before the first block, because it sets the sample rate, the meter's ramp and the MIDI
 * buffer's capacity.
 */
#include "engine/PluginProcessor.h"

#include "engine/ParameterLayout.h"
#include "engine/SynthSound.h"
#include "engine/SynthVoice.h"

#include <cmath>

namespace velmora
{
std::function<juce::AudioProcessorEditor* (VelmoraAudioProcessor&)> VelmoraAudioProcessor::editorFactory;

VelmoraAudioProcessor::VelmoraAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "Parameters", createParameterLayout())
{
    // Not strict: the first event in a block splits it at its exact sample, later ones less than
    // 32 samples on are applied early. With events at 10 and 30, both take effect at 10.
    synth.setMinimumRenderingSubdivisionSize (32, false);
    synth.setNoteStealingEnabled (true);

    // Holds 0! to 169!, all within the range of a double.
    factorialTable[0] = 1.0;
    for (size_t n = 1; n < factorialTable.size(); ++n)
        factorialTable[n] = factorialTable[n - 1] * (double) n;

    updateCurrentWaveUnlocked();

    // One sound for all voices: with a sound per voice the synthesiser would start a voice per
    // sound for every note-on and steal a sounding note out of a four-note chord.
    synth.addSound (new SynthSound());
    for (int i = 0; i < numVoices; ++i)
    {
        auto osc = std::make_unique<WaveOscillator>();
        osc->tableSize = frameSize;
        // The voice gets the address of the pointer, not of a frame, so it follows later changes
        // of currentWave.
        osc->wave = &currentWave;
        synth.addVoice (new SynthVoice (*this, std::move (osc), numVoices, apvts));
    }

    if (wavetable.empty())
        wavetable.push_back (WaveFrame {});
    wavetableNums = (int) wavetable.size();

    for (int n = 0; n < numHarmonics; ++n)
        amplitudeTable[(size_t) n] = 1.0 / (double) (n + 1);

    // Each curve starts as a flat line along the top row. This has to precede initialiseDesigners,
    // which computes the designer frames from these curves.
    for (auto* list : curvePointLists)
    {
        list->clear();
        list->push_back ({ 0, 0.0f, 0.0f, 1 });
        list->push_back ({ 2, 1023.0f, 0.0f, 1 });
    }

    // Needed a second time: with oscSelect at 3 the first call found the bank empty and left
    // currentWave null.
    updateCurrentWaveUnlocked();
    initialiseDesigners();
}

VelmoraAudioProcessor::~VelmoraAudioProcessor() = default;

juce::AudioProcessorEditor* VelmoraAudioProcessor::createEditor()
{
    if (editorFactory)
        return editorFactory (*this);
    return new juce::GenericAudioProcessorEditor (*this);
}

float VelmoraAudioProcessor::getRawParameter (const char* id) const
{
    if (auto* value = apvts.getRawParameterValue (id))
        return value->load (std::memory_order_relaxed);
    // An unknown id stops here in debug builds and otherwise reads as 0.
    jassertfalse;
    return 0.0f;
}

bool VelmoraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

void VelmoraAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)))
            voice->prepare (sampleRate, juce::jmax (1, maximumExpectedSamplesPerBlock));

    // Half a second of samples, for example 24000 at 48 kHz.
    meterLevel.reset ((int) std::floor (0.5 * sampleRate));
    meterLevel.setCurrentAndTargetValue (-100.0f);
    meterLevelPublished.store (-100.0f, std::memory_order_relaxed);

    // Room for the host's events plus the on-screen keyboard's, so merging them in processBlock
    // does not allocate.
    blockMidi.ensureSize (midiScratchBytes);
}

void VelmoraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int numSamples = buffer.getNumSamples();
    // The on-screen keyboard's notes are merged into our own pre-sized buffer rather than the
    // host's, whose capacity we do not control.
    blockMidi.clear();
    blockMidi.addEvents (midi, 0, numSamples, 0);
    // Runs after the host's events are copied in, so the keyboard state follows those too; true
    // adds the on-screen notes to the same buffer.
    keyboardState.processNextMidiBuffer (blockMidi, 0, numSamples, true);

    // Stays in force until the function returns, so it covers the rendering below.
    juce::ScopedNoDenormals noDenormals;

    // The synthesiser adds to what the buffer already holds, so stale samples would be heard if
    // they were not cleared first.
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    // Curve types are stored as floats; the cast drops any fraction, so 2.0 becomes 2.
    const auto type = [this] (const char* id) { return (int) getRawParameter (id); };
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i));
        if (voice == nullptr)
            continue;

        voice->outputLevelDb = getRawParameter (ids::masterVolume);
        voice->ampEnvelope.setParameters (type (ids::ampAttackCurveType), getRawParameter (ids::ampAttackCurve), getRawParameter (ids::ampAttack),
                                          type (ids::ampDecayCurveType), getRawParameter (ids::ampDecayCurve), getRawParameter (ids::ampDecay),
                                          getRawParameter (ids::ampSustain),
                                          type (ids::ampReleaseCurveType), getRawParameter (ids::ampReleaseCurve), getRawParameter (ids::ampRelease));
        voice->filterEnvelope.setParameters (type (ids::filterAttackCurveType), getRawParameter (ids::filterAttackCurve), getRawParameter (ids::filterAttack),
                                             type (ids::filterDecayCurveType), getRawParameter (ids::filterDecayCurve), getRawParameter (ids::filterDecay),
                                             getRawParameter (ids::filterSustain),
                                             type (ids::filterReleaseCurveType), getRawParameter (ids::filterReleaseCurve), getRawParameter (ids::filterRelease));
    }

    synth.renderNextBlock (buffer, blockMidi, 0, numSamples);
    updateMeter (buffer);
}

void VelmoraAudioProcessor::updateMeter (const juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();
    // Advances the fall by this block before the new reading is compared. After a drop from 0 dB
    // to silence at 48 kHz, each following 480-sample block lowers the value by 2 dB. A different
    // lower reading restarts the full ramp from the current value.
    meterLevel.skip (numSamples);

    float reading = -100.0f;
    if (numSamples > 0 && buffer.getNumChannels() > 0 && ! buffer.hasBeenCleared())
    {
        const float* data = buffer.getReadPointer (0);
        double sum = 0.0;
        for (int i = 0; i < numSamples; ++i)
            sum += (double) data[i] * (double) data[i];
        const double rms = std::sqrt (sum / (double) numSamples);
        // The test for zero avoids log10 (0), which is minus infinity; an rms of 0.5 gives about
        // -6 dB.
        reading = rms > 0.0 ? juce::jmax (-100.0f, (float) (20.0 * std::log10 (rms))) : -100.0f;
    }

    // Instant rise, linear fall over the ramp length.
    if (reading < meterLevel.getCurrentValue())
        meterLevel.setTargetValue (reading);
    else
        meterLevel.setCurrentAndTargetValue (reading);

    meterLevelPublished.store (meterLevel.getCurrentValue(), std::memory_order_relaxed);
}

//==================================================================================================
void VelmoraAudioProcessor::updateCurrentWave()
{
    // The audio callback runs under this lock, so the pointer cannot change in the middle of a
    // block.
    const juce::ScopedLock lock (getCallbackLock());
    updateCurrentWaveUnlocked();
}

// Takes no lock itself: updateCurrentWave holds it, and the constructor calls this before any
// audio runs.
void VelmoraAudioProcessor::updateCurrentWaveUnlocked()
{
    switch ((int) getRawParameter (ids::oscSelect))
    {
        case 0: currentWave = &arcWave; break;
        case 1: currentWave = &chirpWave; break;
        case 2: currentWave = &sineWave; break;
        case 3:
            // An index outside the bank keeps the previous wave. The pointer refers to an element
            // of the vector, so it must be refreshed after anything that reallocates or shortens
            // the bank.
            if (juce::isPositiveAndBelow (wavetableIndex, (int) wavetable.size()))
                currentWave = &wavetable[(size_t) wavetableIndex];
            break;
        default: break;
    }
}
} // namespace velmora
