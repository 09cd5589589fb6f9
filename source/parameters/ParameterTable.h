#pragma once

#include <array>
#include <cstddef>

#include "parameters/ModulationChoices.h"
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
    // Modulation: the LFOs, the macros, then the routes.
    lfo1Shape, lfo1Rate, lfo1Sync, lfo1Division, lfo1Mode, lfo1Phase, lfo1Delay, lfo1Fade,
    lfo2Shape, lfo2Rate, lfo2Sync, lfo2Division, lfo2Mode, lfo2Phase, lfo2Delay, lfo2Fade,
    lfo3Shape, lfo3Rate, lfo3Sync, lfo3Division, lfo3Mode, lfo3Phase, lfo3Delay, lfo3Fade,
    macro1, macro2, macro3, macro4,
    mod1Source, mod1Amount, mod1Dest, mod1Via,
    mod2Source, mod2Amount, mod2Dest, mod2Via,
    mod3Source, mod3Amount, mod3Dest, mod3Via,
    mod4Source, mod4Amount, mod4Dest, mod4Via,
    mod5Source, mod5Amount, mod5Dest, mod5Via,
    mod6Source, mod6Amount, mod6Dest, mod6Via,
    mod7Source, mod7Amount, mod7Dest, mod7Via,
    mod8Source, mod8Amount, mod8Dest, mod8Via,
    // The effects chain: drive, chorus, delay, reverb.
    fxDriveOn, fxDrive, fxDriveMix,
    fxChorusOn, fxChorusRate, fxChorusDepth, fxChorusMix,
    fxDelayOn, fxDelaySync, fxDelayTime, fxDelayDivision, fxDelayFeedback, fxDelayPingPong, fxDelayTone, fxDelayMix,
    fxReverbOn, fxReverbSize, fxReverbDamp, fxReverbWidth, fxReverbMix,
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

    const char* const* begin() const noexcept { return names; }
    const char* const* end() const noexcept { return names + count; }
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
    /** The LFOs' rate: 0.01 .. 50 Hz, skewed so that 1 Hz sits in the middle of a control's travel. */
    inline constexpr float lfoRateMin = 0.01f, lfoRateMax = 50.0f, lfoRateSkew = 0.1767f;
    inline constexpr float lfoTimeMax = 10.0f;

    constexpr ChoiceNames lfoShapes { lfoShapeNames.data(), (int) lfoShapeNames.size() };
    constexpr ChoiceNames noteDivisions { noteDivisionNames.data(), (int) noteDivisionNames.size() };
    constexpr ChoiceNames lfoModes { lfoModeNames.data(), (int) lfoModeNames.size() };
    constexpr ChoiceNames modSources { modSourceNames.data(), (int) modSourceNames.size() };
    constexpr ChoiceNames modDestinations { modDestinationNames.data(), (int) modDestinationNames.size() };

    /** IDs and host names of the modulation parameters, per LFO, macro and route, in the order of
        their fields. */
    inline constexpr std::array<std::array<const char*, 8>, numLfos> lfoIds { {
        { "LFO1_SHAPE", "LFO1_RATE", "LFO1_SYNC", "LFO1_DIVISION", "LFO1_MODE", "LFO1_PHASE", "LFO1_DELAY", "LFO1_FADE" },
        { "LFO2_SHAPE", "LFO2_RATE", "LFO2_SYNC", "LFO2_DIVISION", "LFO2_MODE", "LFO2_PHASE", "LFO2_DELAY", "LFO2_FADE" },
        { "LFO3_SHAPE", "LFO3_RATE", "LFO3_SYNC", "LFO3_DIVISION", "LFO3_MODE", "LFO3_PHASE", "LFO3_DELAY", "LFO3_FADE" },
    } };
    inline constexpr std::array<std::array<const char*, 8>, numLfos> lfoNames { {
        { "LFO 1 Shape", "LFO 1 Rate", "LFO 1 Sync", "LFO 1 Division", "LFO 1 Mode", "LFO 1 Phase", "LFO 1 Delay", "LFO 1 Fade In" },
        { "LFO 2 Shape", "LFO 2 Rate", "LFO 2 Sync", "LFO 2 Division", "LFO 2 Mode", "LFO 2 Phase", "LFO 2 Delay", "LFO 2 Fade In" },
        { "LFO 3 Shape", "LFO 3 Rate", "LFO 3 Sync", "LFO 3 Division", "LFO 3 Mode", "LFO 3 Phase", "LFO 3 Delay", "LFO 3 Fade In" },
    } };
    inline constexpr std::array<const char*, numMacros> macroIds { "MACRO1", "MACRO2", "MACRO3", "MACRO4" };
    inline constexpr std::array<const char*, numMacros> macroNames { "Macro 1", "Macro 2", "Macro 3", "Macro 4" };
    inline constexpr std::array<std::array<const char*, 4>, numModulationSlots> routeIds { {
        { "MOD1_SOURCE", "MOD1_AMOUNT", "MOD1_DEST", "MOD1_VIA" }, { "MOD2_SOURCE", "MOD2_AMOUNT", "MOD2_DEST", "MOD2_VIA" },
        { "MOD3_SOURCE", "MOD3_AMOUNT", "MOD3_DEST", "MOD3_VIA" }, { "MOD4_SOURCE", "MOD4_AMOUNT", "MOD4_DEST", "MOD4_VIA" },
        { "MOD5_SOURCE", "MOD5_AMOUNT", "MOD5_DEST", "MOD5_VIA" }, { "MOD6_SOURCE", "MOD6_AMOUNT", "MOD6_DEST", "MOD6_VIA" },
        { "MOD7_SOURCE", "MOD7_AMOUNT", "MOD7_DEST", "MOD7_VIA" }, { "MOD8_SOURCE", "MOD8_AMOUNT", "MOD8_DEST", "MOD8_VIA" },
    } };
    inline constexpr std::array<std::array<const char*, 4>, numModulationSlots> routeNames { {
        { "Mod 1 Source", "Mod 1 Amount", "Mod 1 Destination", "Mod 1 Via" }, { "Mod 2 Source", "Mod 2 Amount", "Mod 2 Destination", "Mod 2 Via" },
        { "Mod 3 Source", "Mod 3 Amount", "Mod 3 Destination", "Mod 3 Via" }, { "Mod 4 Source", "Mod 4 Amount", "Mod 4 Destination", "Mod 4 Via" },
        { "Mod 5 Source", "Mod 5 Amount", "Mod 5 Destination", "Mod 5 Via" }, { "Mod 6 Source", "Mod 6 Amount", "Mod 6 Destination", "Mod 6 Via" },
        { "Mod 7 Source", "Mod 7 Amount", "Mod 7 Destination", "Mod 7 Via" }, { "Mod 8 Source", "Mod 8 Amount", "Mod 8 Destination", "Mod 8 Via" },
    } };

    /** The row of a modulation parameter (an LFO's, a macro's or a route's field), without its
        stored position. */
    constexpr ParameterSpec modulationRow (Param p)
    {
        const int index = (int) p;
        if (index < (int) Param::macro1)
        {
            const int n = (index - (int) Param::lfo1Shape) / 8, field = (index - (int) Param::lfo1Shape) % 8;
            const char* id = lfoIds[(size_t) n][(size_t) field];
            const char* name = lfoNames[(size_t) n][(size_t) field];
            switch (field)
            {
                case 0: return S::choice (p, id, name, lfoShapes, 0).labelled ("Shape")
                                 .described ("The LFO's wave; Curve plays the shape drawn for it");
                case 1: return S::decimal (p, id, name, lfoRateMin, lfoRateMax, 1.0f).withSkew (lfoRateSkew).withUnit ("Hz").shownAs (F::hertz)
                                 .labelled ("Rate").described ("The LFO's cycles per second while not synced, 0.01 to 50 Hz");
                case 2: return S::toggle (p, id, name, false).labelled ("Sync")
                                 .described ("On: a cycle of the LFO lasts a note value of the tempo");
                case 3: return S::choice (p, id, name, noteDivisions, quarterNoteDivision).labelled ("Note")
                                 .described ("The note value a cycle of the LFO lasts while synced (D dotted, T triplet)");
                case 4: return S::choice (p, id, name, lfoModes, 0).labelled ("Mode")
                                 .described ("Retrigger starts the LFO with each note, Free runs it on for all notes, One Shot runs one cycle and holds");
                case 5: return S::decimal (p, id, name, 0.0f, 1.0f, 0.0f).labelled ("Phase").shownAs (F::percentWhole)
                                 .described ("Where the LFO's cycle starts, 0 to 100 %");
                case 6: return S::decimal (p, id, name, 0.0f, lfoTimeMax, 0.0f).labelled ("Delay").shownAs (F::time)
                                 .described ("The LFO is held at 0 for this long after each note starts, 0 to 10 s");
                default: return S::decimal (p, id, name, 0.0f, lfoTimeMax, 0.0f).labelled ("Fade In").shownAs (F::time)
                                 .described ("Then the LFO's depth rises from 0 to full over this time, 0 to 10 s");
            }
        }
        if (index < (int) Param::mod1Source)
        {
            const auto m = (size_t) (index - (int) Param::macro1);
            return S::decimal (p, macroIds[m], macroNames[m], 0.0f, 1.0f, 0.0f).shownAs (F::percentWhole)
                .described ("A knob to automate or play, a source of the routes, 0 to 100 %");
        }
        const int k = (index - (int) Param::mod1Source) / 4, field = (index - (int) Param::mod1Source) % 4;
        const char* id = routeIds[(size_t) k][(size_t) field];
        const char* name = routeNames[(size_t) k][(size_t) field];
        switch (field)
        {
            case 0: return S::choice (p, id, name, modSources, 0).labelled ("Source").described ("What moves the route's destination");
            case 1: return S::decimal (p, id, name, -1.0f, 1.0f, 0.0f).labelled ("Amount").shownAs (F::percent)
                             .described ("How far and which way the source moves the destination, -100 to 100 %");
            case 2: return S::choice (p, id, name, modDestinations, 0).labelled ("Destination").described ("What the route's source moves");
            default: return S::choice (p, id, name, modSources, 0).labelled ("Via")
                             .described ("A second source that scales the route (None: full)");
        }
    }

    /** The effects' ranges: the skews put each default near the middle of its control. */
    inline constexpr float driveMaxDb = 36.0f;
    inline constexpr float chorusRateMin = 0.05f, chorusRateMax = 5.0f, chorusRateSkew = 0.289f;
    inline constexpr float delayTimeMinMs = 1.0f, delayTimeMaxMs = 2000.0f, delayTimeSkew = 0.413f;
    inline constexpr float delayFeedbackMax = 0.95f;
    inline constexpr float delayToneMin = 1000.0f, delayToneMax = 20000.0f, delayToneSkew = 0.6946f;

    /** The effects' rows, in host order, without their stored positions. */
    constexpr std::array<ParameterSpec, 20> effectRows()
    {
        return { {
            S::toggle (P::fxDriveOn, "FX_DRIVE_ON", "Drive", false).labelled ("Drive")
                .described ("Drive: saturates the instrument's output (off passes it through untouched)"),
            S::decimal (P::fxDrive, "FX_DRIVE", "Drive Gain", 0.0f, driveMaxDb, 12.0f).withUnit ("dB").shownAs (F::decibels)
                .labelled ("Gain").described ("How hard the drive is pushed, 0 to 36 dB (the level stays about the same)"),
            S::decimal (P::fxDriveMix, "FX_DRIVE_MIX", "Drive Mix", 0.0f, 1.0f, 1.0f).shownAs (F::percentWhole)
                .labelled ("Mix").described ("The driven sound against the dry one, 0 to 100 %"),
            S::toggle (P::fxChorusOn, "FX_CHORUS_ON", "Chorus", false).labelled ("Chorus")
                .described ("Chorus: modulated delays that widen and thicken the sound"),
            S::decimal (P::fxChorusRate, "FX_CHORUS_RATE", "Chorus Rate", chorusRateMin, chorusRateMax, 0.5f).withSkew (chorusRateSkew)
                .withUnit ("Hz").shownAs (F::hertz).labelled ("Rate").described ("How fast the chorus moves, 0.05 to 5 Hz"),
            S::decimal (P::fxChorusDepth, "FX_CHORUS_DEPTH", "Chorus Depth", 0.0f, 1.0f, 0.5f).shownAs (F::percentWhole)
                .labelled ("Depth").described ("How far the chorus moves its delays, 0 to 100 %"),
            S::decimal (P::fxChorusMix, "FX_CHORUS_MIX", "Chorus Mix", 0.0f, 1.0f, 0.5f).shownAs (F::percentWhole)
                .labelled ("Mix").described ("The chorus against the dry sound, 0 to 100 %"),
            S::toggle (P::fxDelayOn, "FX_DELAY_ON", "Delay", false).labelled ("Delay")
                .described ("Delay: echoes of the sound, in time with the tempo or at a time of their own"),
            S::toggle (P::fxDelaySync, "FX_DELAY_SYNC", "Delay Sync", true).labelled ("Sync")
                .described ("On: one echo per note value of the tempo; off: the delay time in ms"),
            S::decimal (P::fxDelayTime, "FX_DELAY_TIME", "Delay Time", delayTimeMinMs, delayTimeMaxMs, 375.0f).withSkew (delayTimeSkew)
                .withUnit ("ms").shownAs (F::milliseconds).labelled ("Time").described ("The time between echoes while not synced, 1 to 2000 ms"),
            S::choice (P::fxDelayDivision, "FX_DELAY_DIVISION", "Delay Division", noteDivisions, dottedEighthDivision).labelled ("Note")
                .described ("The note value between echoes while synced (D dotted, T triplet)"),
            S::decimal (P::fxDelayFeedback, "FX_DELAY_FEEDBACK", "Delay Feedback", 0.0f, delayFeedbackMax, 0.35f).shownAs (F::percentWhole)
                .labelled ("Feedback").described ("Each echo's level against the one before, 0 to 95 %"),
            S::toggle (P::fxDelayPingPong, "FX_DELAY_PINGPONG", "Ping-Pong", false).labelled ("Ping-Pong")
                .described ("On: the echoes alternate between the left and the right"),
            S::decimal (P::fxDelayTone, "FX_DELAY_TONE", "Delay Tone", delayToneMin, delayToneMax, 8000.0f).withSkew (delayToneSkew)
                .withUnit ("Hz").shownAs (F::hertz).labelled ("Tone").described ("The echoes' low-pass, 1 to 20 kHz: each echo is darker than the last"),
            S::decimal (P::fxDelayMix, "FX_DELAY_MIX", "Delay Mix", 0.0f, 1.0f, 0.25f).shownAs (F::percentWhole)
                .labelled ("Mix").described ("The echoes against the dry sound, 0 to 100 %"),
            S::toggle (P::fxReverbOn, "FX_REVERB_ON", "Reverb", false).labelled ("Reverb")
                .described ("Reverb: a room or hall around the sound"),
            S::decimal (P::fxReverbSize, "FX_REVERB_SIZE", "Reverb Size", 0.0f, 1.0f, 0.5f).shownAs (F::percentWhole)
                .labelled ("Size").described ("The room's size: the larger, the longer the tail, 0 to 100 %"),
            S::decimal (P::fxReverbDamp, "FX_REVERB_DAMP", "Reverb Damping", 0.0f, 1.0f, 0.5f).shownAs (F::percentWhole)
                .labelled ("Damping").described ("How much darker the tail grows as it fades, 0 to 100 %"),
            S::decimal (P::fxReverbWidth, "FX_REVERB_WIDTH", "Reverb Width", 0.0f, 1.0f, 1.0f).shownAs (F::percentWhole)
                .labelled ("Width").described ("The tail's stereo width, mono at 0 %"),
            S::decimal (P::fxReverbMix, "FX_REVERB_MIX", "Reverb Mix", 0.0f, 1.0f, 0.25f).shownAs (F::percentWhole)
                .labelled ("Mix").described ("The reverb against the dry sound, 0 to 100 %"),
        } };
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
    std::array<ParameterSpec, numParameters> rows { {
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

    // Modulation, stored only when changed, after the rows above: the LFOs' rows, the macros', the
    // routes', each group in the order of its fields.
    int stored = rows[(size_t) Param::velocity].storedAt + 1;
    for (int p = (int) Param::lfo1Shape; p <= (int) Param::mod8Via; ++p)
        rows[(size_t) p] = modulationRow ((Param) p).storedWhenChangedAs (stored++);
    // The effects, stored only when changed, after the modulation.
    for (const auto& row : effectRows())
        rows[(size_t) row.param] = row.storedWhenChangedAs (stored++);
    return rows;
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

/** The eight parameters of one LFO. */
struct LfoParams
{
    Param shape, rate, sync, division, mode, phase, delay, fade;
};

/** The parameters of LFO 1, 2 and 3 (each LFO's eight follow the last one's). */
inline constexpr std::array<LfoParams, numLfos> lfoParams = []
{
    std::array<LfoParams, numLfos> list {};
    for (int n = 0; n < numLfos; ++n)
    {
        const auto at = [n] (int field) { return (Param) ((int) Param::lfo1Shape + 8 * n + field); };
        list[(size_t) n] = { at (0), at (1), at (2), at (3), at (4), at (5), at (6), at (7) };
    }
    return list;
}();

inline constexpr std::array<Param, numMacros> macroParams { Param::macro1, Param::macro2, Param::macro3, Param::macro4 };

/** The four parameters of one route of the modulation matrix. */
struct RouteParams
{
    Param source, amount, destination, via;
};

/** The parameters of routes 1 to 8 (each route's four follow the last one's). */
inline constexpr std::array<RouteParams, numModulationSlots> routeParams = []
{
    std::array<RouteParams, numModulationSlots> list {};
    for (int k = 0; k < numModulationSlots; ++k)
    {
        const auto at = [k] (int field) { return (Param) ((int) Param::mod1Source + 4 * k + field); };
        list[(size_t) k] = { at (0), at (1), at (2), at (3) };
    }
    return list;
}();

static_assert ((int) Param::lfo3Fade == (int) Param::lfo1Shape + 8 * numLfos - 1
                   && (int) Param::mod8Via == (int) Param::mod1Source + 4 * numModulationSlots - 1,
               "the LFOs' and the routes' parameters are consecutive, in the order of their fields");
static_assert ((int) Param::fxDriveOn == (int) Param::mod8Via + 1 && (int) Param::fxReverbMix == numParameters - 1
                   && parameterTableDetail::effectRows().size() == (size_t) (numParameters - (int) Param::fxDriveOn),
               "the effects' parameters come last, one row each");
} // namespace velmora
