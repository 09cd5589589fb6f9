/*
 * Pins the envelope's timing and curve shapes sample by sample. The helpers push a set of times
 * and curves into an envelope, start a note and collect its values, so an index into the collected
 * vector is a sample count since note-on, or since note-off for a separate release run. Stage
 * lengths come from seconds times the sample rate, and the tests choose rates that make those
 * products easy to count. Parameter pushes stand for block starts, so when and how often they
 * happen matters as well as what they contain.
 */
#include <gtest/gtest.h>

#include "engine/CurvedAdsr.h"

#include <cmath>
#include <vector>

using velmora::CurvedAdsr;

namespace
{
// Times are in seconds. With the default curves of 0 both curve types give a straight line, so a
// test sets only the fields it studies.
struct Times
{
    float attack = 1.0f, decay = 1.0f, sustain = 0.5f, release = 1.0f;
    int attackType = 1, decayType = 1, releaseType = 1;
    float attackCurve = 0.0f, decayCurve = 0.0f, releaseCurve = 0.0f;
};

// Besides storing the values, a push during a note checks whether the running stage has passed its
// length, so pushing the same parameters twice can change the stage.
void apply (CurvedAdsr& env, const Times& t)
{
    env.setParameters ({ t.attackType, t.attackCurve, t.attack, t.decayType, t.decayCurve, t.decay,
                         t.sustain, t.releaseType, t.releaseCurve, t.release });
}

// The note-on comes last because it picks the first stage from the times already set: with attack
// and decay at the minimum it goes straight to sustain.
CurvedAdsr started (double rate, const Times& t)
{
    CurvedAdsr env;
    env.setSampleRate (rate);
    apply (env, t);
    env.noteOn();
    return env;
}

// Advances the caller's envelope, so a second call carries on where the first stopped.
std::vector<float> run (CurvedAdsr& env, int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back (env.nextValue());
    return values;
}
} // namespace

TEST (CurvedAdsr, AttackLengthTruncatesAndRisesToThePeakOnTheNextValue)
{
    Times t;
    t.attack = 0.0625f;
    auto env = started (48000.0, t);
    // A length of 3000 gives only 2999 attack values, counters 0 to 2998. The last is 2998 / 2999,
    // just below 1, and the peak itself arrives as the first decay value.
    const auto values = run (env, 2999);
    EXPECT_EQ (env.getAttackLength(), 3000);
    EXPECT_EQ (values.front(), 0.0f);
    for (size_t i = 1; i < values.size(); ++i)
        ASSERT_GT (values[i], values[i - 1]) << i;
    EXPECT_LT (values.back(), 1.0f);
    // The stage has already moved on once the last attack value is handed out, before the peak is
    // read.
    EXPECT_EQ (env.getStage(), CurvedAdsr::decay);
    EXPECT_EQ (env.nextValue(), 1.0f);

    // 0.01 s * 44100 falls just short of 441 in floating point.
    t.attack = 0.01f;
    auto short44 = started (44100.0, t);
    short44.nextValue();
    EXPECT_EQ (short44.getAttackLength(), 440);
}

TEST (CurvedAdsr, CurveShapesAtTheStatedPoints)
{
    // 1001 Hz and 1 s give length 1001, so counter 500 is exactly halfway (k / (L - 1) = 0.5).
    struct Case
    {
        int type;
        float curve;
        double lo, hi;
    };
    // The type 2 cases raise the halfway point to a power: curve 0.25 gives 0.5 to the power 1/8,
    // about 0.917, and curve -0.25 gives 0.5 to the power 8, about 0.004.
    const Case cases[] = {
        { 1, 0.0f, 0.5 - 1e-6, 0.5 + 1e-6 },                    // zero curve: straight line
        { 2, 0.0f, 0.5 - 1e-6, 0.5 + 1e-6 },
        { 1, 1.0f, 0.99999, 1.0 },                               // x = 12: nearly there
        { 1, -1.0f, 0.0, 0.00001 },                              // x = -12: hardly started
        { 2, 0.25f, std::pow (0.5, 0.125) - 1e-6, std::pow (0.5, 0.125) + 1e-6 },
        { 2, -0.25f, std::pow (0.5, 8.0) - 1e-6, std::pow (0.5, 8.0) + 1e-6 },
    };
    for (const auto& c : cases)
    {
        Times t;
        t.attackType = c.type;
        t.attackCurve = c.curve;
        auto env = started (1001.0, t);
        const auto values = run (env, 501);
        EXPECT_GE (values[500], c.lo) << c.type << " " << c.curve;
        EXPECT_LE (values[500], c.hi) << c.type << " " << c.curve;
    }
}

TEST (CurvedAdsr, EachStageUsesItsOwnCurveType)
{
    // 1024 Hz and 0.125 s give exact lengths of 128: attack values 0..126, decay 127..253,
    // sustain from 254, note-off at 300 and release values 300..427.
    Times base;
    base.attack = base.decay = base.release = 0.125f;
    // The curves must not be zero here: at zero both types are the same straight line and changing
    // the type would alter nothing.
    base.attackCurve = base.decayCurve = base.releaseCurve = 0.5f;
    const auto trace = [] (Times t)
    {
        auto env = started (1024.0, t);
        auto values = run (env, 300);
        env.noteOff();
        // 128 release values and then 12 from the idle envelope, so a release that ran too long
        // would show up as well.
        const auto release = run (env, 140);
        values.insert (values.end(), release.begin(), release.end());
        return values;
    };
    const auto reference = trace (base);
    // The range is half open. It must contain at least one change, so a type that is ignored fails
    // the test, and one changed value outside it fails too.
    const auto differsOnlyIn = [&] (const std::vector<float>& other, size_t from, size_t to)
    {
        bool changedInside = false;
        for (size_t i = 0; i < reference.size(); ++i)
        {
            if (i >= from && i < to)
                changedInside |= other[i] != reference[i];
            else if (other[i] != reference[i])
                return false;
        }
        return changedInside;
    };
    Times t = base;
    t.attackType = 2;
    // Each range skips the first value of its stage, which does not depend on the curve: 0 for the
    // attack, the peak at 127 for the decay and the level reached at 300 for the release.
    EXPECT_TRUE (differsOnlyIn (trace (t), 1, 127));
    t = base;
    t.decayType = 2;
    EXPECT_TRUE (differsOnlyIn (trace (t), 128, 254));
    t = base;
    t.releaseType = 2;
    EXPECT_TRUE (differsOnlyIn (trace (t), 301, 428));
}

TEST (CurvedAdsr, DecaysToSustainWhichFollowsTheParameterBlockByBlock)
{
    Times t;
    t.attack = 1.0f / 1024.0f; // 8 samples at 8192 Hz
    t.decay = 1.0f / 512.0f;   // 16 samples
    t.sustain = 0.25f;
    auto env = started (8192.0, t);
    // Attack fills indices 0 to 6, decay 7 to 21 (15 values for a length of 16), and sustain
    // starts at 22.
    const auto values = run (env, 40);
    EXPECT_EQ (values[0], 0.0f);
    EXPECT_LT (values[6], 1.0f);
    EXPECT_EQ (values[7], 1.0f);    // first decay value is the peak
    EXPECT_GT (values[21], 0.25f);
    EXPECT_EQ (values[22], 0.25f);  // sustain
    EXPECT_EQ (env.getStage(), CurvedAdsr::sustain);
    t.sustain = 0.75f;
    apply (env, t);
    EXPECT_EQ (env.nextValue(), 0.75f);
}

TEST (CurvedAdsr, MinimumAttackAndDecayStartAtSustain)
{
    Times t;
    t.attack = CurvedAdsr::minimumTime;
    t.decay = CurvedAdsr::minimumTime;
    t.sustain = 0.4f;
    auto env = started (48000.0, t);
    EXPECT_EQ (env.getStage(), CurvedAdsr::sustain);
    EXPECT_EQ (env.nextValue(), 0.4f);

    // With only the attack at its minimum, the note skips the rise and starts at the peak.
    t.decay = 0.5f;
    auto peak = started (48000.0, t);
    EXPECT_EQ (peak.nextValue(), 1.0f);
}

TEST (CurvedAdsr, NoteOffDuringAttackReleasesFromTheLevelReached)
{
    for (const float curve : { -0.5f, 0.0f, 0.5f })
    {
        Times t;
        t.attack = 1.0f / 128.0f;  // 64 samples at 8192 Hz
        t.release = 1.0f / 256.0f; // 32 samples
        t.releaseCurve = curve;
        auto env = started (8192.0, t);
        // The straight attack stops at counter 39 of 63, a level of about 0.62.
        const auto attack = run (env, 40);
        env.noteOff();
        EXPECT_EQ (env.getStage(), CurvedAdsr::release);
        const auto release = run (env, 31);
        // The release starts by repeating the last value given out, not the one the attack would
        // have reached next, so there is no step at note-off.
        EXPECT_NEAR (release.front(), attack.back(), 1e-6f);
        for (size_t i = 1; i < release.size(); ++i)
            EXPECT_LT (release[i], release[i - 1]);
        EXPECT_GT (release.back(), 0.0f);
        EXPECT_EQ (env.getStage(), CurvedAdsr::release);
        // Unlike the attack, whose end value is left to the decay, the release gives out its own
        // end value: 32 samples make 32 values, the last exactly 0.
        EXPECT_EQ (env.nextValue(), 0.0f); // the 32nd value ends the release
        EXPECT_EQ (env.getStage(), CurvedAdsr::idle);
    }
}

TEST (CurvedAdsr, ShortenedAttackHoldsItsEndUntilTheNextBlockCheckThenSustains)
{
    for (const int type : { 1, 2 })
    {
        for (const float curve : { -1.0f, -0.5f, 0.0f, 1.0f })
        {
            Times t;
            t.attack = 0.1f;
            t.attackType = type;
            t.attackCurve = curve;
            t.sustain = 0.3f;
            auto env = started (10000.0, t);
            // The counter stands at 600 of about 1000, so the note is well inside the attack when
            // the time shrinks to about 100 samples.
            run (env, 600);

            // The time shrinks below the counter, as an automation move mid-note would do. The
            // check at this push still sees the old length, so the attack runs on in this block,
            // holding its end value instead of extrapolating the curve (which for the negative
            // exponential would grow without bound).
            t.attack = 0.01f;
            apply (env, t);
            ASSERT_EQ (env.getStage(), CurvedAdsr::attack);
            for (const auto v : run (env, 200))
                ASSERT_NEAR (v, 1.0f, 1e-4f) << type << " " << curve;
            EXPECT_EQ (env.getStage(), CurvedAdsr::attack);

            // The next block's check finds the counter past the new length and holds the sustain.
            apply (env, t);
            // The decay is skipped, although its time is still the default 1 s.
            EXPECT_EQ (env.getStage(), CurvedAdsr::sustain);
            EXPECT_EQ (env.nextValue(), 0.3f);
        }
    }
}

TEST (CurvedAdsr, ShortStagesTakeTheirEndValueAtOnceAtEveryRate)
{
    for (const double rate : { 8000.0, 11025.0, 16000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        // These times give lengths of 0, 1 and a few samples at the low rates: 0.00011 s is 0.88
        // samples at 8000 Hz, cut to 0, and 1.2 at 11025 Hz, cut to 1. A length of 1 leaves L - 1
        // = 0 to divide the counter by, hence the checks for finite values.
        for (const float time : { CurvedAdsr::minimumTime, 0.00011f, 0.0002f, 0.0003f })
        {
            for (const float curve : { -1.0f, -0.3f, 0.0f, 0.3f, 1.0f })
            {
                for (const int type : { 1, 2 })
                {
                    Times t;
                    t.attack = t.decay = t.release = time;
                    t.attackCurve = t.decayCurve = t.releaseCurve = curve;
                    t.attackType = t.decayType = t.releaseType = type;
                    t.sustain = 0.6f;
                    auto env = started (rate, t);
                    // Long enough at the highest rate too: 0.0003 s at 192 kHz is 57 samples, so
                    // attack and decay end before 200 and the release before 100.
                    const auto on = run (env, 200);
                    env.noteOff();
                    const auto off = run (env, 100);
                    for (const auto v : on)
                        ASSERT_TRUE (std::isfinite (v) && v >= 0.0f && v <= 1.0f) << rate << " " << time << " " << v;
                    for (const auto v : off)
                        ASSERT_TRUE (std::isfinite (v) && v >= 0.0f && v <= 1.0f) << rate << " " << time << " " << v;
                    EXPECT_EQ (on.back(), 0.6f) << rate << " " << time;
                    // The note ends: a release of 0 samples must not leave it held.
                    EXPECT_EQ (env.getStage(), CurvedAdsr::idle) << rate << " " << time;
                }
            }
        }
    }
}
