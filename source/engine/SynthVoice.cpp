#include "engine/SynthVoice.h"

#include "engine/EngineConstants.h"
#include "engine/FilterLanes.h"
#include "engine/LaneKernels.h"
#include "engine/LaneRenderer.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
    /** The filter envelope at full depth sweeps the cutoff across the whole "FILTER_FREQ" range. */
    constexpr float envelopeSemitones = filterFreqMax;

    /** What a voice without a frame reads: it holds its phase and its oscillator gives +0. */
    constexpr WaveFrame silentFrame {};

    constexpr double quarterPi = 0.78539816339744831;
    constexpr double sqrtTwo = 1.4142135623730951;

    /** Where unison oscillator j starts (frame samples): oscillator 0 at the start of the frame,
        the others spread over it by the golden ratio, so no two start together. */
    double unisonStartPhase (int j) noexcept
    {
        constexpr double goldenFraction = 0.61803398874989485;
        const double turns = (double) j * goldenFraction;
        return (turns - std::floor (turns)) * (double) frameSize;
    }
} // namespace

SynthVoice::SynthVoice (std::unique_ptr<WaveOscillator> o, const VoiceParameters& p)
    : oscillator (std::move (o)), parameters (p), kernels (&LaneKernels::widest())
{
    jassert (oscillator != nullptr);
    // Every parameter's address is set (the owner looked them all up in one loop).
    jassert (parameters.isComplete());
}

void SynthVoice::applyBlockSettings (const VoiceBlockSettings& settings) noexcept
{
    outputLevelDb = settings.outputLevelDb;
    ampEnvelope.setParameters (settings.amp);
    filterEnvelope.setParameters (settings.filter);
    blockSamples = settings.blockSamples;
    scanFrom = scanTo;
    scanTo = juce::jlimit (0.0f, 1.0f, parameters.read (Param::wtPosition));
}

bool SynthVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return sound != nullptr;
}

void SynthVoice::prepare (double newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    filter.prepare (newSampleRate);
    filterRight.prepare (newSampleRate);
    ampEnvelope.setSampleRate (newSampleRate);
    filterEnvelope.setSampleRate (newSampleRate);
    antiAlias.prepare (newSampleRate);
    antiAliasRight.prepare (newSampleRate);
    scanFrom = scanTo = juce::jlimit (0.0f, 1.0f, parameters.read (Param::wtPosition));
    ensureCapacity (juce::jmax (1, maxBlockSize));
    prepared = newSampleRate > 0.0;
}

void SynthVoice::ensureCapacity (int numSamples)
{
    // Grows only: a block up to the prepared size reuses the memory, so rendering allocates
    // nothing unless a host exceeds the block size it announced.
    if (numSamples <= capacity)
        return;
    capacity = numSamples;
    for (auto* buffer : { &voiceBuffer, &voiceBufferRight, &cutoffPerSample, &filterEnvelopeValues, &fades })
        buffer->resize ((size_t) capacity);
    frameOffsets.resize ((size_t) capacity);
    nextFrameOffsets.resize ((size_t) capacity);
}

void SynthVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound, int currentPitchWheelPosition)
{
    if (sound == nullptr)
        return;

    pitchBend = pitchWheelToBend (currentPitchWheelPosition);
    noteNumber = midiNoteNumber;
    for (int j = 0; j < maxUnison; ++j)
        oscillator->phases[(size_t) j] = unisonStartPhase (j);

    const float amount = juce::jlimit (0.0f, 1.0f, parameters.read (Param::velocity));
    velocityGain = 1.0f - amount * (1.0f - juce::jlimit (0.0f, 1.0f, velocity));

    ampEnvelope.noteOn();
    filterEnvelope.noteOn();
    if (modulationContext != nullptr)
        modulation.start (*modulationContext, modulationContext->takeNoteSeed(), velocity, midiNoteNumber, liveSources());

    const float resonance = parameters.read (Param::filterRes);
    for (auto* f : { &filter, &filterRight })
    {
        f->setResonance (resonance);
        f->reset();
    }
    antiAlias.reset();
    antiAliasRight.reset();
    wasStereo = false;
}

void SynthVoice::stopNote (float, bool allowTailOff)
{
    ampEnvelope.noteOff();
    filterEnvelope.noteOff();

    if (allowTailOff && ampEnvelope.getStage() != CurvedAdsr::idle)
        return;
    clearCurrentNote();
}

void SynthVoice::aftertouchChanged (int newAftertouchValue)
{
    modulation.setPolyPressure ((float) juce::jlimit (0, 127, newAftertouchValue) / 127.0f);
}

VoiceModulation::LiveSources SynthVoice::liveSources() const noexcept
{
    return { ampEnvelope.getValue(), filterEnvelope.getValue(), (float) pitchBend };
}

void SynthVoice::updateModulation() noexcept
{
    if (modulationContext != nullptr && isVoiceActive())
        modulation.update (*modulationContext, liveSources());
}

void SynthVoice::pitchWheelMoved (int newPitchWheelValue)
{
    pitchBend = pitchWheelToBend (newPitchWheelValue);
}

double SynthVoice::getPolarity() const noexcept
{
    return parameters.read (Param::phaseInvert) != 0.0f ? -1.0 : 1.0;
}

void SynthVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (! beginRender (startSample, numSamples, outputBuffer.getNumChannels()))
        return;
    const juce::ScopedNoDenormals noDenormals; // as the ensemble renders
    LaneRenderer renderer (*kernels);
    SynthVoice* const self[] { this };
    renderer.renderOscillatorStage (self, 1, numSamples);
    renderer.renderFilterStage (self, 1, numSamples);
    endRender (outputBuffer, startSample, numSamples);
}

bool SynthVoice::beginRender (int startSample, int numSamples, int numOutputChannels)
{
    if (! isVoiceActive())
        return false;
    if (! prepared)
    {
        clearCurrentNote();
        return false;
    }

    const int n = juce::jmax (0, numSamples);
    ensureCapacity (n);

    // Pitch, once per call: the synthesiser splits blocks at MIDI events.
    const double bendFactor = std::pow (semitoneRatio, (double) parameters.read (Param::bendRange) * pitchBend);
    const int keyPitch = (int) ((float) noteNumber + parameters.read (Param::semi));
    double frequency = noteToHertz (keyPitch) * bendFactor;
    modulatedCall = modulationContext != nullptr && modulationContext->isActive();
    cellOffset = modulatedCall ? modulationContext->offsetInCell() : 0;
    if (modulates (ModDestination::pitch) || modulates (ModDestination::fine))
    {
        // Pitch moves at the grid points: a route's sum of 1 is 24 semitones, Fine's 100 cents.
        const double semitones = (double) pitchRouteSemitones * (double) modulation.target (ModDestination::pitch)
                               + (double) fineRouteCents / centsPerSemitone * (double) modulation.target (ModDestination::fine);
        frequency *= std::exp2 (semitones / semitonesPerOctave);
    }
    oscillator->increment = frequency * (double) frameSize / ((double) oversamplingFactor * sampleRate);
    takeUnison (numOutputChannels);

    // The filter envelope runs once per call, for the filter section and for the scan position.
    filterOn = parameters.read (Param::filterPower) != 0.0f;
    const ScanFrames* bank = oscillator->bank;
    scanning = parameters.read (Param::wtScan) != 0.0f && bank != nullptr && bank->frames != nullptr && bank->count > 0;
    if (filterOn || (scanning && parameters.read (Param::wtEnvAmt) != 0.0f))
        for (int i = 0; i < n; ++i)
            filterEnvelopeValues[(size_t) i] = filterEnvelope.nextValue();

    scanPosition = -1.0f;
    if (scanning)
        takeScan (startSample, n);
    return true;
}

void SynthVoice::takeUnison (int numOutputChannels) noexcept
{
    unison = juce::jlimit (1, maxUnison, (int) parameters.read (Param::unison));
    float width = juce::jlimit (0.0f, 1.0f, parameters.read (Param::unisonWidth));
    if (modulates (ModDestination::width))
        width = juce::jlimit (0.0f, 1.0f, width + modulation.target (ModDestination::width));
    numChannels = unison > 1 && width > 0.0f && numOutputChannels > 1 ? 2 : 1;
    if (numChannels == 2 && ! wasStereo)
    {
        // Until now both channels were the left one: the right one goes on from there.
        antiAliasRight = antiAlias;
        filterRight = filter;
    }
    wasStereo = numChannels == 2;

    increments[0] = oscillator->increment;
    if (unison == 1)
    {
        gains[0][0] = gains[1][0] = 1.0f;
        return;
    }

    // Cents spread evenly from -detune/2 to +detune/2; pans from -width to +width, equal power,
    // unity on both channels at the centre; the sum scaled by 1/sqrt (unison).
    constexpr auto& detuneRange = specOf (Param::unisonDetune);
    double detune = (double) juce::jlimit (detuneRange.min, detuneRange.max, parameters.read (Param::unisonDetune));
    if (modulates (ModDestination::detune))
        detune = juce::jlimit ((double) detuneRange.min, (double) detuneRange.max,
                               detune + (double) detuneRouteCents * (double) modulation.target (ModDestination::detune));
    const double scale = 1.0 / std::sqrt ((double) unison);
    for (int j = 0; j < unison; ++j)
    {
        const double spread = (double) j / (double) (unison - 1);
        increments[(size_t) j] = oscillator->increment * std::pow (2.0, detune * (spread - 0.5) / centsPerOctave);
        if (numChannels == 1)
        {
            gains[0][(size_t) j] = (float) scale;
            continue;
        }
        const double angle = ((double) width * (2.0 * spread - 1.0) + 1.0) * quarterPi;
        gains[0][(size_t) j] = (float) (std::cos (angle) * sqrtTwo * scale);
        gains[1][(size_t) j] = (float) (std::sin (angle) * sqrtTwo * scale);
    }
}

void SynthVoice::takeScan (int startSample, int numSamples) noexcept
{
    // The bank's storage and count, once per call: frames are only added or removed between calls.
    const ScanFrames bank = *oscillator->bank;
    scanTable = bank.frames->data();
    const int lastFrame = bank.count - 1;
    const float envelopeAmount = parameters.read (Param::wtEnvAmt);
    const int length = blockSamples > 0 ? blockSamples : startSample + numSamples;

    float position = scanTo;
    const bool positionMoves = modulates (ModDestination::position);
    for (int i = 0; i < numSamples; ++i)
    {
        const float progress = juce::jmin (1.0f, (float) (startSample + i + 1) / (float) length);
        position = scanFrom + (scanTo - scanFrom) * progress;
        if (envelopeAmount != 0.0f)
            position += envelopeAmount * filterEnvelopeValues[(size_t) i];
        if (positionMoves)
            position += rampAt (ModDestination::position, i);
        position = juce::jlimit (0.0f, 1.0f, position);

        const float x = position * (float) lastFrame;
        const int k = juce::jlimit (0, lastFrame, (int) x);
        const int next = juce::jmin (k + 1, lastFrame);
        frameOffsets[(size_t) i] = k * frameSize;
        nextFrameOffsets[(size_t) i] = next * frameSize;
        fades[(size_t) i] = next == k ? 0.0f : x - (float) k;
    }
    scanPosition = position;
}

OscillatorLanes::Shared SynthVoice::getOscillatorBatch() const noexcept
{
    OscillatorLanes::Shared shared;
    shared.coefficients = antiAlias.getCoefficients();
    shared.unison = unison;
    shared.channels = numChannels;
    shared.scanning = scanning;
    if (scanning)
    {
        shared.table = scanTable;
        return shared;
    }
    // The frame pointer only changes under the lock the host holds around the whole block, so
    // reading it once per call sees the same frame as reading it per sample.
    const WaveFrame* frame = oscillator->wave != nullptr ? *oscillator->wave : nullptr;
    shared.table = frame != nullptr ? frame->data() : silentFrame.data();
    return shared;
}

void SynthVoice::writeOscillatorLane (OscillatorLanes& lanes, int note) noexcept
{
    const auto n = (size_t) note;
    const bool hasFrame = scanning || (oscillator->wave != nullptr && *oscillator->wave != nullptr);
    for (size_t j = 0; j < (size_t) unison; ++j)
    {
        lanes.phase[j][n] = oscillator->phases[j];
        lanes.increment[j][n] = hasFrame ? increments[j] : 0.0;
        lanes.gain[0][j][n] = gains[0][j];
        lanes.gain[1][j][n] = gains[1][j];
    }
    lanes.polarity[n] = hasFrame ? getPolarity() : 1.0;
    lanes.frameOffset[n] = scanning ? frameOffsets.data() : nullptr;
    lanes.nextFrameOffset[n] = scanning ? nextFrameOffsets.data() : nullptr;
    lanes.fade[n] = scanning ? fades.data() : nullptr;
    for (int c = 0; c < numChannels; ++c)
    {
        const int chain = lanes.chainOf (note, c);
        lanes.output[(size_t) chain] = channelBuffer (c);
        channelAntiAlias (c).writeLane (lanes, chain);
    }
}

void SynthVoice::readOscillatorLane (const OscillatorLanes& lanes, int note) noexcept
{
    for (size_t j = 0; j < (size_t) unison; ++j)
        oscillator->phases[j] = lanes.phase[j][(size_t) note];
    for (int c = 0; c < numChannels; ++c)
        channelAntiAlias (c).readLane (lanes, lanes.chainOf (note, c));
}

int SynthVoice::beginFilterStage (int numSamples) noexcept
{
    const int n = juce::jmax (0, numSamples);
    if (! filterOn)
        return -1;

    const bool amountMoves = modulates (ModDestination::filterEnvAmount);
    const bool cutoffMoves = modulates (ModDestination::cutoff);
    for (int i = 0; i < n; ++i)
    {
        const float e = filterEnvelopeValues[(size_t) i];
        float amount = parameters.read (Param::filterEnvAmt);
        if (amountMoves)
            amount = juce::jlimit (-1.0f, 1.0f, amount + filterRampAt (ModDestination::filterEnvAmount, i));
        const float freq = parameters.read (Param::filterFreq);
        // The same pitch gives the same cutoff again, without the power function.
        float pitch = amount * envelopeSemitones * e + freq;
        if (cutoffMoves)
            pitch += cutoffRouteSemitones * filterRampAt (ModDestination::cutoff, i);
        if (pitch != lastCutoffPitch)
        {
            lastCutoffPitch = pitch;
            lastCutoff = juce::jlimit (cutoffHertzMin, cutoffHertzMax, semitonesToHertz (pitch));
        }
        cutoffPerSample[(size_t) i] = lastCutoff;
    }
    float resonance = parameters.read (Param::filterRes);
    if (modulates (ModDestination::resonance))
        resonance = juce::jlimit (0.0f, 1.0f, resonance + modulation.target (ModDestination::resonance));
    filter.setResonance (resonance);
    if (numChannels == 2)
        filterRight.setResonance (resonance);
    return (int) parameters.read (Param::filterType);
}

void SynthVoice::writeFilterLane (FilterLanes& lanes, int lane, int channel) noexcept
{
    lanes.samples[(size_t) lane] = channelBuffer (channel);
    lanes.cutoffs[(size_t) lane] = cutoffPerSample.data();
    (channel == 0 ? filter : filterRight).writeLane (lanes, lane);
}

void SynthVoice::readFilterLane (const FilterLanes& lanes, int lane, int channel) noexcept
{
    (channel == 0 ? filter : filterRight).readLane (lanes, lane);
}

float* SynthVoice::applyLevelAndPan (float* left, float* right, int n, int numOutputChannels) noexcept
{
    const bool levelMoves = modulates (ModDestination::level);
    const bool panMoves = modulates (ModDestination::pan) && numOutputChannels > 1;
    if (panMoves && right == left)
    {
        // A one-channel note panned: its right channel starts as a copy of the left.
        std::copy (left, left + n, voiceBufferRight.data());
        right = voiceBufferRight.data();
    }
    if (levelMoves && ! panMoves)
    {
        // The level alone: its ramp (a sum within -1 .. 1, so 1 + ramp is within 0 .. 2), with no
        // call in the loop. A modulated call never crosses a grid point, so the offset stays in
        // the cell.
        for (int i = 0; i < n; ++i)
        {
            const float level = 1.0f + modulation.ramp (ModDestination::level, cellOffset + i);
            left[i] *= level;
            right[i] *= right != left ? level : 1.0f;
        }
        return right;
    }
    for (int i = 0; i < n; ++i)
    {
        const float level = levelMoves ? juce::jlimit (0.0f, 2.0f, 1.0f + rampAt (ModDestination::level, i)) : 1.0f;
        float leftGain = level, rightGain = level;
        if (panMoves)
        {
            // Equal power, unity on both channels at the centre (as the unison spread).
            const double angle = ((double) juce::jlimit (-1.0f, 1.0f, rampAt (ModDestination::pan, i)) + 1.0) * quarterPi;
            leftGain *= (float) (std::cos (angle) * sqrtTwo);
            rightGain *= (float) (std::sin (angle) * sqrtTwo);
        }
        left[i] *= leftGain;
        if (right != left)
            right[i] *= rightGain;
    }
    return right;
}

void SynthVoice::endRender (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    const int n = juce::jmax (0, numSamples);
    const int numOutputChannels = juce::jmin (outputBuffer.getNumChannels(), 2);
    float* left = voiceBuffer.data();
    float* right = numChannels == 2 ? voiceBufferRight.data() : left;

    for (int i = 0; i < n; ++i)
    {
        const float e = ampEnvelope.nextValue();
        left[i] *= e;
        if (right != left)
            right[i] *= e;
    }

    const float volume = decibelsToGain (outputLevelDb);
    const float gain = volume * velocityGain;
    juce::FloatVectorOperations::multiply (left, gain, n);
    if (right != left)
        juce::FloatVectorOperations::multiply (right, gain, n);

    if (modulates (ModDestination::level) || modulates (ModDestination::pan))
        right = applyLevelAndPan (left, right, n, numOutputChannels);

    // A one-channel note puts the same samples into both channels. Always added, also into a
    // buffer flagged clear (which holds zeros): copying there instead would keep a -0 that adding
    // turns into +0, and whether a voice is the first to write depends on where the block is split.
    if (n > 0)
        for (int ch = 0; ch < numOutputChannels; ++ch)
            juce::FloatVectorOperations::add (outputBuffer.getWritePointer (ch, startSample), ch == 0 ? left : right, n);

    if (ampEnvelope.getStage() == CurvedAdsr::idle)
        clearCurrentNote();
}
} // namespace velmora
