// Designer sweeps: frames of a designer with its rate knob moving from one value to another.
#include <gtest/gtest.h>

#include "design/DesignerSweep.h"
#include "processor/PluginProcessor.h"
#include "processor/ParameterLayout.h"

#include <cstring>

using namespace velmora;

namespace
{
constexpr std::array<Param, 3> rateParams { Param::arcPhaseHz, Param::chirpPhaseHz, Param::sineStartHz };

bool sameBits (const WaveFrame& a, const WaveFrame& b) { return std::memcmp (a.data(), b.data(), sizeof (WaveFrame)) == 0; }

/** A drawn curve, so the sweep has more to follow than the default's flat line. */
std::vector<MsegPoint> drawnCurve()
{
    return { { MsegPoint::startPoint, 0.0f, 399.0f, 1 }, { MsegPoint::controlPoint, 300.0f, 20.0f, 3 },
             { MsegPoint::anchorPoint, 600.0f, 200.0f, 6 }, { MsegPoint::endPoint, 1023.0f, 50.0f, 1 } };
}

/** The designer's own output with its knob set to rate. */
WaveFrame outputAt (VelmoraAudioProcessor& p, int source, float rate)
{
    p.setParameterValue (rateParams[(size_t) source], rate);
    p.recalculateDesigner (source);
    return p.getDesigners().get (source).getOutput();
}
} // namespace

TEST (DesignerSweep, EndsAreTheDesignersOwnOutputsBitForBit)
{
    // Per designer: start and end values on and off the knob's step grid, up and down.
    const struct { int source; float start, end; } cases[] {
        { 0, 1.0f, 2.0f }, { 0, 3.3f, 47.25f }, { 0, 64.0f, 1.0f },
        { 1, 1.0f, 2.0f }, { 1, 40.0f, 511.97f }, { 1, 300.0f, 7.0f },
        { 2, 1.0f, 2.0f }, { 2, 12.5f, 200.0f }, { 2, 512.0f, 3.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.source) + ": " + juce::String (c.start) + " -> " + juce::String (c.end));
        VelmoraAudioProcessor p;
        for (int curve = 0; curve < p.getDesigners().get (c.source).getNumCurves(); ++curve)
            p.getDesigners().get (c.source).getCurve (curve).points = drawnCurve();
        p.getDesigners().get (c.source).publishCurves();

        const auto atEnd = outputAt (p, c.source, c.end);
        const auto atStart = outputAt (p, c.source, c.start);
        const float held = p.parameterValue (rateParams[(size_t) c.source]);

        const auto frames = sweepDesigner (p.getDesigners(), c.source, held, c.end, 7);
        ASSERT_EQ (frames.size(), 7u);
        EXPECT_TRUE (sameBits (frames.front(), atStart));
        EXPECT_TRUE (sameBits (frames.back(), atEnd));
        // The live designer is untouched.
        EXPECT_TRUE (sameBits (p.getDesigners().get (c.source).getOutput(), atStart));
        EXPECT_EQ (p.parameterValue (rateParams[(size_t) c.source]), held);

        // Each frame is what the designer gives at that frame's rate, a value the knob holds.
        for (int i = 0; i < 7; ++i)
        {
            const float rate = sweepRate (held, c.end, i, 7, c.source);
            EXPECT_TRUE (sameBits (frames[(size_t) i], outputAt (p, c.source, rate))) << "frame " << i;
            EXPECT_EQ (p.parameterValue (rateParams[(size_t) c.source]), rate) << "frame " << i;
        }
    }
}

TEST (DesignerSweep, RatesMoveLinearlyInTheKnobsScale)
{
    VelmoraAudioProcessor p;
    for (int source = 0; source < 3; ++source)
    {
        auto& parameter = p.parameter (rateParams[(size_t) source]);
        const auto& spec = specOf (rateParams[(size_t) source]);
        const float start = spec.min + 1.0f, end = spec.max - 1.0f;
        const int n = 33;
        const float from = parameter.convertTo0to1 (start), to = parameter.convertTo0to1 (end);
        for (int i = 0; i < n; ++i)
        {
            const float rate = sweepRate (start, end, i, n, source);
            const float expected = from + (to - from) * (float) i / (float) (n - 1);
            // On the knob's step grid, within half a step of the straight line.
            EXPECT_NEAR (parameter.convertTo0to1 (rate), expected, 0.5f * spec.step / (spec.max - spec.min) + 1.0e-6f) << source << " " << i;
            EXPECT_EQ (parameter.convertFrom0to1 (parameter.convertTo0to1 (rate)), rate) << source << " " << i;
        }
    }
}

TEST (DesignerSweep, CountsAndDefaultEndsStayInRange)
{
    const juce::CriticalSection lock;
    DesignerSet designers (lock);
    EXPECT_EQ (sweepDesigner (designers, 0, 1.0f, 2.0f, 1).size(), 2u);
    EXPECT_EQ (sweepDesigner (designers, 1, 1.0f, 2.0f, 1000).size(), 128u);
    EXPECT_EQ (sweepDesigner (designers, 2, 1.0f, std::nanf (""), 2).size(), 2u);

    EXPECT_FLOAT_EQ (defaultSweepEnd (3.0f, 0), 6.0f);
    EXPECT_FLOAT_EQ (defaultSweepEnd (40.0f, 0), 64.0f);
    EXPECT_FLOAT_EQ (defaultSweepEnd (300.0f, 1), 512.0f);
    EXPECT_FLOAT_EQ (defaultSweepEnd (1.5f, 2), 3.0f);
}
