#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace velmora::factory
{
/** A preset's render of the audition phrase, measured. */
struct Audition
{
    bool finite = true;
    double peakDb = -INFINITY;   ///< dBFS of the largest absolute sample, both channels
    double rmsDb = -INFINITY;    ///< dBFS of the RMS over both channels and the whole render
    double dcRatio = 0.0;        ///< the larger channel's |mean| over the render's RMS
    /** The render's mean power spectrum in sixth-octave bands from 40 Hz to 16 kHz (dB, each band's
        mean over the frames), bands more than 60 dB below the loudest raised to that floor, then the
        mean over the bands taken off, so that only its shape counts, not its level. */
    std::vector<double> bandsDb;
};

/** The phrase: a four-note chord (C3 E3 G3 B3, middle C being C3) at velocity 100, held for
    auditionHoldSeconds, released, then auditionTailSeconds, rendered at auditionSampleRate. */
inline constexpr double auditionSampleRate = 48000.0;
inline constexpr double auditionHoldSeconds = 1.5;
inline constexpr double auditionTailSeconds = 1.0;
inline constexpr int auditionVelocity = 100;

/** Limits a factory preset's audition must keep. */
inline constexpr double minimumPeakDb = -6.0;
inline constexpr double maximumPeakDb = -0.5;
/** |mean| / RMS above this is DC (-26 dB: far above what a ringing filter or a release leaves). */
inline constexpr double maximumDcRatio = 0.05;
/** Two presets whose band spectra differ by less than this RMS (dB) count as alike. Measured on
    the phrase through a sawtooth and a 12 dB/octave low-pass: moving the cutoff by a major third
    gives 1.4 dB, by an octave 3.9 dB, by two octaves 6.9 dB; the same sound 6 dB quieter, 0. So
    2 dB asks two presets to differ by more than a small edit of one sound (about half an octave
    of cutoff), a difference nobody misses. */
inline constexpr double minimumSpectralDistanceDb = 2.0;

/** Restores the preset state (main-preset bytes) into a fresh instrument (recomputing its
    designers, as the editor does after a load), plays the phrase and measures the render. */
Audition auditionPreset (const juce::MemoryBlock& presetState);

/** The RMS difference (dB) of two auditions' band spectra. */
double spectralDistance (const Audition& a, const Audition& b);

/** "peak -3.2 dBFS, RMS -15.0 dBFS, DC 0.1 %" and what is outside the limits. */
juce::String describeAudition (const Audition& audition);
/** The problems of an audition against the limits (empty when none). */
juce::StringArray auditionProblems (const Audition& audition);
} // namespace velmora::factory
