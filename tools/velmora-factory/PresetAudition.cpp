/*
 * Plays a preset through a newly made instrument and reduces the sound to a few figures: peak,
 * RMS, DC and the shape of its spectrum. auditionPreset restores the state, prepares the processor
 * and renders block by block, gathering level sums and a mono mix on the way; bandSpectrum then
 * turns the mix into bands. Comparing, judging and describing work on the resulting figures alone,
 * so one render per preset is enough for any number of comparisons.
 */
#include "PresetAudition.h"

#include "processor/PluginProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace velmora::factory
{
namespace
{
constexpr std::array<int, 4> chordNotes { 60, 64, 67, 71 };
constexpr int blockSize = 512;
constexpr int spectrumOrder = 11;
// 2048 samples, which at 48 kHz puts the bins 48000 / 2048 = 23.4 Hz apart.
constexpr int spectrumSize = 1 << spectrumOrder;
/** Bands of a sixth of an octave from 40 Hz up to 16 kHz. */
constexpr double lowestBandHz = 40.0, highestBandHz = 16000.0, bandsPerOctave = 6.0;
/** How far below its loudest band a spectrum's bands are counted: quieter bands (below the notes,
    leakage, the noise of nothing) read as this floor, so they neither dominate the distance nor
    make it depend on the render's level. */
constexpr double bandRangeDb = 60.0;

// Silence gives -INFINITY, which fails the peak limit and is printed as "-inf".
double toDb (double linear) { return linear > 0.0 ? 20.0 * std::log10 (linear) : -INFINITY; }

// Averages the power of Hann-windowed frames that do not overlap. Samples after the last whole
// frame are left out: a render of 120000 samples gives 58 frames and leaves 1216.
std::vector<double> bandSpectrum (const std::vector<float>& mono)
{
    juce::dsp::FFT fft (spectrumOrder);
    juce::dsp::WindowingFunction<float> window ((size_t) spectrumSize, juce::dsp::WindowingFunction<float>::hann, false);
    std::vector<double> power ((size_t) spectrumSize / 2 + 1, 0.0);
    // The transform works in place and needs twice the frame's length, so each frame has to be
    // cleared and filled in anew.
    std::vector<float> buffer (2 * (size_t) spectrumSize);
    int frames = 0;
    for (size_t start = 0; start + (size_t) spectrumSize <= mono.size(); start += (size_t) spectrumSize)
    {
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        std::copy_n (mono.begin() + (std::ptrdiff_t) start, spectrumSize, buffer.begin());
        window.multiplyWithWindowingTable (buffer.data(), (size_t) spectrumSize);
        fft.performFrequencyOnlyForwardTransform (buffer.data(), true);
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += (double) buffer[k] * (double) buffer[k];
        ++frames;
    }

    std::vector<double> bands;
    const double binHz = auditionSampleRate / (double) spectrumSize;
    for (double low = lowestBandHz; low < highestBandHz; low *= std::pow (2.0, 1.0 / bandsPerOctave))
    {
        const double high = low * std::pow (2.0, 1.0 / bandsPerOctave);
        double sum = 0.0;
        int bins = 0;
        // A bin belongs to the band with low <= frequency < high, so none counts twice. A low band
        // can be narrower than the bin spacing: 40 to 44.9 Hz lies between the bins at 23.4 and
        // 46.9 Hz, so its mean stays 0 and it ends up at the floor.
        for (auto k = (size_t) std::ceil (low / binHz); (double) k * binHz < high && k < power.size(); ++k)
        {
            sum += power[k];
            ++bins;
        }
        const double mean = bins > 0 && frames > 0 ? sum / (double) (bins * frames) : 0.0;
        bands.push_back (mean > 0.0 ? 10.0 * std::log10 (mean) : -INFINITY);
    }
    // With the loudest band at -20 dB, anything below -80 dB reads as -80. If all bands are empty
    // they become 0, so a silent render gets a flat spectrum instead of infinities that would turn
    // distances into NaN.
    const double loudest = *std::max_element (bands.begin(), bands.end());
    for (auto& b : bands)
        b = std::isfinite (loudest) ? std::max (b, loudest - bandRangeDb) : 0.0;
    double average = 0.0;
    for (const auto b : bands)
        average += b;
    average /= (double) bands.size();
    for (auto& b : bands)
        b -= average;
    return bands;
}
} // namespace

Audition auditionPreset (const juce::MemoryBlock& presetState)
{
    VelmoraAudioProcessor processor;
    processor.setStateInformation (presetState.getData(), (int) presetState.getSize());
    // Has to follow the restored state, since the designers are recomputed from it.
    processor.initialiseDesigners();
    processor.setPlayConfigDetails (0, 2, auditionSampleRate, blockSize);
    processor.prepareToPlay (auditionSampleRate, blockSize);

    const auto holdSamples = (juce::int64) std::llround (auditionHoldSeconds * auditionSampleRate);
    const auto totalSamples = holdSamples + (juce::int64) std::llround (auditionTailSeconds * auditionSampleRate);
    const auto velocity = (juce::uint8) auditionVelocity;

    Audition result;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    std::vector<float> mono;
    mono.reserve ((size_t) totalSamples);
    double sumSquares = 0.0, peak = 0.0;
    std::array<double, 2> sums {};
    // 120000 samples make 234 blocks of 512 and a last one of 192.
    for (juce::int64 start = 0; start < totalSamples; start += blockSize)
    {
        const int n = (int) std::min<juce::int64> (blockSize, totalSamples - start);
        midi.clear();
        if (start == 0)
            for (const int note : chordNotes)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), 0);
        // The half-open range puts the release into exactly one block: sample 72000 falls into the
        // block starting at 71680, at offset 320.
        if (holdSamples >= start && holdSamples < start + n)
            for (const int note : chordNotes)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), (int) (holdSamples - start));

        buffer.setSize (2, n, false, false, true);
        buffer.clear();
        {
            // JUCE's plug-in wrappers also hold this lock around processBlock.
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }
        for (int i = 0; i < n; ++i)
        {
            const float l = buffer.getSample (0, i), r = buffer.getSample (1, i);
            if (! std::isfinite (l) || ! std::isfinite (r))
            {
                // One NaN would spoil every sum, so the sample is left out of them; the zero keeps
                // the mono mix at full length.
                result.finite = false;
                mono.push_back (0.0f);
                continue;
            }
            peak = std::max ({ peak, (double) std::abs (l), (double) std::abs (r) });
            sumSquares += (double) l * l + (double) r * r;
            sums[0] += l;
            sums[1] += r;
            mono.push_back (0.5f * (l + r));
        }
    }

    const double count = (double) totalSamples;
    // Two channels add two squares per sample, hence 2 * count.
    const double rms = std::sqrt (sumSquares / (2.0 * count));
    result.peakDb = toDb (peak);
    result.rmsDb = toDb (rms);
    result.dcRatio = rms > 0.0 ? std::max (std::abs (sums[0]), std::abs (sums[1])) / count / rms : 0.0;
    result.bandsDb = bandSpectrum (mono);
    return result;
}

// Differences of 3 and 4 dB over two bands give sqrt (25 / 2) = 3.5 dB. Without bands the distance
// is 0.
double spectralDistance (const Audition& a, const Audition& b)
{
    const size_t n = std::min (a.bandsDb.size(), b.bandsDb.size());
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const double d = a.bandsDb[i] - b.bandsDb[i];
        sum += d * d;
    }
    return std::sqrt (sum / (double) n);
}

juce::StringArray auditionProblems (const Audition& audition)
{
    juce::StringArray problems;
    if (! audition.finite)
        problems.add ("samples that are not finite");
    // Both limits themselves pass.
    if (! (audition.peakDb >= minimumPeakDb && audition.peakDb <= maximumPeakDb))
        problems.add ("peak outside " + juce::String (minimumPeakDb, 1) + " .. " + juce::String (maximumPeakDb, 1) + " dBFS");
    if (audition.dcRatio > maximumDcRatio)
        problems.add ("DC above " + juce::String (100.0 * maximumDcRatio, 0) + " % of the RMS");
    return problems;
}

juce::String describeAudition (const Audition& audition)
{
    const auto db = [] (double value) { return std::isfinite (value) ? juce::String (value, 1) : juce::String ("-inf"); };
    return "peak " + db (audition.peakDb) + " dBFS, RMS " + db (audition.rmsDb) + " dBFS, DC "
           + juce::String (100.0 * audition.dcRatio, 2) + " %";
}
} // namespace velmora::factory
