/*
 * Renders one note in stages over whole buffers: oscillators at the oversampled rate, anti-alias
 * filter, decimation, filter, amplitude envelope and gain, then a sum into the output. Parameters
 * are read afresh in each render call, while phases, envelopes and filter states carry over from
 * call to call, so a block may be rendered in pieces. Preparing comes first, then the block
 * settings ahead of each block's rendering. A note ends when the amplitude envelope is idle, or at
 * once when it is stopped without a tail.
 */
#include "ReferenceVoice.h"

#include "ReferenceOscillator.h"

#include <algorithm>
#include <cmath>

namespace velmora::reference
{
namespace
{
    double wheelToBend (int position) noexcept
    {
        // Maps the 14-bit wheel to -1..1 by 1/8192: 0 gives -1, 8192 gives 0 and 16383 just under
        // 1.
        return (double) ((float) (position - 8192) * 0.00012207031f);
    }

    constexpr float silenceDb = -100.0f;
    constexpr float minimumCutoff = 20.0f;
    constexpr float maximumCutoff = 22000.0f;
} // namespace

Voice::Voice (const WaveFrame* const* w, const VoiceParameters& p, const ScanFrames* b)
    : wave (w), bank (b), parameters (p)
{
}

// Meant for one call per block, before rendering: the last block's scan target becomes this
// block's start. A second call would make both ends equal and lose the movement between them.
void Voice::applyBlockSettings (const VoiceBlockSettings& settings) noexcept
{
    outputLevelDb = settings.outputLevelDb;
    ampEnvelope.setParameters (settings.amp);
    filterEnvelope.setParameters (settings.filter);
    blockSamples = settings.blockSamples;
    scanFrom = scanTo;
    scanTo = std::clamp (parameters.read (Param::wtPosition), 0.0f, 1.0f);
}

void Voice::prepare (double newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    filter.prepare (newSampleRate);
    filterRight.prepare (newSampleRate);
    ampEnvelope.setSampleRate (newSampleRate);
    filterEnvelope.setSampleRate (newSampleRate);
    antiAlias.prepare (newSampleRate);
    antiAliasRight.prepare (newSampleRate);
    // Both ends start at the current position, so the scan doesn't sweep up from 0.
    scanFrom = scanTo = std::clamp (parameters.read (Param::wtPosition), 0.0f, 1.0f);
    ensureCapacity (juce::jmax (1, maxBlockSize));
    prepared = newSampleRate > 0.0;
}

// Only ever grows, so calls no longer than the longest so far allocate nothing. Old contents are
// not kept in the audio buffers, as each render refills what it reads.
void Voice::ensureCapacity (int numSamples)
{
    if (numSamples <= capacity)
        return;
    capacity = numSamples;
    oversampledBuffer.setSize (2, capacity * oversamplingFactor, false, true, true);
    voiceBuffer.setSize (2, capacity, false, true, true);
    cutoffPerSample.resize ((size_t) capacity);
    envelopeValues.resize ((size_t) capacity);
}

void Voice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound, int currentPitchWheelPosition)
{
    if (sound == nullptr)
        return;
    pitchBend = wheelToBend (currentPitchWheelPosition);
    noteNumber = midiNoteNumber;
    // Oscillator j starts j golden-ratio turns into the frame (0 for the first).
    for (int j = 0; j < maxUnison; ++j)
    {
        const double turns = (double) j * 0.61803398874989485;
        // Keeps the fraction of a turn, so the phase stays inside the frame: j = 2 gives 1.236
        // turns and starts at 0.236 of it.
        phases[(size_t) j] = (turns - std::floor (turns)) * (double) frameSize;
    }
    const float amount = std::clamp (parameters.read (Param::velocity), 0.0f, 1.0f);
    // The parameter sets how far velocity counts: amount 0.5 and velocity 0.4 give 1 - 0.5 x 0.6 =
    // 0.7, and amount 0 always gives 1.
    velocityGain = 1.0f - amount * (1.0f - std::clamp (velocity, 0.0f, 1.0f));
    ampEnvelope.noteOn();
    filterEnvelope.noteOn();
    for (auto* f : { &filter, &filterRight })
    {
        f->setResonance (parameters.read (Param::filterRes));
        f->reset();
    }
    antiAlias.reset();
    antiAliasRight.reset();
    wasStereo = false;
}

void Voice::stopNote (float, bool allowTailOff)
{
    ampEnvelope.noteOff();
    filterEnvelope.noteOff();
    // With a tail the note stays active, and renderNextBlock clears it once the envelope is idle.
    if (allowTailOff && ampEnvelope.getStage() != CurvedAdsr::idle)
        return;
    clearCurrentNote();
}

void Voice::pitchWheelMoved (int newPitchWheelValue)
{
    pitchBend = wheelToBend (newPitchWheelValue);
}

void Voice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (! isVoiceActive())
        return;
    if (! prepared)
    {
        // Frees the voice, which would otherwise stay busy without ever sounding.
        clearCurrentNote();
        return;
    }
    const int n = juce::jmax (0, numSamples);
    ensureCapacity (n);
    const int numChannels = juce::jmin (outputBuffer.getNumChannels(), 2);

    // Pitch and oscillators.
    const double bendFactor = std::pow (semitoneRatio, (double) parameters.read (Param::bendRange) * pitchBend);
    // The cast drops any fraction, so note 60 with 2.7 semitones plays as 62.
    const int keyPitch = (int) ((float) noteNumber + parameters.read (Param::semi));
    const double frequency = 440.0 * std::pow (2.0, (double) (keyPitch - 69) / 12.0) * bendFactor;
    // Frame samples to advance per oversampled sample.
    const double increment = frequency * (double) frameSize / ((double) oversamplingFactor * sampleRate);

    const int unison = std::clamp ((int) parameters.read (Param::unison), 1, maxUnison);
    const float width = std::clamp (parameters.read (Param::unisonWidth), 0.0f, 1.0f);
    const double detune = (double) std::clamp (parameters.read (Param::unisonDetune), 0.0f, 100.0f);
    const bool stereo = unison > 1 && width > 0.0f && numChannels > 1;
    if (stereo && ! wasStereo)
    {
        // The right-hand filters don't run while the voice is mono, so their states are stale.
        // Taking over the left's lets the right channel go on from what was already sounding.
        antiAliasRight = antiAlias;
        filterRight = filter;
    }
    wasStereo = stereo;

    // Oscillator j: detune x (j / (U - 1) - 1/2) cents; pan width x (2 j / (U - 1) - 1) at equal
    // power, unity at the centre; gains scaled by 1 / sqrt (U).
    double increments[maxUnison];
    float gainLeft[maxUnison], gainRight[maxUnison];
    for (int j = 0; j < unison; ++j)
    {
        if (unison == 1)
        {
            increments[j] = increment;
            gainLeft[j] = gainRight[j] = 1.0f;
            continue;
        }
        const double spread = (double) j / (double) (unison - 1);
        const double scale = 1.0 / std::sqrt ((double) unison);
        increments[j] = increment * std::pow (2.0, detune * (spread - 0.5) / 1200.0);
        // Angles run from 0 (left) to a quarter turn (right). With three oscillators at full width
        // they are 0, 45 and 90 degrees, and the left gains come to 0.816, 0.577 and 0.
        const double angle = ((double) width * (2.0 * spread - 1.0) + 1.0) * 0.78539816339744831;
        gainLeft[j] = (float) (stereo ? std::cos (angle) * 1.4142135623730951 * scale : scale);
        gainRight[j] = (float) (stereo ? std::sin (angle) * 1.4142135623730951 * scale : scale);
    }

    // The filter envelope, when the filter or the scan position follows it.
    const bool filterOn = parameters.read (Param::filterPower) != 0.0f;
    const bool scanning = parameters.read (Param::wtScan) != 0.0f && bank != nullptr && bank->frames != nullptr && bank->count > 0;
    const float envelopeAmount = parameters.read (Param::wtEnvAmt);
    // The envelope advances once per output sample and its values are stored, because scan and
    // cutoff may both need them; calling nextValue in each place would run it at double speed.
    // When neither follows it, it stands still.
    if (filterOn || (scanning && envelopeAmount != 0.0f))
        for (int i = 0; i < n; ++i)
            envelopeValues[(size_t) i] = filterEnvelope.nextValue();

    // The oscillators, sample by sample, into each channel.
    const WaveFrame* frame = wave != nullptr ? *wave : nullptr;
    const int count = scanning ? bank->count : 0;
    const int numOversampled = n * oversamplingFactor;
    float* left = oversampledBuffer.getWritePointer (0);
    float* right = oversampledBuffer.getWritePointer (1);
    const double polarity = parameters.read (Param::phaseInvert) != 0.0f ? -1.0 : 1.0;
    const float* first = nullptr;
    const float* second = nullptr;
    double fade = 0.0;
    // Several oscillators: phases in fixed point for the call, samples in floats.
    unsigned fixedPhases[maxUnison] {}, fixedIncrements[maxUnison] {};
    for (int j = 0; j < unison && unison > 1; ++j)
    {
        fixedPhases[j] = toFixedPhase (phases[(size_t) j]);
        fixedIncrements[j] = toFixedIncrement (scanning || frame != nullptr ? increments[j] : 0.0);
    }
    for (int i = 0; i < numOversampled; ++i)
    {
        const int sample = i / oversamplingFactor;
        // The position is worked out once per output sample and held for the rest of its
        // oversampled group.
        if (scanning && i % oversamplingFactor == 0)
        {
            // The position moves across the block from the last block's value to this one's.
            const int length = blockSamples > 0 ? blockSamples : startSample + n;
            // Counts from the start of the block, not of this call, so split renders follow the
            // same line: in a block of 64, a call starting at 32 begins at 33/64.
            const float progress = std::min (1.0f, (float) (startSample + sample + 1) / (float) length);
            float position = scanFrom + (scanTo - scanFrom) * progress;
            if (envelopeAmount != 0.0f)
                position += envelopeAmount * envelopeValues[(size_t) sample];
            position = std::clamp (position, 0.0f, 1.0f);
            // With 5 frames, position 0.6 gives x = 2.4: frames 2 and 3 with a fade of 0.4.
            // Position 1 gives the last frame twice, with no fade.
            const float x = position * (float) (count - 1);
            const int k = std::clamp ((int) x, 0, count - 1);
            const int next = std::min (k + 1, count - 1);
            first = bank->frames[k].data();
            second = bank->frames[next].data();
            fade = next == k ? 0.0 : (double) (x - (float) k);
        }
        float l = 0.0f, r = 0.0f;
        for (int j = 0; j < unison; ++j)
        {
            float o = 0.0f;
            if (unison > 1)
            {
                const float* table = scanning ? first : frame != nullptr ? frame->data() : nullptr;
                if (table != nullptr)
                    o = fixedStep (table, scanning ? second : nullptr, (float) fade, fixedPhases[j], fixedIncrements[j], (float) polarity);
            }
            else if (scanning)
                o = crossfadeStep (first, second, fade, frameSize, phases[(size_t) j], increments[j], polarity);
            else if (frame != nullptr)
                o = oscillatorStep (frame->data(), (int) frame->size(), phases[(size_t) j], increments[j], polarity);
            // The first oscillator is assigned, not added to zero, since 0 + -0.0 would lose the
            // sign bit.
            l = j == 0 ? gainLeft[j] * o : l + gainLeft[j] * o;
            r = j == 0 ? gainRight[j] * o : r + gainRight[j] * o;
        }
        left[i] = l;
        right[i] = r;
    }
    // Back to doubles, so the next call goes on from here even if the unison count has changed.
    for (int j = 0; j < unison && unison > 1; ++j)
        phases[(size_t) j] = fromFixedPhase (fixedPhases[j]);

    // Must run before the decimation below, which would fold whatever lies above the new half rate
    // back into the audible range.
    antiAlias.process (left, numOversampled);
    if (stereo)
        antiAliasRight.process (right, numOversampled);

    for (int ch = 0; ch < 2; ++ch)
    {
        const float* from = oversampledBuffer.getReadPointer (stereo ? ch : 0);
        float* dest = voiceBuffer.getWritePointer (ch);
        for (int i = 0; i < n; ++i)
            dest[i] = from[i * oversamplingFactor];
    }

    if (filterOn)
    {
        for (int i = 0; i < n; ++i)
        {
            const float e = envelopeValues[(size_t) i];
            const float pitch = parameters.read (Param::filterEnvAmt) * filterFreqMax * e + parameters.read (Param::filterFreq);
            // Skips the power while the pitch holds still. The cached pitch starts as NaN, which
            // is unequal to everything, so the first sample always computes a cutoff.
            if (pitch != lastCutoffPitch)
            {
                lastCutoffPitch = pitch;
                lastCutoff = juce::jlimit (minimumCutoff, maximumCutoff, std::pow ((float) semitoneRatio, pitch));
            }
            cutoffPerSample[(size_t) i] = lastCutoff;
        }
        const int type = (int) parameters.read (Param::filterType);
        filter.setResonance (parameters.read (Param::filterRes));
        filter.processSamples (voiceBuffer.getWritePointer (0), n, type, cutoffPerSample.data());
        if (stereo)
        {
            filterRight.setResonance (parameters.read (Param::filterRes));
            filterRight.processSamples (voiceBuffer.getWritePointer (1), n, type, cutoffPerSample.data());
        }
    }
    // Comes after the filter, since only channel 0 was filtered; channel 1 still holds the
    // unfiltered signal.
    if (! stereo)
        voiceBuffer.copyFrom (1, 0, voiceBuffer, 0, 0, n);

    for (int i = 0; i < n; ++i)
    {
        // One step per sample shared by both channels; a loop over channels outside this one would
        // advance the envelope twice.
        const float e = ampEnvelope.nextValue();
        for (int ch = 0; ch < 2; ++ch)
            voiceBuffer.getWritePointer (ch)[i] *= e;
    }
    // Decibels to a factor: -6 gives about 0.5, while -100 or less is full silence, not 0.00001.
    const float gain = (outputLevelDb > silenceDb ? std::pow (10.0f, outputLevelDb * 0.05f) : 0.0f) * velocityGain;
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::multiply (voiceBuffer.getWritePointer (ch), gain, n);
    // Always added (a buffer flagged clear holds zeros), so a sample is the same sum however the
    // block was split.
    if (n > 0)
        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::add (outputBuffer.getWritePointer (ch, startSample), voiceBuffer.getReadPointer (ch), n);

    if (ampEnvelope.getStage() == CurvedAdsr::idle)
        clearCurrentNote();
}
} // namespace velmora::reference
