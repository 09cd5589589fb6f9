#pragma once

#include <array>
#include <cstddef>

#include "parameters/ParameterLimits.h"
#include "text/ValueFormat.h"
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

/** One host parameter: everything the parameter layout, the stored state, the audio path's cached
    addresses and the editor's controls are built from.

    Ranges are in the parameter's own unit (seconds, semitones, decibels, curve amount, index). The
    step is the snapping interval of a decimal range (0: continuous) and the skew its JUCE skew
    factor; whole-number kinds step by 1 unskewed.

    A row is written as one expression: a kind's constructor (whole, decimal, toggle, choice) with
    the ID, host name, range and default, then what else applies (storedAs, labelled, shownAs,
    described, ...). */
struct ParameterSpec
{
    Param param;
    const char* id;
    const char* name;
    ParameterKind kind;
    float min, max;
    float step = 0.0f;
    float skew = 1.0f;
    float defaultValue;
    /** The label hosts show after a value ("" for none). */
    const char* unit = "";
    /** Position in the state's "setting" list (which is read in this order), or -1 when the state
        does not store the parameter (the designer rates travel with their curves, the Sine view
        switch with nothing). */
    int storedAt = -1;
    /** Stored only while it holds another value than its default, and read as its default when a
        state lacks it (after everything else of "setting"): a parameter added to the instrument
        leaves the states of everyone who leaves it at its default as they were. */
    bool storedWhenChanged = false;
    /** The range end stays reachable although it is off the step grid (values within half a step
        below it snap to it rather than to the grid). */
    bool endOffGrid = false;
    ChoiceNames choices {};

    /** The editor's text beside or under its control; null: the host name. */
    const char* label = nullptr;
    /** What it does and its range, in a sentence for the player (the controls' tooltips). */
    const char* help = "";
    /** How the editor writes its value and reads a typed one. */
    ValueFormat format = ValueFormat::plain;
    /** A setting of the editor's view (which view, which curve, the tables' zoom), not of the
        sound: changing it is not an undo step. */
    bool viewOnly = false;
    /** Its control binds it itself rather than through one of the editor's attachments (the view
        and source buttons, the Sine view's toggles, a curve square's curve type). */
    bool boundByItsControl = false;

    /** The editor's text for it: the label, or the host name. */
    constexpr const char* labelText() const noexcept { return label != nullptr ? label : name; }

    // The rows' constructors and modifiers.
    static constexpr ParameterSpec whole (Param p, const char* id, const char* name, int min, int max, int def)
    {
        return { p, id, name, ParameterKind::integer, (float) min, (float) max, 1.0f, 1.0f, (float) def };
    }
    static constexpr ParameterSpec decimal (Param p, const char* id, const char* name, float min, float max, float def)
    {
        return { p, id, name, ParameterKind::decimal, min, max, 0.0f, 1.0f, def };
    }
    static constexpr ParameterSpec toggle (Param p, const char* id, const char* name, bool def)
    {
        return { p, id, name, ParameterKind::toggle, 0.0f, 1.0f, 1.0f, 1.0f, def ? 1.0f : 0.0f };
    }
    static constexpr ParameterSpec choice (Param p, const char* id, const char* name, ChoiceNames names, int def)
    {
        auto spec = ParameterSpec { p, id, name, ParameterKind::choice, 0.0f, (float) (names.count - 1), 1.0f, 1.0f, (float) def };
        spec.choices = names;
        return spec;
    }
    constexpr ParameterSpec withStep (float s) const { auto c = *this; c.step = s; return c; }
    constexpr ParameterSpec withSkew (float k) const { auto c = *this; c.skew = k; return c; }
    constexpr ParameterSpec withUnit (const char* u) const { auto c = *this; c.unit = u; return c; }
    constexpr ParameterSpec storedAs (int position) const { auto c = *this; c.storedAt = position; return c; }
    constexpr ParameterSpec storedWhenChangedAs (int position) const { auto c = storedAs (position); c.storedWhenChanged = true; return c; }
    constexpr ParameterSpec withEndOffGrid() const { auto c = *this; c.endOffGrid = true; return c; }
    constexpr ParameterSpec labelled (const char* text) const { auto c = *this; c.label = text; return c; }
    constexpr ParameterSpec described (const char* text) const { auto c = *this; c.help = text; return c; }
    constexpr ParameterSpec shownAs (ValueFormat f) const { auto c = *this; c.format = f; return c; }
    constexpr ParameterSpec viewSetting() const { auto c = *this; c.viewOnly = true; return c; }
    constexpr ParameterSpec boundItself() const { auto c = *this; c.boundByItsControl = true; return c; }
};

namespace parameterTableDetail
{
    inline constexpr float timeMin = 0.0001f, timeStep = 0.00001f, timeSkew = 0.5f, curveStep = 0.0001f;
    using P = Param;
    using S = ParameterSpec;
    using F = ValueFormat;

    /** An envelope stage's time, 0.1 ms .. 1 s, stepped and skewed alike. */
    constexpr ParameterSpec stageTime (Param p, const char* id, const char* name, float def)
    {
        return S::decimal (p, id, name, timeMin, 1.0f, def).withStep (timeStep).withSkew (timeSkew).shownAs (F::time);
    }
    /** An envelope stage's curve amount, -1 .. 1. */
    constexpr ParameterSpec stageCurve (Param p, const char* id, const char* name)
    {
        return S::decimal (p, id, name, -1.0f, 1.0f, 0.0f).withStep (curveStep);
    }
    /** An envelope stage's curve family: 1 exponential, 2 power (bound by its curve square). */
    constexpr ParameterSpec stageCurveType (Param p, const char* id, const char* name)
    {
        return S::whole (p, id, name, 1, 2, 1).boundItself();
    }
} // namespace parameterTableDetail

/** The instrument's parameters, in host order. */
inline constexpr std::array<ParameterSpec, numParameters> parameterTable = []
{
    using namespace parameterTableDetail;
    constexpr ChoiceNames filterTypes { filterTypeNames.data(), (int) filterTypeNames.size() };
    return std::array<ParameterSpec, numParameters> { {
        S::whole (P::oscView, "OSC_VIEW", "OscView", 0, 3, 0).storedAs (0).viewSetting().boundItself()
            .described ("The view shown: Arc Phase, Chirp Phase, Sine or Wave Table"),
        S::whole (P::oscSelect, "OSC_SELECT", "OscSelect", 0, 3, 0).storedAs (1).boundItself()
            .described ("The waveform the voices play: the Arc Phase, Chirp Phase or Sine designer's, or the wave table's"),

        stageTime (P::ampAttack, "AMP_ATTACK", "Amp_Attack", 0.0001f).storedAs (4).labelled ("A")
            .described ("Attack time of the amplitude envelope, 0.1 ms to 1 s"),
        stageTime (P::ampDecay, "AMP_DECAY", "Amp_Decay", 0.1f).storedAs (7).labelled ("D")
            .described ("Decay time of the amplitude envelope, 0.1 ms to 1 s"),
        S::decimal (P::ampSustain, "AMP_SUSTAIN", "Amp_Sustain", 0.0f, 1.0f, 1.0f).withStep (timeStep).storedAs (8).labelled ("S")
            .shownAs (F::percent).described ("Sustain level of the amplitude envelope, 0 to 100 %"),
        stageTime (P::ampRelease, "AMP_RELEASE", "Amp_Release", 0.0001f).storedAs (11).labelled ("R")
            .described ("Release time of the amplitude envelope, 0.1 ms to 1 s"),
        stageCurve (P::ampAttackCurve, "AMP_ATTACK_CURVE", "Amp_Attack_Curve").storedAs (3)
            .described ("Shape of the amplitude attack, -1 to 1: up bows it up, down bows it down, 0 is straight"),
        stageCurve (P::ampDecayCurve, "AMP_DECAY_CURVE", "Amp_Decay_Curve").storedAs (6)
            .described ("Shape of the amplitude decay, -1 to 1: up bows it up, down bows it down, 0 is straight"),
        stageCurve (P::ampReleaseCurve, "AMP_RELEASE_CURVE", "Amp_Release_Curve").storedAs (10)
            .described ("Shape of the amplitude release, -1 to 1: up bows it up, down bows it down, 0 is straight"),
        stageCurveType (P::ampAttackCurveType, "AMP_ATTACK_CURVE_TYPE", "Amp_Attack_Curve_Type").storedAs (2)
            .described ("Curve family of the amplitude attack: 1 exponential (EXP), 2 power (POW)"),
        stageCurveType (P::ampDecayCurveType, "AMP_DECAY_CURVE_TYPE", "Amp_Decay_Curve_Type").storedAs (5)
            .described ("Curve family of the amplitude decay: 1 exponential (EXP), 2 power (POW)"),
        stageCurveType (P::ampReleaseCurveType, "AMP_RELEASE_CURVE_TYPE", "Amp_Release_Curve_Type").storedAs (9)
            .described ("Curve family of the amplitude release: 1 exponential (EXP), 2 power (POW)"),

        stageTime (P::filterAttack, "FILTER_ATTACK", "Filter_Attack", 0.0001f).storedAs (14).labelled ("A")
            .described ("Attack time of the filter envelope, 0.1 ms to 1 s"),
        stageTime (P::filterDecay, "FILTER_DECAY", "Filter_Decay", 0.1f).storedAs (17).labelled ("D")
            .described ("Decay time of the filter envelope, 0.1 ms to 1 s"),
        S::decimal (P::filterSustain, "FILTER_SUSTAIN", "Filter_Sustain", 0.0001f, 1.0f, 0.0001f).withStep (timeStep).storedAs (18)
            .labelled ("S").shownAs (F::percent).described ("Sustain level of the filter envelope, 0.01 to 100 %"),
        stageTime (P::filterRelease, "FILTER_RELEASE", "Filter_Release", 0.4f).storedAs (21).labelled ("R")
            .described ("Release time of the filter envelope, 0.1 ms to 1 s"),
        stageCurve (P::filterAttackCurve, "FILTER_ATTACK_CURVE", "Filter_Attack_Curve").storedAs (13)
            .described ("Shape of the filter attack, -1 to 1: up bows it up, down bows it down, 0 is straight"),
        stageCurve (P::filterDecayCurve, "FILTER_DECAY_CURVE", "Filter_Decay_Curve").storedAs (16)
            .described ("Shape of the filter decay, -1 to 1: up bows it up, down bows it down, 0 is straight"),
        stageCurve (P::filterReleaseCurve, "FILTER_RELEASE_CURVE", "Filter_Release_Curve").storedAs (20)
            .described ("Shape of the filter release, -1 to 1: up bows it up, down bows it down, 0 is straight"),
        stageCurveType (P::filterAttackCurveType, "FILTER_ATTACK_CURVE_TYPE", "Filter_Attack_Curve_Type").storedAs (12)
            .described ("Curve family of the filter attack: 1 exponential (EXP), 2 power (POW)"),
        stageCurveType (P::filterDecayCurveType, "FILTER_DECAY_CURVE_TYPE", "Filter_Decay_Curve_Type").storedAs (15)
            .described ("Curve family of the filter decay: 1 exponential (EXP), 2 power (POW)"),
        stageCurveType (P::filterReleaseCurveType, "FILTER_RELEASE_CURVE_TYPE", "Filter_Release_Curve_Type").storedAs (19)
            .described ("Curve family of the filter release: 1 exponential (EXP), 2 power (POW)"),

        S::choice (P::filterType, "FILTER_TYPE", "Filter Type", filterTypes, 0).storedAs (22)
            .described ("Filter type: one-pole (LPF), state-variable (SVF) or ladder, 6 to 48 dB per octave"),
        S::toggle (P::filterPower, "FILTER_POWER", "Filter Power", false).storedAs (23).described ("Switches the filter on and off"),
        // The cutoff starts fully open at the range end, 22 000 Hz, which is not on the 0.1 grid
        // that starts at 20 Hz: plain snapping would pull it down to 21 950 Hz.
        S::decimal (P::filterFreq, "FILTER_FREQ", "Filter Freq", filterFreqMin, filterFreqMax, filterFreqMax).withStep (0.1f)
            .withEndOffGrid().storedAs (24).labelled ("Cutoff").shownAs (F::frequency).described ("Filter cutoff, 20 Hz to 22 kHz"),
        S::decimal (P::filterRes, "FILTER_RES", "Filter Resonance", 0.0f, 1.0f, 0.0f).withStep (0.001f).storedAs (25).labelled ("Reso")
            .shownAs (F::percent).described ("Filter resonance, 0 to 100 %"),
        S::decimal (P::filterEnvAmt, "FILTER_ENVAMT", "Filter Amount", -1.0f, 1.0f, 0.0f).storedAs (26).labelled ("Amount")
            .shownAs (F::percent).described ("How far the filter envelope moves the cutoff, -100 to 100 %"),

        S::decimal (P::arcPhaseHz, "ARC_PHASE_HZ", "ArcPhaseHz", 1.0f, 64.0f, 1.0f).withStep (0.1f).labelled ("Phase Cycle")
            .described ("Phase Cycle: how often the drawn curve repeats over the harmonics' phases, 1 to 64"),
        S::decimal (P::chirpPhaseHz, "CHIRP_PHASE_HZ", "ChirpPhaseHz", 1.0f, 512.0f, 1.0f).withStep (0.1f).labelled ("Chirp Ratio")
            .described ("Chirp Ratio: how far the chirp sweeps, 1 to 512"),
        S::decimal (P::sineStartHz, "SINE_START_HZ", "SineStartHz", 1.0f, 512.0f, 1.0f).withStep (0.1f).labelled ("Chirp Ratio")
            .described ("Chirp Ratio of the sine sweep: the cycles per frame it starts from, 1 to 512"),
        S::whole (P::sineMsegView, "SINE_MSEG_VIEW", "SineViewToggle", 0, 1, 0).viewSetting().boundItself()
            .described ("The Sine view's curve shown: pitch or amplitude"),
        S::whole (P::vtResize, "VT_RESIZE", "VtResize", 1, 64, 1).storedAs (27).viewSetting().described ("Zoom of the harmonic tables, 1x to 64x"),
        S::whole (P::semi, "SEMI", "semi", -24, 24, 0).storedAs (28).labelled ("Transpose").described ("Transpose, -24 to +24 semitones"),
        S::whole (P::bendRange, "BEND_RANGE", "bend_range", 0, 24, 0).storedAs (29).labelled ("PB")
            .described ("Pitch-wheel range, 0 to 24 semitones"),
        S::toggle (P::phaseInvert, "PHASE_INVERT", "phase_invert", false).storedAs (30).labelled ("Phase Invert")
            .described ("Inverts the output's polarity"),
        S::decimal (P::masterVolume, "MASTER_VOLUME", "MasterVolume", -60.0f, 6.0f, 0.0f).withStep (0.01f).storedAs (31)
            .described ("Master volume, -60 to +6 dB"),

        // Playing the bank as a wavetable, more voices, unison and velocity: stored only when changed.
        S::toggle (P::wtScan, "WT_SCAN", "Scan", false).storedWhenChangedAs (32)
            .described ("Scan: with the wave table as the source, the voices play the bank at Position instead of the selected frame"),
        S::decimal (P::wtPosition, "WT_POSITION", "Position", 0.0f, 1.0f, 0.0f).storedWhenChangedAs (33).shownAs (F::percentTenths)
            .described ("Position in the bank, 0 to 100 %: the first frame to the last, crossfading between neighbours"),
        S::decimal (P::wtEnvAmt, "WT_ENVAMT", "Position Env", -1.0f, 1.0f, 0.0f).storedWhenChangedAs (34).shownAs (F::percentTenths)
            .described ("How far the filter envelope moves each voice's position in the bank, -100 to 100 %"),
        S::whole (P::voices, "VOICES", "Voices", 1, maxVoices, defaultVoices).storedWhenChangedAs (35)
            .described ("Voices: how many notes sound at once, 1 to 16"),
        S::whole (P::unison, "UNISON", "Unison", 1, maxUnison, 1).storedWhenChangedAs (36)
            .described ("Unison: oscillators stacked on each note, 1 to 8"),
        S::decimal (P::unisonDetune, "UNISON_DETUNE", "Detune", 0.0f, 100.0f, 20.0f).withStep (0.1f).withUnit ("cents")
            .storedWhenChangedAs (37).described ("Detune: the spread of the unison oscillators, 0 to 100 cents"),
        S::decimal (P::unisonWidth, "UNISON_WIDTH", "Width", 0.0f, 1.0f, 0.5f).withStep (0.01f).storedWhenChangedAs (38)
            .shownAs (F::percentWhole).described ("Width: the stereo spread of the unison oscillators, 0 to 100 %"),
        S::decimal (P::velocity, "VELOCITY", "Velocity", 0.0f, 1.0f, 0.0f).withStep (0.01f).storedWhenChangedAs (39)
            .shownAs (F::percentWhole).described ("Velocity: how much the key velocity sets each note's level, 0 to 100 %"),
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
