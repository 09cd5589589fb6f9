#pragma once

#include <array>
#include <cstddef>

#include "parameters/ParameterLimits.h"
#include "units/Units.h"

namespace velmora
{
/** Every host parameter, in the order hosts see them. The name of each is its ID in camel case. */
enum class Param : int
{
    oscView, oscSelect,
    ampAttack, ampDecay, ampSustain, ampRelease,
    ampAttackCurve, ampDecayCurve, ampReleaseCurve,
    ampAttackCurveType, ampDecayCurveType, ampReleaseCurveType,
    filterAttack, filterDecay, filterSustain, filterRelease,
    filterAttackCurve, filterDecayCurve, filterReleaseCurve,
    filterAttackCurveType, filterDecayCurveType, filterReleaseCurveType,
    filterType, filterPower, filterFreq, filterRes, filterEnvAmt,
    arcPhaseHz, chirpPhaseHz, sineStartHz, sineMsegView,
    vtResize, semi, bendRange, phaseInvert, masterVolume,
    wtScan, wtPosition, wtEnvAmt, voices, unison, unisonDetune, unisonWidth, velocity,
    count
};

inline constexpr int numParameters = (int) Param::count;

/** How a parameter is presented to hosts: whole numbers, a continuous range, on/off, or one of a
    list of names (its value is the index). */
enum class ParameterKind
{
    integer,
    decimal,
    toggle,
    choice
};

/** The names of a choice parameter's entries, in index order. */
struct ChoiceNames
{
    const char* const* names = nullptr;
    int count = 0;
};

/** The filter types of "FILTER_TYPE", in index order. */
inline constexpr std::array<const char*, numFilterTypes> filterTypeNames {
    "LPF 6", "LPF 12", "LPF 18", "LPF 24", "LPF 30", "LPF 36", "LPF 42", "LPF 48",
    "SVF 6", "SVF 12", "SVF 18", "SVF 24", "SVF 30", "SVF 36", "SVF 42", "SVF 48",
    "Ladder 6", "Ladder 12", "Ladder 18", "Ladder 24", "Ladder 30", "Ladder 36", "Ladder 42", "Ladder 48"
};

/** One host parameter: everything the parameter layout, the stored state and the audio path's
    cached addresses are built from.

    Ranges are in the parameter's own unit (seconds, semitones, decibels, curve amount, index). The
    step is the snapping interval of a decimal range (0: continuous) and the skew its JUCE skew
    factor; whole-number kinds step by 1 unskewed. */
struct ParameterSpec
{
    Param param;
    const char* id;
    const char* name;
    ParameterKind kind;
    float min, max, step, skew;
    float defaultValue;
    /** The label hosts show after a value ("" for none). */
    const char* unit;
    /** Position in the state's "setting" list (which is read in this order), or -1 when the state
        does not store the parameter (the designer rates travel with their curves, the Sine view
        switch with nothing). */
    int storedAt;
    /** What it does and its range, in a sentence for the player (the controls' tooltips). */
    const char* help;
    /** Stored only while it holds another value than its default, and read as its default when a
        state lacks it (after everything else of "setting"): a parameter added to the instrument
        leaves the states of everyone who leaves it at its default as they were. */
    bool storedWhenChanged = false;
    /** The range end stays reachable although it is off the step grid (values within half a step
        below it snap to it rather than to the grid). */
    bool endOffGrid = false;
    ChoiceNames choices {};
    /** A setting of the editor's view (which view, which curve, the tables' zoom), not of the
        sound: changing it is not an undo step. */
    bool viewOnly = false;
};

namespace parameterTableDetail
{
    inline constexpr float timeMin = 0.0001f, timeStep = 0.00001f, timeSkew = 0.5f, curveStep = 0.0001f;
    using K = ParameterKind;
    using P = Param;
} // namespace parameterTableDetail

/** The instrument's parameters, in host order. */
inline constexpr std::array<ParameterSpec, numParameters> parameterTable = []
{
    using namespace parameterTableDetail;
    constexpr ChoiceNames filterTypes { filterTypeNames.data(), (int) filterTypeNames.size() };
    return std::array<ParameterSpec, numParameters> { {
        // param, ID, name, kind, min, max, step, skew, default, unit, stored, help, then the optional members
        { P::oscView, "OSC_VIEW", "OscView", K::integer, 0.0f, 3.0f, 1.0f, 1.0f, 0.0f, "", 0,
          "The view shown: Arc Phase, Chirp Phase, Sine or Wave Table", false, false, {}, true },
        { P::oscSelect, "OSC_SELECT", "OscSelect", K::integer, 0.0f, 3.0f, 1.0f, 1.0f, 0.0f, "", 1,
          "The waveform the voices play: the Arc Phase, Chirp Phase or Sine designer's, or the wave table's" },
        { P::ampAttack, "AMP_ATTACK", "Amp_Attack", K::decimal, timeMin, 1.0f, timeStep, timeSkew, 0.0001f, "", 4,
          "Attack time of the amplitude envelope, 0.1 ms to 1 s" },
        { P::ampDecay, "AMP_DECAY", "Amp_Decay", K::decimal, timeMin, 1.0f, timeStep, timeSkew, 0.1f, "", 7,
          "Decay time of the amplitude envelope, 0.1 ms to 1 s" },
        { P::ampSustain, "AMP_SUSTAIN", "Amp_Sustain", K::decimal, 0.0f, 1.0f, timeStep, 1.0f, 1.0f, "", 8,
          "Sustain level of the amplitude envelope, 0 to 100 %" },
        { P::ampRelease, "AMP_RELEASE", "Amp_Release", K::decimal, timeMin, 1.0f, timeStep, timeSkew, 0.0001f, "", 11,
          "Release time of the amplitude envelope, 0.1 ms to 1 s" },
        { P::ampAttackCurve, "AMP_ATTACK_CURVE", "Amp_Attack_Curve", K::decimal, -1.0f, 1.0f, curveStep, 1.0f, 0.0f, "", 3,
          "Shape of the amplitude attack, -1 to 1: up bows it up, down bows it down, 0 is straight" },
        { P::ampDecayCurve, "AMP_DECAY_CURVE", "Amp_Decay_Curve", K::decimal, -1.0f, 1.0f, curveStep, 1.0f, 0.0f, "", 6,
          "Shape of the amplitude decay, -1 to 1: up bows it up, down bows it down, 0 is straight" },
        { P::ampReleaseCurve, "AMP_RELEASE_CURVE", "Amp_Release_Curve", K::decimal, -1.0f, 1.0f, curveStep, 1.0f, 0.0f, "", 10,
          "Shape of the amplitude release, -1 to 1: up bows it up, down bows it down, 0 is straight" },
        { P::ampAttackCurveType, "AMP_ATTACK_CURVE_TYPE", "Amp_Attack_Curve_Type", K::integer, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f, "", 2,
          "Curve family of the amplitude attack: 1 exponential (EXP), 2 power (POW)" },
        { P::ampDecayCurveType, "AMP_DECAY_CURVE_TYPE", "Amp_Decay_Curve_Type", K::integer, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f, "", 5,
          "Curve family of the amplitude decay: 1 exponential (EXP), 2 power (POW)" },
        { P::ampReleaseCurveType, "AMP_RELEASE_CURVE_TYPE", "Amp_Release_Curve_Type", K::integer, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f, "", 9,
          "Curve family of the amplitude release: 1 exponential (EXP), 2 power (POW)" },
        { P::filterAttack, "FILTER_ATTACK", "Filter_Attack", K::decimal, timeMin, 1.0f, timeStep, timeSkew, 0.0001f, "", 14,
          "Attack time of the filter envelope, 0.1 ms to 1 s" },
        { P::filterDecay, "FILTER_DECAY", "Filter_Decay", K::decimal, timeMin, 1.0f, timeStep, timeSkew, 0.1f, "", 17,
          "Decay time of the filter envelope, 0.1 ms to 1 s" },
        { P::filterSustain, "FILTER_SUSTAIN", "Filter_Sustain", K::decimal, 0.0001f, 1.0f, timeStep, 1.0f, 0.0001f, "", 18,
          "Sustain level of the filter envelope, 0.01 to 100 %" },
        { P::filterRelease, "FILTER_RELEASE", "Filter_Release", K::decimal, timeMin, 1.0f, timeStep, timeSkew, 0.4f, "", 21,
          "Release time of the filter envelope, 0.1 ms to 1 s" },
        { P::filterAttackCurve, "FILTER_ATTACK_CURVE", "Filter_Attack_Curve", K::decimal, -1.0f, 1.0f, curveStep, 1.0f, 0.0f, "", 13,
          "Shape of the filter attack, -1 to 1: up bows it up, down bows it down, 0 is straight" },
        { P::filterDecayCurve, "FILTER_DECAY_CURVE", "Filter_Decay_Curve", K::decimal, -1.0f, 1.0f, curveStep, 1.0f, 0.0f, "", 16,
          "Shape of the filter decay, -1 to 1: up bows it up, down bows it down, 0 is straight" },
        { P::filterReleaseCurve, "FILTER_RELEASE_CURVE", "Filter_Release_Curve", K::decimal, -1.0f, 1.0f, curveStep, 1.0f, 0.0f, "", 20,
          "Shape of the filter release, -1 to 1: up bows it up, down bows it down, 0 is straight" },
        { P::filterAttackCurveType, "FILTER_ATTACK_CURVE_TYPE", "Filter_Attack_Curve_Type", K::integer, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f, "", 12,
          "Curve family of the filter attack: 1 exponential (EXP), 2 power (POW)" },
        { P::filterDecayCurveType, "FILTER_DECAY_CURVE_TYPE", "Filter_Decay_Curve_Type", K::integer, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f, "", 15,
          "Curve family of the filter decay: 1 exponential (EXP), 2 power (POW)" },
        { P::filterReleaseCurveType, "FILTER_RELEASE_CURVE_TYPE", "Filter_Release_Curve_Type", K::integer, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f, "", 19,
          "Curve family of the filter release: 1 exponential (EXP), 2 power (POW)" },
        { P::filterType, "FILTER_TYPE", "Filter Type", K::choice, 0.0f, 23.0f, 1.0f, 1.0f, 0.0f, "", 22,
          "Filter type: one-pole (LPF), state-variable (SVF) or ladder, 6 to 48 dB per octave", false, false, filterTypes },
        { P::filterPower, "FILTER_POWER", "Filter Power", K::toggle, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, "", 23,
          "Switches the filter on and off" },
        // The cutoff starts fully open at the range end, 22 000 Hz, which is not on the 0.1 grid
        // that starts at 20 Hz: plain snapping would pull it down to 21 950 Hz.
        { P::filterFreq, "FILTER_FREQ", "Filter Freq", K::decimal, filterFreqMin, filterFreqMax, 0.1f, 1.0f, filterFreqMax, "", 24,
          "Filter cutoff, 20 Hz to 22 kHz", false, true },
        { P::filterRes, "FILTER_RES", "Filter Resonance", K::decimal, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, "", 25,
          "Filter resonance, 0 to 100 %" },
        { P::filterEnvAmt, "FILTER_ENVAMT", "Filter Amount", K::decimal, -1.0f, 1.0f, 0.0f, 1.0f, 0.0f, "", 26,
          "How far the filter envelope moves the cutoff, -100 to 100 %" },
        { P::arcPhaseHz, "ARC_PHASE_HZ", "ArcPhaseHz", K::decimal, 1.0f, 64.0f, 0.1f, 1.0f, 1.0f, "", -1,
          "Phase Cycle: how often the drawn curve repeats over the harmonics' phases, 1 to 64" },
        { P::chirpPhaseHz, "CHIRP_PHASE_HZ", "ChirpPhaseHz", K::decimal, 1.0f, 512.0f, 0.1f, 1.0f, 1.0f, "", -1,
          "Chirp Ratio: how far the chirp sweeps, 1 to 512" },
        { P::sineStartHz, "SINE_START_HZ", "SineStartHz", K::decimal, 1.0f, 512.0f, 0.1f, 1.0f, 1.0f, "", -1,
          "Chirp Ratio of the sine sweep: the cycles per frame it starts from, 1 to 512" },
        { P::sineMsegView, "SINE_MSEG_VIEW", "SineViewToggle", K::integer, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, "", -1,
          "The Sine view's curve shown: pitch or amplitude", false, false, {}, true },
        { P::vtResize, "VT_RESIZE", "VtResize", K::integer, 1.0f, 64.0f, 1.0f, 1.0f, 1.0f, "", 27,
          "Zoom of the harmonic tables, 1x to 64x", false, false, {}, true },
        { P::semi, "SEMI", "semi", K::integer, -24.0f, 24.0f, 1.0f, 1.0f, 0.0f, "", 28,
          "Transpose, -24 to +24 semitones" },
        { P::bendRange, "BEND_RANGE", "bend_range", K::integer, 0.0f, 24.0f, 1.0f, 1.0f, 0.0f, "", 29,
          "Pitch-wheel range, 0 to 24 semitones" },
        { P::phaseInvert, "PHASE_INVERT", "phase_invert", K::toggle, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, "", 30,
          "Inverts the output's polarity" },
        { P::masterVolume, "MASTER_VOLUME", "MasterVolume", K::decimal, -60.0f, 6.0f, 0.01f, 1.0f, 0.0f, "", 31,
          "Master volume, -60 to +6 dB" },
        // Playing the bank as a wavetable, more voices, unison and velocity: stored only when changed.
        { P::wtScan, "WT_SCAN", "Scan", K::toggle, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, "", 32,
          "Scan: with the wave table as the source, the voices play the bank at Position instead of the selected frame", true },
        { P::wtPosition, "WT_POSITION", "Position", K::decimal, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, "", 33,
          "Position in the bank, 0 to 100 %: the first frame to the last, crossfading between neighbours", true },
        { P::wtEnvAmt, "WT_ENVAMT", "Position Env", K::decimal, -1.0f, 1.0f, 0.0f, 1.0f, 0.0f, "", 34,
          "How far the filter envelope moves each voice's position in the bank, -100 to 100 %", true },
        { P::voices, "VOICES", "Voices", K::integer, 1.0f, (float) maxVoices, 1.0f, 1.0f, (float) defaultVoices, "", 35,
          "Voices: how many notes sound at once, 1 to 16", true },
        { P::unison, "UNISON", "Unison", K::integer, 1.0f, (float) maxUnison, 1.0f, 1.0f, 1.0f, "", 36,
          "Unison: oscillators stacked on each note, 1 to 8", true },
        { P::unisonDetune, "UNISON_DETUNE", "Detune", K::decimal, 0.0f, 100.0f, 0.1f, 1.0f, 20.0f, "cents", 37,
          "Detune: the spread of the unison oscillators, 0 to 100 cents", true },
        { P::unisonWidth, "UNISON_WIDTH", "Width", K::decimal, 0.0f, 1.0f, 0.01f, 1.0f, 0.5f, "", 38,
          "Width: the stereo spread of the unison oscillators, 0 to 100 %", true },
        { P::velocity, "VELOCITY", "Velocity", K::decimal, 0.0f, 1.0f, 0.01f, 1.0f, 0.0f, "", 39,
          "Velocity: how much the key velocity sets each note's level, 0 to 100 %", true },
    } };
}();

/** The record of a parameter. */
constexpr const ParameterSpec& specOf (Param p) noexcept { return parameterTable[(size_t) p]; }
/** The ID of a parameter ("OSC_SELECT", ...). */
constexpr const char* idOf (Param p) noexcept { return specOf (p).id; }

/** The parameter with this ID, or Param::count when there is none. */
Param findParameter (const char* id) noexcept;

namespace parameterTableDetail
{
    constexpr bool inHostOrder()
    {
        for (size_t i = 0; i < parameterTable.size(); ++i)
            if ((size_t) parameterTable[i].param != i)
                return false;
        return true;
    }

    constexpr int countStored()
    {
        int n = 0;
        for (const auto& spec : parameterTable)
            n += spec.storedAt >= 0 ? 1 : 0;
        return n;
    }

    /** Every stored position from 0 to the stored count - 1 is taken exactly once. */
    constexpr bool storedPositionsAreDense()
    {
        for (int position = 0; position < countStored(); ++position)
        {
            int holders = 0;
            for (const auto& spec : parameterTable)
                holders += spec.storedAt == position ? 1 : 0;
            if (holders != 1)
                return false;
        }
        return true;
    }

    /** The parameters stored only when changed come after every one that is always stored. */
    constexpr bool changedOnesStoredLast()
    {
        for (const auto& always : parameterTable)
            for (const auto& changed : parameterTable)
                if (always.storedAt >= 0 && ! always.storedWhenChanged && changed.storedWhenChanged
                    && changed.storedAt <= always.storedAt)
                    return false;
        return true;
    }
} // namespace parameterTableDetail

static_assert (parameterTableDetail::inHostOrder(), "each record sits at the position of its Param");
static_assert (parameterTableDetail::changedOnesStoredLast(), "parameters stored when changed follow the others");
static_assert (parameterTableDetail::storedPositionsAreDense(), "stored positions run from 0 without gaps or repeats");

inline constexpr int numStoredParameters = parameterTableDetail::countStored();

/** The parameters that the plug-in state and main presets store, in their stored order. */
inline constexpr std::array<Param, (size_t) numStoredParameters> storedParameters = []
{
    std::array<Param, (size_t) numStoredParameters> list {};
    for (const auto& spec : parameterTable)
        if (spec.storedAt >= 0)
            list[(size_t) spec.storedAt] = spec.param;
    return list;
}();

/** The ten parameters of one of the two envelopes. */
struct EnvelopeParams
{
    Param attack, decay, sustain, release;
    Param attackCurve, decayCurve, releaseCurve;
    Param attackCurveType, decayCurveType, releaseCurveType;
};

inline constexpr EnvelopeParams ampEnvelopeParams {
    Param::ampAttack, Param::ampDecay, Param::ampSustain, Param::ampRelease,
    Param::ampAttackCurve, Param::ampDecayCurve, Param::ampReleaseCurve,
    Param::ampAttackCurveType, Param::ampDecayCurveType, Param::ampReleaseCurveType
};

inline constexpr EnvelopeParams filterEnvelopeParams {
    Param::filterAttack, Param::filterDecay, Param::filterSustain, Param::filterRelease,
    Param::filterAttackCurve, Param::filterDecayCurve, Param::filterReleaseCurve,
    Param::filterAttackCurveType, Param::filterDecayCurveType, Param::filterReleaseCurveType
};

/** The rate parameter of each designer ("Phase Cycle", "Chirp Ratio", the Sine start), by
    designer (Arc Phase, Chirp Phase, Sine). */
inline constexpr std::array<Param, 3> designerRateParams { Param::arcPhaseHz, Param::chirpPhaseHz, Param::sineStartHz };
} // namespace velmora
