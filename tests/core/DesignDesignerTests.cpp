#include <gtest/gtest.h>

#include "design/model/ArcPhaseDesigner.h"
#include "design/model/ChirpPhaseDesigner.h"
#include "design/model/CurveRasteriser.h"
#include "design/model/CurveSlot.h"
#include "design/model/SineDesigner.h"
#include "design/model/SweepSignal.h"
#include "engine/PluginProcessor.h"

#include <cmath>
#include <memory>

using namespace velmora;

namespace
{
constexpr double twoPi = 2.0 * 3.14159265358979323846;

/** The normalised falling sawtooth: sum of sin (2 pi k n / 2048) / k over 512 harmonics. */
WaveFrame referenceSawtooth()
{
    std::array<double, frameSize> raw {};
    double peak = 0.0;
    for (size_t n = 0; n < raw.size(); ++n)
    {
        double s = 0.0;
        for (int k = 1; k <= numHarmonics; ++k)
            s += std::sin (twoPi * (double) k * (double) n / 2048.0) / (double) k;
        raw[n] = s;
        peak = std::max (peak, std::abs (s));
    }
    WaveFrame out {};
    for (size_t n = 0; n < raw.size(); ++n)
        out[n] = (float) (raw[n] / peak);
    return out;
}

float peakOf (const WaveFrame& w)
{
    float p = 0.0f;
    for (float s : w)
        p = std::max (p, std::abs (s));
    return p;
}

void expectFramesNear (const WaveFrame& a, const WaveFrame& b, float tolerance)
{
    for (size_t n = 0; n < a.size(); ++n)
        ASSERT_NEAR (a[n], b[n], tolerance) << "sample " << n;
}

struct DesignerFixture : public ::testing::Test
{
    std::unique_ptr<VelmoraAudioProcessor> processor = std::make_unique<VelmoraAudioProcessor>();

    void setParameter (const char* id, float value)
    {
        auto* p = processor->apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    void setCurve (CurveSlot slot, std::vector<MsegPoint> points)
    {
        *processor->curvePointLists[slot] = std::move (points);
        CurveRasteriser::render (*processor->curvePointLists[slot], processor->factorialTable, processor->curveValues[slot]);
    }
};
} // namespace

TEST_F (DesignerFixture, FreshProcessorHoldsTheDefaultFrames)
{
    const auto saw = referenceSawtooth();
    EXPECT_EQ (processor->currentWave, &processor->arcWave);
    expectFramesNear (processor->arcWave, saw, 2e-5f);
    EXPECT_EQ (peakOf (processor->arcWave), 1.0f);
    expectFramesNear (processor->chirpWave, saw, 2e-5f);
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_NEAR (processor->sineWave[n], std::sin (twoPi * (double) (n + 1) / 2048.0), 1e-5) << n;
    for (float v : processor->curveValues[arcCurveSlot])
        ASSERT_EQ (v, 1.0f);
}

TEST_F (DesignerFixture, FreshProcessorSoundsBeforeAnyEditorOpens)
{
    processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

    float peak = 0.0f;
    for (int block = 0; block < 8; ++block)
    {
        buffer.clear();
        processor->processBlock (buffer, midi);
        midi.clear();
        peak = std::max (peak, buffer.getMagnitude (0, 0, buffer.getNumSamples()));
    }
    EXPECT_GT (peak, 0.05f);
}

TEST_F (DesignerFixture, ArcDefaultIsTheSawtoothWithZeroPhasesAndScaledMagnitudes)
{
    ArcPhaseDesigner designer;
    const auto& wave = designer.recalculate (*processor);
    expectFramesNear (wave, referenceSawtooth(), 2e-5f);
    EXPECT_EQ (peakOf (processor->arcWave), 1.0f);

    // Magnitudes read (1 / k) / peak, peak being the raw sawtooth's largest sample.
    AdditiveSynthesis synth;
    WaveFrame raw {};
    synth.synthesise (processor->amplitudeTable, HarmonicArray {}, raw);
    const double rawPeak = peakOf (raw);
    for (size_t i = 0; i < numHarmonics; ++i)
    {
        ASSERT_EQ (processor->arcPhases[i], 0.0);
        ASSERT_NEAR (processor->arcMagnitudes[i], (1.0 / (double) (i + 1)) / rawPeak, 1e-5) << i;
    }
}

TEST_F (DesignerFixture, ArcHalfCycleRateGivesTheRisingSawtooth)
{
    setParameter (ids::arcPhaseHz, 1.5f);
    ArcPhaseDesigner designer;
    designer.recalculate (*processor);

    for (double p : processor->arcPhases)
        ASSERT_EQ (p, 0.5);
    const auto saw = referenceSawtooth();
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_NEAR (processor->arcWave[n], -saw[n], 2e-5f) << n;
}

TEST (ArcPhaseDesigner, PhasesSampleEverySecondColumnAndWrap)
{
    std::array<float, curveWidth> values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = (float) i / 1023.0f;

    HarmonicArray phases {};
    ArcPhaseDesigner::computePhases (values, 3.0f, phases);
    for (size_t i = 0; i < phases.size(); ++i)
    {
        const float p = 3.0f * values[2 * i];
        ASSERT_NEAR (phases[i], p - std::floor (p), 1e-6) << i;
        ASSERT_GE (phases[i], 0.0);
        ASSERT_LT (phases[i], 1.0);
    }
}

TEST_F (DesignerFixture, ChirpDefaultsSnapToTheSawtoothAndRateFourShiftsHarmonicFour)
{
    ChirpPhaseDesigner designer;
    designer.recalculate (*processor);
    for (double p : processor->chirpPhases)
        ASSERT_EQ (p, 0.0);
    expectFramesNear (processor->chirpWave, processor->arcWave, 1e-6f);
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_NEAR (designer.chirpSignal()[n], std::sin (twoPi * (double) (n + 1) / 2048.0), 1e-5) << n;

    setParameter (ids::chirpPhaseHz, 4.0f);
    designer.recalculate (*processor);
    for (size_t i = 0; i < numHarmonics; ++i)
    {
        if (i == 3)
            EXPECT_NEAR (processor->chirpPhases[i], 1.0 - 4.0 / 2048.0, 1e-6);
        else
            ASSERT_EQ (processor->chirpPhases[i], 0.0) << i;
    }
    EXPECT_EQ (peakOf (processor->chirpWave), 1.0f);
}

TEST (SweepSignal, UpsamplingAndAFrozenStretch)
{
    std::array<float, curveWidth> values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = i < 512 ? 1.0f : 0.0f;
    values[1023] = 0.5f;

    const auto up = SweepSignal::upsample (values);
    EXPECT_EQ (up[0], 1.0f);
    EXPECT_EQ (up[1022], 1.0f);
    EXPECT_EQ (up[1023], 0.5f); // mean of 1 and 0
    EXPECT_EQ (up[2046], 0.5f);
    EXPECT_EQ (up[2047], 0.5f);

    // Pitch 0 stops the accumulator: the signal holds its value.
    const auto sweep = SweepSignal::render (up, 8.0f);
    for (size_t i = 1025; i < 2045; ++i)
        ASSERT_EQ (sweep[i], sweep[1024]) << i;
}

TEST_F (DesignerFixture, SineDefaultsRateAndSilentAmplitude)
{
    SineDesigner designer;
    designer.recalculate (*processor);
    EXPECT_NEAR (processor->sineMagnitudes[0], 1.0, 1e-5);
    EXPECT_NEAR (processor->sinePhases[0], 1.0 - 1.0 / 2048.0, 1e-6);
    for (size_t i = 1; i < numHarmonics; ++i)
    {
        ASSERT_EQ (processor->sineMagnitudes[i], 0.0) << i;
        ASSERT_EQ (processor->sinePhases[i], 0.0) << i;
    }

    setParameter (ids::sineStartHz, 512.0f);
    designer.recalculate (*processor);
    const float pattern[] = { 1.0f, 0.0f, -1.0f, 0.0f };
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_NEAR (processor->sineWave[n], pattern[n % 4], 1e-6f) << n;

    setCurve (sineAmpCurveSlot, { { 0, 0.0f, 399.0f, 1 }, { 2, 1023.0f, 399.0f, 1 } });
    designer.recalculate (*processor);
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_EQ (processor->sineWave[n], 0.0f) << n;
    for (size_t i = 0; i < numHarmonics; ++i)
    {
        ASSERT_EQ (processor->sineMagnitudes[i], 0.0);
        ASSERT_EQ (processor->sinePhases[i], 0.0);
    }
}

TEST_F (DesignerFixture, SineAmplitudeCurveScalesLinearly)
{
    // A flat line at row 199.5: the columns after the first start from the whole pixel 199,
    // so nearly all of the cycle has amplitude 1 - 199 / 399.
    setCurve (sineAmpCurveSlot, { { 0, 0.0f, 199.5f, 1 }, { 2, 1023.0f, 199.5f, 1 } });
    setParameter (ids::sineStartHz, 3.0f);
    SineDesigner designer;
    designer.recalculate (*processor);
    const double level = 1.0 - 199.0 / 399.0;
    EXPECT_NEAR (processor->sineMagnitudes[2], level, 1e-4);
    EXPECT_NEAR (peakOf (processor->sineWave), level, 1e-4);
}
