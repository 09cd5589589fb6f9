/*
 * Checks the three designers that turn drawn curves and a rate into a 2048-sample frame, first on
 * their own and then inside the plugin processor. The expected frames come from formulas written
 * here, such as a sawtooth of 512 harmonics. Curves have to be published before recalculate is
 * called, because it works from the published values; the fixture does this for its tests. The
 * processor tests change a parameter as a host would and run the message loop until the new frame
 * appears.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "design/ArcPhaseDesigner.h"
#include "design/ChirpPhaseDesigner.h"
#include "design/CurveRasteriser.h"
#include "design/DesignerSet.h"
#include "design/SineDesigner.h"
#include "design/SweepSignal.h"
#include "processor/PluginProcessor.h"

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

/** The three designers on their own, their default curves published, as a fresh instrument has
    them. */
struct DesignerFixture : public ::testing::Test
{
    // The lock comes first because members are built in the order they are declared and the set
    // takes it in its constructor; the references below need the set in turn. GoogleTest builds a
    // new fixture for each test, so no curve or frame carries over.
    juce::CriticalSection outputLock;
    DesignerSet designers { outputLock };
    ArcPhaseDesigner& arc = designers.getArcPhase();
    ChirpPhaseDesigner& chirp = designers.getChirpPhase();
    SineDesigner& sine = designers.getSine();

    DesignerFixture()
    {
        for (int source = 0; source < DesignerSet::numDesigners; ++source)
            designers.get (source).publishCurves();
    }

    // Draws the points as given, without repair, so callers pass a complete list from start to
    // end. The frame does not change until the next recalculate.
    void setCurve (CurveSlot slot, std::vector<MsegPoint> points)
    {
        auto& curve = designers.getCurve (slot);
        curve.points = std::move (points);
        CurveRasteriser::render (curve.points, factorialTable(), curve.values);
    }
};
} // namespace

TEST (Designers, FreshProcessorHoldsTheDefaultFrames)
{
    VelmoraAudioProcessor processor;
    const auto& designers = processor.getDesigners();
    const auto saw = referenceSawtooth();
    EXPECT_EQ (processor.getCurrentWave(), &designers.get (arcPhaseSource).getOutput());
    expectFramesNear (designers.get (arcPhaseSource).getOutput(), saw, 2e-5f);
    EXPECT_EQ (peakOf (designers.get (arcPhaseSource).getOutput()), 1.0f);
    expectFramesNear (designers.get (chirpPhaseSource).getOutput(), saw, 2e-5f);
    // The sine is read at n + 1, so the first sample is already one step in and the last lands on
    // sin (2 pi) = 0.
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_NEAR (designers.get (sineSource).getOutput()[n], std::sin (twoPi * (double) (n + 1) / 2048.0), 1e-5) << n;
    for (float v : designers.getCurve (arcCurveSlot).values)
        ASSERT_EQ (v, 1.0f);
}

TEST (Designers, FreshProcessorSoundsBeforeAnyEditorOpens)
{
    auto processor = std::make_unique<VelmoraAudioProcessor>();
    processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

    float peak = 0.0f;
    // Eight blocks of 512 samples are about 85 ms at 48 kHz. The note goes in with the first block
    // alone, as the events are cleared after each call.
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
    arc.recalculate (1.0f);
    expectFramesNear (arc.getOutput(), referenceSawtooth(), 2e-5f);
    EXPECT_EQ (peakOf (arc.getOutput()), 1.0f);

    // Magnitudes read (1 / k) / peak, peak being the raw sawtooth's largest sample.
    AdditiveSynthesis synth;
    // The synthesiser with zero phases gives the unscaled sawtooth, whose peak is the divisor. It
    // is near 1.85, so the first harmonic should read about 0.54 and the second about 0.27.
    WaveFrame raw {};
    synth.synthesise (AdditiveSynthesis::sawtoothAmplitudes(), HarmonicArray {}, raw);
    const double rawPeak = peakOf (raw);
    for (size_t i = 0; i < numHarmonics; ++i)
    {
        ASSERT_EQ (arc.getPhases()[i], 0.0);
        ASSERT_NEAR (arc.getMagnitudes()[i], (1.0 / (double) (i + 1)) / rawPeak, 1e-5) << i;
    }
}

// The default curve is 1 everywhere, so each phase is 1.5 * 1, wrapped to half a cycle. That
// negates the sine of every harmonic and so the whole frame.
TEST_F (DesignerFixture, ArcHalfCycleRateGivesTheRisingSawtooth)
{
    arc.recalculate (1.5f);

    for (double p : arc.getPhases())
        ASSERT_EQ (p, 0.5);
    const auto saw = referenceSawtooth();
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_NEAR (arc.getOutput()[n], -saw[n], 2e-5f) << n;
}

// Entry i reads column 2i, so 512 phases cover columns 0 to 1022. The last is 3 * 1022 / 1023 =
// 2.997, which wraps to 0.997.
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
    arc.recalculate (1.0f);
    chirp.recalculate (1.0f);
    for (double p : chirp.getPhases())
        ASSERT_EQ (p, 0.0);
    expectFramesNear (chirp.getOutput(), arc.getOutput(), 1e-6f);
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_NEAR (chirp.getChirpSignal()[n], std::sin (twoPi * (double) (n + 1) / 2048.0), 1e-5) << n;

    chirp.recalculate (4.0f);
    // The signal leads by one sample, which at rate 4 is 4 / 2048 of a cycle and shows as phase 1
    // - 4 / 2048 = 0.998 in harmonic 4. At rate 1 the same lead is 1 / 2048, and there the chirp's
    // phase is expected to be exactly 0.
    for (size_t i = 0; i < numHarmonics; ++i)
    {
        if (i == 3)
            EXPECT_NEAR (chirp.getPhases()[i], 1.0 - 4.0 / 2048.0, 1e-6);
        else
            ASSERT_EQ (chirp.getPhases()[i], 0.0) << i;
    }
    EXPECT_EQ (peakOf (chirp.getOutput()), 1.0f);
}

TEST (SweepSignal, UpsamplingAndAFrozenStretch)
{
    std::array<float, curveWidth> values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = i < 512 ? 1.0f : 0.0f;
    values[1023] = 0.5f;

    // Even entries copy a column and odd ones take the mean of two neighbours: entry 1022 is
    // column 511, entry 1023 the mean of columns 511 and 512. Entry 2047 has no right neighbour
    // and repeats the last column.
    const auto up = SweepSignal::upsample (values);
    EXPECT_EQ (up[0], 1.0f);
    EXPECT_EQ (up[1022], 1.0f);
    EXPECT_EQ (up[1023], 0.5f); // mean of 1 and 0
    EXPECT_EQ (up[2046], 0.5f);
    EXPECT_EQ (up[2047], 0.5f);

    // Pitch 0 stops the accumulator: the signal holds its value.
    const auto sweep = SweepSignal::render (up, 8.0f);
    // Entries 1024 to 2044 are 0. Entry 2045 is the mean of 0 and 0.5, where the pitch moves
    // again, so the loop stops before it.
    for (size_t i = 1025; i < 2045; ++i)
        ASSERT_EQ (sweep[i], sweep[1024]) << i;
}

TEST_F (DesignerFixture, SineDefaultsRateAndSilentAmplitude)
{
    sine.recalculate (1.0f);
    EXPECT_NEAR (sine.getMagnitudes()[0], 1.0, 1e-5);
    EXPECT_NEAR (sine.getPhases()[0], 1.0 - 1.0 / 2048.0, 1e-6);
    for (size_t i = 1; i < numHarmonics; ++i)
    {
        ASSERT_EQ (sine.getMagnitudes()[i], 0.0) << i;
        ASSERT_EQ (sine.getPhases()[i], 0.0) << i;
    }

    sine.recalculate (512.0f);
    // At 512 cycles per frame each sample moves a quarter cycle. Reading starts one step in, which
    // gives the sines of 90, 180, 270 and 360 degrees.
    const float pattern[] = { 1.0f, 0.0f, -1.0f, 0.0f };
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_NEAR (sine.getOutput()[n], pattern[n % 4], 1e-6f) << n;

    // Row 399 publishes amplitude 0. A phase means nothing at magnitude 0, so it must read exactly
    // 0 as well.
    setCurve (sineAmpCurveSlot, { { 0, 0.0f, 399.0f, 1 }, { 2, 1023.0f, 399.0f, 1 } });
    sine.recalculate (512.0f);
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_EQ (sine.getOutput()[n], 0.0f) << n;
    for (size_t i = 0; i < numHarmonics; ++i)
    {
        ASSERT_EQ (sine.getMagnitudes()[i], 0.0);
        ASSERT_EQ (sine.getPhases()[i], 0.0);
    }
}

TEST_F (DesignerFixture, SineAmplitudeCurveScalesLinearly)
{
    // A flat line at row 199.5: the columns after the first start from the whole pixel 199,
    // so nearly all of the cycle has amplitude 1 - 199 / 399.
    setCurve (sineAmpCurveSlot, { { 0, 0.0f, 199.5f, 1 }, { 2, 1023.0f, 199.5f, 1 } });
    sine.recalculate (3.0f);
    const double level = 1.0 - 199.0 / 399.0;
    // Rate 3 puts the sine in the third harmonic, index 2, at about 0.501. The level is kept as
    // drawn; the arc and chirp frames are scaled to a peak of 1 instead.
    EXPECT_NEAR (sine.getMagnitudes()[2], level, 1e-4);
    EXPECT_NEAR (peakOf (sine.getOutput()), level, 1e-4);
}

TEST (Designers, EachFollowsItsRateParameterWithoutAnEditor)
{
    // A host automating a designer's rate with no editor open: the frame must follow.
    struct Case { int source; Param parameter; float rate; };
    const Case cases[] { { arcPhaseSource, Param::arcPhaseHz, 1.5f },
                         { chirpPhaseSource, Param::chirpPhaseHz, 4.0f },
                         { sineSource, Param::sineStartHz, 3.0f } };
    for (const auto& c : cases)
    {
        VelmoraAudioProcessor processor;
        auto* parameter = &processor.parameter (c.parameter);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (c.rate));

        // What the designer computes for that rate from the default curves.
        juce::CriticalSection lock;
        DesignerSet expected (lock);
        expected.get (c.source).publishCurves();
        expected.get (c.source).recalculate (c.rate);

        // Runs the message loop for at most 50 * 10 ms and stops once the frames match. Exact
        // equality is fair because both sides run the same designer on the same curves and rate.
        for (int i = 0; i < 50 && processor.getDesigners().get (c.source).getOutput() != expected.get (c.source).getOutput(); ++i)
            velmora::testing::runMessageLoopFor (10);
        EXPECT_EQ (processor.getDesigners().get (c.source).getOutput(), expected.get (c.source).getOutput()) << idOf (c.parameter);
    }

    // At 1.5 cycles every Arc phase is one half: the sawtooth turns upside down.
    VelmoraAudioProcessor processor;
    auto* arcRate = &processor.parameter (Param::arcPhaseHz);
    arcRate->setValueNotifyingHost (arcRate->convertTo0to1 (1.5f));
    velmora::testing::runMessageLoopFor (100);
    const auto saw = referenceSawtooth();
    for (size_t n = 0; n < frameSize; ++n)
        ASSERT_NEAR (processor.getDesigners().get (arcPhaseSource).getOutput()[n], -saw[n], 2e-5f) << n;
}

TEST (Designers, ARestoredStateKeepsItsFramesUntilARateChanges)
{
    VelmoraAudioProcessor source;
    WaveFrame marker {};
    // A flat 0.25 stands apart from what the designer computes: rate 2 on the default curve wraps
    // to phase 0 and gives the sawtooth. Recomputing the frame after the restore would therefore
    // replace the marker and show.
    marker.fill (0.25f);
    source.getDesigners().get (arcPhaseSource).setOutput (marker);
    auto* sourceRate = &source.parameter (Param::arcPhaseHz);
    sourceRate->setValueNotifyingHost (sourceRate->convertTo0to1 (2.0f));
    juce::MemoryBlock state;
    source.getStateInformation (state); // taken before the timer recomputes the frame

    VelmoraAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    velmora::testing::runMessageLoopFor (100);
    EXPECT_EQ (restored.getDesigners().get (arcPhaseSource).getOutput(), marker);

    auto* rate = &restored.parameter (Param::arcPhaseHz);
    rate->setValueNotifyingHost (rate->convertTo0to1 (1.0f));
    velmora::testing::runMessageLoopFor (100);
    expectFramesNear (restored.getDesigners().get (arcPhaseSource).getOutput(), referenceSawtooth(), 2e-5f);
}
