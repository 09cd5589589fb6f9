// The factory wavetables, each made here from the instrument's own code: additive spectra through
// AdditiveSynthesis, shaped cycles band-limited by a transform, and sweeps of the three designers
// through DesignerSweep with curves set here. Nothing is sampled or copied from elsewhere.
#include "WavetableRecipes.h"

#include "PresetRecipe.h"

#include "design/AdditiveSynthesis.h"
#include "design/DesignerSet.h"
#include "design/DesignerSweep.h"
#include "design/WaveSource.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace velmora::factory
{
namespace
{
constexpr double pi = juce::MathConstants<double>::pi;
constexpr double twoPi = 2.0 * pi;

/** Frame i's place in the table, 0 .. 1. */
double positionOf (int i, int numFrames) { return numFrames > 1 ? (double) i / (double) (numFrames - 1) : 0.0; }

/** The frames of an additive table: spectrum (t, amplitudes) fills the amplitudes (entry k - 1:
    harmonic k) of the frame at position t; phases all 0 (sines). */
std::vector<WaveFrame> additive (int numFrames, const std::function<void (double, HarmonicArray&)>& spectrum)
{
    AdditiveSynthesis synthesis;
    const HarmonicArray phases {};
    std::vector<WaveFrame> frames ((size_t) numFrames);
    for (int i = 0; i < numFrames; ++i)
    {
        // Cleared for every frame, because some spectra set just a few entries and the organ one
        // adds to what is there.
        HarmonicArray amplitudes {};
        spectrum (positionOf (i, numFrames), amplitudes);
        synthesis.synthesise (amplitudes, phases, frames[(size_t) i]);
    }
    return frames;
}

/** Harmonics up to this one keep their level in a shaped cycle; above it they fade out by a
    raised cosine, gone at bandLimitTop (the highest a designer makes). */
constexpr int bandLimitKnee = 192;
// The fade reaches 0 at this harmonic, so the last one with any level is bandLimitTop - 1.
constexpr int bandLimitTop = numHarmonics;

/** The frames of a shaped table: shape (t, phase 0 .. 1) is the cycle's value at that phase for the
    frame at position t; each cycle is band-limited (no DC, the top harmonics faded out). */
std::vector<WaveFrame> shaped (int numFrames, const std::function<double (double, double)>& shape)
{
    // The transform's size, 2 to the power fftOrder, must equal frameSize, since one cycle fills
    // it exactly and bin k is then harmonic k.
    juce::dsp::FFT fft (AdditiveSynthesis::fftOrder);
    std::vector<WaveFrame> frames ((size_t) numFrames);
    // JUCE's real-only transforms work in place and need room for twice the transform size:
    // samples go into the first half, and the spectrum comes back as pairs of real and imaginary
    // parts.
    std::vector<float> buffer (2 * (size_t) frameSize);
    for (int i = 0; i < numFrames; ++i)
    {
        const double t = positionOf (i, numFrames);
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        for (int n = 0; n < frameSize; ++n)
            buffer[(size_t) n] = (float) shape (t, (double) n / (double) frameSize);
        fft.performRealOnlyForwardTransform (buffer.data());
        // The inverse transform reads just bins 0 to frameSize / 2, so the mirrored upper bins
        // need no gain.
        for (int k = 0; k <= frameSize / 2; ++k)
        {
            double gain = 1.0;
            if (k == 0 || k >= bandLimitTop)
                gain = 0.0;
            else if (k > bandLimitKnee)
                gain = 0.5 * (1.0 + std::cos (pi * (double) (k - bandLimitKnee) / (double) (bandLimitTop - bandLimitKnee)));
            // Both parts of the bin get the same gain, which changes the harmonic's level and
            // keeps its phase.
            buffer[2 * (size_t) k] *= (float) gain;
            buffer[2 * (size_t) k + 1] *= (float) gain;
        }
        fft.performRealOnlyInverseTransform (buffer.data());
        std::copy_n (buffer.begin(), frameSize, frames[(size_t) i].begin());
    }
    return frames;
}

/** The frames of a designer sweep: the designer's curves set from recipe points, its knob moving
    from startRate to endRate. */
std::vector<WaveFrame> designerSweep (int source, const std::vector<std::vector<RecipePoint>>& curves, float startRate,
                                      float endRate, int numFrames)
{
    // Declared before the designers that are given it, so it is destroyed after them.
    const juce::CriticalSection lock;
    DesignerSet designers (lock);
    auto& designer = designers.get (source);
    // Lists go to the designer's curves by position. Lists beyond its number of curves are
    // ignored, and a curve without a list keeps the points it was constructed with.
    for (size_t c = 0; c < curves.size() && (int) c < designer.getNumCurves(); ++c)
        designer.getCurve ((int) c).points = curvePoints (curves[c]);
    // Publishing comes once all points are written and before the sweep runs, so the sweep does
    // not start from unpublished edits.
    designer.publishCurves();
    return sweepDesigner (designers, source, startRate, endRate, numFrames);
}

/** A peak of the spectral envelope: a bell of width `width` harmonics around `centre`. */
double bell (double k, double centre, double width)
{
    // The height is 1 at the centre, about 0.61 one width away and about 0.14 two widths away.
    const double d = (k - centre) / width;
    return std::exp (-0.5 * d * d);
}

/** Vowel formants (first and second, Hz) on a fundamental of formantFundamental, in the order
    the table passes them. */
constexpr double formantFundamental = 110.0;
// Dividing by formantFundamental turns a row into harmonic numbers: 800 Hz is harmonic 7.27, and a
// peak may lie between two harmonics. Five rows make four transitions, and the spectrum code takes
// the count from this array.
constexpr std::array<std::array<double, 2>, 5> vowelFormants { { { 800.0, 1150.0 }, { 400.0, 2000.0 }, { 290.0, 2500.0 },
                                                                  { 450.0, 800.0 }, { 330.0, 650.0 } } };

/** Drawbar settings (levels 0..8 at harmonics 1, 2, 3, 4, 5, 6, 8), one per stretch of the table. */
constexpr std::array<int, 7> drawbarHarmonics { 1, 2, 3, 4, 5, 6, 8 };
// Column d belongs to drawbarHarmonics[d], so the last column is harmonic 8 and harmonic 7 is
// never set. The rows are the points between which the table blends.
constexpr std::array<std::array<double, 7>, 5> registrations { { { 8, 0, 0, 0, 0, 0, 0 },
                                                                 { 8, 8, 0, 0, 0, 0, 0 },
                                                                 { 8, 8, 8, 0, 0, 0, 0 },
                                                                 { 8, 6, 8, 4, 0, 3, 2 },
                                                                 { 8, 8, 8, 8, 6, 6, 8 } } };

// Eases from 0 to 1 with no slope at either end, so a path through several points slows down at
// each of them: 0.25 gives 0.156, 0.5 gives 0.5. Input outside 0 .. 1 is clamped.
double smoothStep (double x)
{
    x = juce::jlimit (0.0, 1.0, x);
    return x * x * (3.0 - 2.0 * x);
}

// Each entry gives a name, a description, a frame count and a function that makes the frames. The
// functions capture nothing and run when makeWavetable calls them, so building this list computes
// no audio. Absolute levels in them do not matter, because makeWavetable scales each frame by its
// own peak; the balance between harmonics does.
std::vector<WavetableRecipe> makeRecipes()
{
    std::vector<WavetableRecipe> recipes;

    recipes.push_back ({ "Harmonic Bloom", "A sine whose harmonic series opens up, frame by frame, into a full bright sawtooth.", 32,
                         [] (int n)
                         {
                             return additive (n, [] (double t, HarmonicArray& a)
                             {
                                 // The harmonic distance over which the level falls by a factor of
                                 // e. At t = 0 it is 0.35, leaving harmonic 2 at about 0.03 of the
                                 // fundamental; at t = 1 it is 60.35, which brings harmonic 2 to
                                 // 0.49, near a sawtooth's 0.5. The 0.35 also keeps the divisor
                                 // above 0, and the cube leaves most of the opening to the later
                                 // frames.
                                 const double reach = 0.35 + 60.0 * t * t * t;
                                 for (size_t k = 1; k <= a.size(); ++k)
                                     a[k - 1] = std::exp (-(double) (k - 1) / reach) / (double) k;
                             });
                         } });

    recipes.push_back ({ "Formant Vowels", "A sawtooth spectrum shaped by two moving formant peaks, through the vowels a, e, i, o and u.", 64,
                         [] (int n)
                         {
                             return additive (n, [] (double t, HarmonicArray& a)
                             {
                                 const double along = t * (double) (vowelFormants.size() - 1);
                                 // Capped at the last pair so that from + 1 stays inside the
                                 // table: at t = 1, along is 4, from is 3 and the blend is 1,
                                 // which lands on the last vowel. At t = 0.375, along is 1.5, so
                                 // the second and third vowels mix equally and f1 is 345 / 110 =
                                 // 3.14.
                                 const auto from = (size_t) std::min ((int) along, (int) vowelFormants.size() - 2);
                                 const double blend = smoothStep (along - (double) from);
                                 const double f1 = juce::jmap (blend, vowelFormants[from][0], vowelFormants[from + 1][0]) / formantFundamental;
                                 const double f2 = juce::jmap (blend, vowelFormants[from][1], vowelFormants[from + 1][1]) / formantFundamental;
                                 for (size_t k = 1; k <= a.size(); ++k)
                                 {
                                     const double h = (double) k;
                                     // The 0.08 keeps a little of every harmonic between the
                                     // peaks. The smaller third bell, at twice the second formant,
                                     // adds brightness, and the square root tilts the whole
                                     // spectrum down towards the top.
                                     a[k - 1] = (0.08 + bell (h, f1, 1.6) + 0.6 * bell (h, f2, 2.4) + 0.2 * bell (h, 2.0 * f2, 3.0)) / std::sqrt (h);
                                 }
                             });
                         } });

    recipes.push_back ({ "Odd Even", "From a square (odd harmonics) through a sawtooth to a hollow octave-heavy tone (even harmonics).", 32,
                         [] (int n)
                         {
                             return additive (n, [] (double t, HarmonicArray& a)
                             {
                                 // The two halves of the table do separate work: even harmonics
                                 // rise from 0 to 1 by t = 0.5, then odd ones fall from 1 to 0.15.
                                 // In the middle both are 1, a plain 1 / k sawtooth. Harmonic 1 is
                                 // left out of the fall so that the fundamental stays at full
                                 // level.
                                 const double even = juce::jlimit (0.0, 1.0, 2.0 * t);
                                 const double odd = 1.0 - 0.85 * juce::jlimit (0.0, 1.0, 2.0 * t - 1.0);
                                 for (size_t k = 1; k <= a.size(); ++k)
                                     a[k - 1] = (k == 1 ? 1.0 : (k % 2 == 1 ? odd : even)) / (double) k;
                             });
                         } });

    recipes.push_back ({ "Sync Sweep", "A sawtooth restarted at every cycle while its own rate rises from one to eight times the note.", 64,
                         [] (int n)
                         {
                             return shaped (n, [] (double t, double x)
                             {
                                 // The square gives more frames to the low ratios: t = 0.5 reaches
                                 // 2.75, and t = 1 reaches 8.
                                 const double ratio = 1.0 + 7.0 * t * t;
                                 const double phase = ratio * x;
                                 // Subtracting the floor wraps the faster sawtooth, while x
                                 // starting again at 0 in each cycle is the sync. The second
                                 // factor falls from 1 to 0.5 along the cycle, which makes the
                                 // teeth unequal; without it, ratio 8 would repeat eight times per
                                 // cycle and lose its fundamental.
                                 return (2.0 * (phase - std::floor (phase)) - 1.0) * (1.0 - 0.5 * x);
                             });
                         } });

    recipes.push_back ({ "Arc Cycles", "The Arc Phase designer over a rising arc of phases, its Phase Cycle swept from 1 to 24.", 32,
                         [] (int n)
                         {
                             // One curve of four points. The point at 256 has weight 3, so it
                             // bends the stretch between the start and the anchor at 640 and is
                             // not itself passed through. curvePoints replaces the weights of the
                             // first and last points.
                             return designerSweep (arcPhaseSource, { { { 0, 0.0f, 6 }, { 256, 0.9f, 3 }, { 640, 0.6f, 6 }, { 1023, 1.0f, 6 } } },
                                                   1.0f, 24.0f, n);
                         } });

    recipes.push_back ({ "Chirp Ratios", "The Chirp Phase designer with a bowed rising chirp, its Chirp Ratio swept from 2 to 96.", 32,
                         [] (int n)
                         {
                             // The control point at 700 lies far below the straight line between
                             // the ends (0.1 against about 0.7), so the curve stays low and does
                             // most of its rise late.
                             return designerSweep (chirpPhaseSource, { { { 0, 0.05f, 6 }, { 700, 0.1f, 4 }, { 1023, 1.0f, 6 } } },
                                                   2.0f, 96.0f, n);
                         } });

    recipes.push_back ({ "Sine Sweep", "The Sine designer with a falling pitch under a swell of amplitude, its start ratio swept from 1 to 12.", 32,
                         [] (int n)
                         {
                             // The order of the lists matters: the first is the pitch curve and
                             // the second the amplitude curve. The amplitude starts and ends at 0.
                             return designerSweep (sineSource,
                                                   { { { 0, 1.0f, 6 }, { 300, 0.2f, 3 }, { 1023, 0.45f, 6 } },
                                                     { { 0, 0.0f, 6 }, { 200, 1.0f, 6 }, { 800, 0.7f, 2 }, { 1023, 0.0f, 6 } } },
                                                   1.0f, 12.0f, n);
                         } });

    recipes.push_back ({ "Pulse Width", "A pulse wave narrowing from a square (50 %) to a thin 4 % pulse.", 32,
                         [] (int n)
                         {
                             return additive (n, [] (double t, HarmonicArray& a)
                             {
                                 const double duty = 0.5 - 0.46 * t;
                                 for (size_t k = 1; k <= a.size(); ++k)
                                 {
                                     const double h = (double) k;
                                     // The same fade as in shaped, worked out here because this
                                     // table is made from a spectrum and does not pass through
                                     // that function.
                                     const double fade = h <= bandLimitKnee ? 1.0 : 0.5 * (1.0 + std::cos (pi * (h - bandLimitKnee) / (double) (bandLimitTop - bandLimitKnee)));
                                     // The size of a pulse's harmonic h at this duty. At 0.5 the
                                     // even harmonics vanish, leaving a square; at 0.04 the first
                                     // gap is at harmonic 25. The sign is dropped and all phases
                                     // are 0, so in between the frames have a pulse's spectrum but
                                     // not its exact outline.
                                     a[k - 1] = std::abs (std::sin (pi * h * duty)) / h * fade;
                                 }
                             });
                         } });

    recipes.push_back ({ "Spectral Comb", "A sawtooth through a comb of notches that slides along the harmonics, like a slow phaser.", 32,
                         [] (int n)
                         {
                             return additive (n, [] (double t, HarmonicArray& a)
                             {
                                 for (size_t k = 1; k <= a.size(); ++k)
                                 {
                                     const double h = (double) k;
                                     // Peaks lie six harmonics apart and move up with t: at t = 0
                                     // they are at 6, 12 and so on, with notches at 3 and 9; at t
                                     // = 0.5 the two have changed places. At t = 1 the comb has
                                     // moved one full period, so the last frame matches the first.
                                     const double comb = 0.5 * (1.0 + std::cos (twoPi * (h / 6.0 - t)));
                                     // Squaring the comb narrows its peaks, and the 0.05 keeps the
                                     // notches from silencing a harmonic.
                                     a[k - 1] = (0.05 + 0.95 * comb * comb) / h;
                                 }
                             });
                         } });

    recipes.push_back ({ "Bell Partials", "Sparse, bell-like partials (1, 2, 3, 5, 7, 9, 12, 16 and 21 of a low root) whose upper ones die away.", 16,
                         [] (int n)
                         {
                             return additive (n, [] (double t, HarmonicArray& a)
                             {
                                 // The two arrays are paired by index and must stay the same
                                 // length. The largest partial must also fit in the HarmonicArray,
                                 // as it is used as an index below.
                                 constexpr std::array<int, 9> partials { 1, 2, 3, 5, 7, 9, 12, 16, 21 };
                                 constexpr std::array<double, 9> levels { 0.35, 1.0, 0.7, 0.8, 0.55, 0.5, 0.4, 0.3, 0.25 };
                                 for (size_t i = 0; i < partials.size(); ++i)
                                 {
                                     // The fall grows with the partial's number: at t = 1 partial
                                     // 1 keeps about 0.70 of its level and partial 21 less than
                                     // 0.001.
                                     const double decay = std::exp (-t * 0.35 * (double) partials[i]);
                                     a[(size_t) partials[i] - 1] = levels[i] * decay;
                                 }
                             });
                         } });

    recipes.push_back ({ "Fold Drive", "A sine driven ever harder into a sine-shaped wave folder, from clean to folded several times over.", 32,
                         [] (int n)
                         {
                             return shaped (n, [] (double t, double x)
                             {
                                 const double drive = 1.0 + 9.0 * t;
                                 // At drive 1 the inner sine peaks at a quarter turn, where the
                                 // outer one just reaches 1, so nothing folds. Beyond that the
                                 // output turns back before the input peaks: at drive 3 it has
                                 // swung to -1 there, and at drive 10 it has folded to 0. The
                                 // sharp folds reach high harmonics, which shaped then fades out.
                                 return std::sin (0.5 * pi * drive * std::sin (twoPi * x));
                             });
                         } });

    recipes.push_back ({ "Digital Steps", "A sine quantised ever more coarsely, from 64 steps per half cycle down to a stark staircase of 3.", 16,
                         [] (int n)
                         {
                             return shaped (n, [] (double t, double x)
                             {
                                 // Gives 64 at t = 0, 13 at t = 0.5 and 3 at t = 1, where 2 to the
                                 // power 1.4 is 2.64 before rounding. A whole number lets the
                                 // peaks land exactly on 1 and -1, and it never gets down to 0,
                                 // which the division below needs.
                                 const double steps = std::round (std::pow (2.0, 6.0 - 4.6 * t));
                                 const double s = std::sin (twoPi * x);
                                 return std::round (s * steps) / steps;
                             });
                         } });

    recipes.push_back ({ "Organ Drawbars", "Drawbar registrations of harmonics 1 to 8, from a flute stop to full organ.", 16,
                         [] (int n)
                         {
                             return additive (n, [] (double t, HarmonicArray& a)
                             {
                                 const double along = t * (double) (registrations.size() - 1);
                                 const auto from = (size_t) std::min ((int) along, (int) registrations.size() - 2);
                                 // Picks a pair of rows as the vowel table does, with the same cap
                                 // at the end, but blends in a straight line, so the registrations
                                 // change at an even rate.
                                 const double blend = along - (double) from;
                                 for (size_t d = 0; d < drawbarHarmonics.size(); ++d)
                                 {
                                     const double level = juce::jmap (blend, registrations[from][d], registrations[from + 1][d]) / 8.0;
                                     // Squaring makes low settings quieter than their number
                                     // suggests: 4 of 8 gives 0.25. The blend comes before the
                                     // square, so a drawbar halfway from 0 to 8 also gives 0.25.
                                     a[(size_t) drawbarHarmonics[d] - 1] += level * level;
                                 }
                             });
                         } });

    recipes.push_back ({ "Bent Sine", "A sine whose phase is bent ever harder towards its start, leaning into a sharp-edged sawtooth.", 32,
                         [] (int n)
                         {
                             return shaped (n, [] (double t, double x)
                             {
                                 // Phase distortion: the first half of the cycle is squeezed into `knee`.
                                 const double knee = 0.5 - 0.47 * t;
                                 // Both branches meet at 0.5 when x is the knee, so the phase has
                                 // no jump. At t = 0 the knee is 0.5 and bent equals x, a pure
                                 // sine. At t = 1 it is 0.03: the sine's positive half takes 3 %
                                 // of the cycle and its negative half the other 97 %. The knee
                                 // never reaches 0 or 1, so neither division fails.
                                 const double bent = x < knee ? 0.5 * x / knee : 0.5 + 0.5 * (x - knee) / (1.0 - knee);
                                 return std::sin (twoPi * bent);
                             });
                         } });

    return recipes;
}
} // namespace

const std::vector<WavetableRecipe>& wavetableRecipes()
{
    // Made on the first call and kept until the program ends, so the returned reference and those
    // to its entries stay valid. C++ makes this first call safe across threads.
    static const std::vector<WavetableRecipe> recipes = makeRecipes();
    return recipes;
}

// Makes a recipe's frames at its own frame count, then centres each on 0 and scales it to
// finalPeak. Because every frame is scaled by itself, loudness differences between frames
// disappear and only their shapes differ.
std::vector<WaveFrame> makeWavetable (const WavetableRecipe& recipe)
{
    auto frames = recipe.make (recipe.frames);
    for (auto& frame : frames)
    {
        // Summed in double so that rounding over a whole frame does not leave an offset of its
        // own.
        double sum = 0.0;
        for (const float s : frame)
            sum += (double) s;
        const auto mean = (float) (sum / (double) frameSize);
        float peak = 0.0f;
        for (auto& s : frame)
        {
            // The mean goes before the peak is measured, since removing it moves the extremes:
            // samples from -0.2 to 0.6 with mean 0.1 become -0.3 to 0.5, and the peak is 0.5, not
            // 0.6.
            s -= mean;
            peak = std::max (peak, std::abs (s));
        }
        // A silent frame has peak 0 and stays silent; dividing by it would fill the frame with
        // invalid numbers.
        if (peak > 0.0f)
            for (auto& s : frame)
                s *= finalPeak / peak;
    }
    return frames;
}
} // namespace velmora::factory
