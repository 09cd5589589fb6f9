#pragma once

#include <array>

/** Every literal that more than one part of the instrument shares: parameter IDs and names,
    the filter-type list, the stored-parameter list, curve keys, zoom entries and preset kinds.
    Nothing else in the code spells these strings out. */
namespace velmora
{
namespace ids
{
    inline constexpr const char* oscView               = "OSC_VIEW";
    inline constexpr const char* oscSelect             = "OSC_SELECT";
    inline constexpr const char* ampAttack             = "AMP_ATTACK";
    inline constexpr const char* ampDecay              = "AMP_DECAY";
    inline constexpr const char* ampSustain            = "AMP_SUSTAIN";
    inline constexpr const char* ampRelease            = "AMP_RELEASE";
    inline constexpr const char* ampAttackCurve        = "AMP_ATTACK_CURVE";
    inline constexpr const char* ampDecayCurve         = "AMP_DECAY_CURVE";
    inline constexpr const char* ampReleaseCurve       = "AMP_RELEASE_CURVE";
    inline constexpr const char* ampAttackCurveType    = "AMP_ATTACK_CURVE_TYPE";
    inline constexpr const char* ampDecayCurveType     = "AMP_DECAY_CURVE_TYPE";
    inline constexpr const char* ampReleaseCurveType   = "AMP_RELEASE_CURVE_TYPE";
    inline constexpr const char* filterAttack          = "FILTER_ATTACK";
    inline constexpr const char* filterDecay           = "FILTER_DECAY";
    inline constexpr const char* filterSustain         = "FILTER_SUSTAIN";
    inline constexpr const char* filterRelease         = "FILTER_RELEASE";
    inline constexpr const char* filterAttackCurve     = "FILTER_ATTACK_CURVE";
    inline constexpr const char* filterDecayCurve      = "FILTER_DECAY_CURVE";
    inline constexpr const char* filterReleaseCurve    = "FILTER_RELEASE_CURVE";
    inline constexpr const char* filterAttackCurveType = "FILTER_ATTACK_CURVE_TYPE";
    inline constexpr const char* filterDecayCurveType  = "FILTER_DECAY_CURVE_TYPE";
    inline constexpr const char* filterReleaseCurveType= "FILTER_RELEASE_CURVE_TYPE";
    inline constexpr const char* filterType            = "FILTER_TYPE";
    inline constexpr const char* filterPower           = "FILTER_POWER";
    inline constexpr const char* filterFreq            = "FILTER_FREQ";
    inline constexpr const char* filterRes             = "FILTER_RES";
    inline constexpr const char* filterEnvAmt          = "FILTER_ENVAMT";
    inline constexpr const char* arcPhaseHz            = "ARC_PHASE_HZ";
    inline constexpr const char* chirpPhaseHz          = "CHIRP_PHASE_HZ";
    inline constexpr const char* sineStartHz           = "SINE_START_HZ";
    inline constexpr const char* sineMsegView          = "SINE_MSEG_VIEW";
    inline constexpr const char* vtResize              = "VT_RESIZE";
    inline constexpr const char* semi                  = "SEMI";
    inline constexpr const char* bendRange             = "BEND_RANGE";
    inline constexpr const char* phaseInvert           = "PHASE_INVERT";
    inline constexpr const char* masterVolume          = "MASTER_VOLUME";
} // namespace ids

/** Display names, in the same order as the IDs above. */
namespace names
{
    inline constexpr const char* oscView               = "OscView";
    inline constexpr const char* oscSelect             = "OscSelect";
    inline constexpr const char* ampAttack             = "Amp_Attack";
    inline constexpr const char* ampDecay              = "Amp_Decay";
    inline constexpr const char* ampSustain            = "Amp_Sustain";
    inline constexpr const char* ampRelease            = "Amp_Release";
    inline constexpr const char* ampAttackCurve        = "Amp_Attack_Curve";
    inline constexpr const char* ampDecayCurve         = "Amp_Decay_Curve";
    inline constexpr const char* ampReleaseCurve       = "Amp_Release_Curve";
    inline constexpr const char* ampAttackCurveType    = "Amp_Attack_Curve_Type";
    inline constexpr const char* ampDecayCurveType     = "Amp_Decay_Curve_Type";
    inline constexpr const char* ampReleaseCurveType   = "Amp_Release_Curve_Type";
    inline constexpr const char* filterAttack          = "Filter_Attack";
    inline constexpr const char* filterDecay           = "Filter_Decay";
    inline constexpr const char* filterSustain         = "Filter_Sustain";
    inline constexpr const char* filterRelease         = "Filter_Release";
    inline constexpr const char* filterAttackCurve     = "Filter_Attack_Curve";
    inline constexpr const char* filterDecayCurve      = "Filter_Decay_Curve";
    inline constexpr const char* filterReleaseCurve    = "Filter_Release_Curve";
    inline constexpr const char* filterAttackCurveType = "Filter_Attack_Curve_Type";
    inline constexpr const char* filterDecayCurveType  = "Filter_Decay_Curve_Type";
    inline constexpr const char* filterReleaseCurveType= "Filter_Release_Curve_Type";
    inline constexpr const char* filterType            = "Filter Type";
    inline constexpr const char* filterPower           = "Filter Power";
    inline constexpr const char* filterFreq            = "Filter Freq";
    inline constexpr const char* filterRes             = "Filter Resonance";
    inline constexpr const char* filterEnvAmt          = "Filter Amount";
    inline constexpr const char* arcPhaseHz            = "ArcPhaseHz";
    inline constexpr const char* chirpPhaseHz          = "ChirpPhaseHz";
    inline constexpr const char* sineStartHz           = "SineStartHz";
    inline constexpr const char* sineMsegView          = "SineViewToggle";
    inline constexpr const char* vtResize              = "VtResize";
    inline constexpr const char* semi                  = "semi";
    inline constexpr const char* bendRange             = "bend_range";
    inline constexpr const char* phaseInvert           = "phase_invert";
    inline constexpr const char* masterVolume          = "MasterVolume";
} // namespace names

inline constexpr int numParameters = 36;

/** "FILTER_FREQ" range ends as 32-bit floats: 20 Hz and 22 000 Hz as semitones above 1 Hz. */
inline constexpr float filterFreqMin = 51.8632f;
inline constexpr float filterFreqMax = 173.10281f;
/** Semitone ratio used wherever a pitch in semitones becomes a frequency ratio. */
inline constexpr double semitoneRatio = 1.059463;

inline constexpr std::array<const char*, 24> filterTypeNames {
    "LPF 6", "LPF 12", "LPF 18", "LPF 24", "LPF 30", "LPF 36", "LPF 42", "LPF 48",
    "SVF 6", "SVF 12", "SVF 18", "SVF 24", "SVF 30", "SVF 36", "SVF 42", "SVF 48",
    "Ladder 6", "Ladder 12", "Ladder 18", "Ladder 24", "Ladder 30", "Ladder 36", "Ladder 42", "Ladder 48"
};

/** The parameters that the plug-in state and main presets store, in their stored order. */
inline constexpr std::array<const char*, 32> settingParameterIds {
    "OSC_VIEW", "OSC_SELECT",
    "AMP_ATTACK_CURVE_TYPE", "AMP_ATTACK_CURVE", "AMP_ATTACK",
    "AMP_DECAY_CURVE_TYPE", "AMP_DECAY_CURVE", "AMP_DECAY", "AMP_SUSTAIN",
    "AMP_RELEASE_CURVE_TYPE", "AMP_RELEASE_CURVE", "AMP_RELEASE",
    "FILTER_ATTACK_CURVE_TYPE", "FILTER_ATTACK_CURVE", "FILTER_ATTACK",
    "FILTER_DECAY_CURVE_TYPE", "FILTER_DECAY_CURVE", "FILTER_DECAY", "FILTER_SUSTAIN",
    "FILTER_RELEASE_CURVE_TYPE", "FILTER_RELEASE_CURVE", "FILTER_RELEASE",
    "FILTER_TYPE", "FILTER_POWER", "FILTER_FREQ", "FILTER_RES", "FILTER_ENVAMT",
    "VT_RESIZE", "SEMI", "BEND_RANGE", "PHASE_INVERT", "MASTER_VOLUME"
};

/** Designer curves: keys, state codes and the rate parameter travelling with each. */
inline constexpr std::array<const char*, 4> curveKeys { "MSEG_ARC", "MSEG_CHIRP", "MSEG_SinePhasePitch", "MSEG_SinePhaseAmp" };
inline constexpr std::array<int, 4> curveCodes { 1, 2, 4, 5 };
inline constexpr std::array<const char*, 4> curveRateIds { "ARC_PHASE_HZ", "CHIRP_PHASE_HZ", "SINE_START_HZ", "SINE_START_HZ" };

inline constexpr std::array<const char*, 10> zoomEntries { "50%", "60%", "70%", "80%", "90%", "100%", "125%", "150%", "175%", "200%" };

/** Preset kinds: 0 main, 1 Arc Phase, 2 Chirp Phase, 3 Sine. */
inline constexpr std::array<const char*, 4> presetKindFolders { "Main Presets", "ArcPhase Presets", "ChirpPhase Presets", "SinePhase Presets" };
inline constexpr std::array<const char*, 4> presetExtensions { ".velmora", ".vlmarc", ".vlmchi", ".vlmsin" };
inline constexpr std::array<const char*, 4> presetWildcards { "*.velmora", "*.vlmarc", "*.vlmchi", "*.vlmsin" };

inline constexpr const char* companyName = "Thistledown Reed";
inline constexpr const char* productName = "Velmora";

/** Single-cycle frame length and bank limit. */
inline constexpr int frameSize = 2048;
inline constexpr int maxFrames = 128;
inline constexpr int numHarmonics = 512;
inline constexpr int curveWidth = 1024;
} // namespace velmora
