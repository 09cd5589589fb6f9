#pragma once

#include <array>
#include <cstddef>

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

/** "FILTER_FREQ" range ends as 32-bit floats: 20 Hz and 22 000 Hz as semitones above 1 Hz.
    filterFreqMax is also how far the filter envelope sweeps the cutoff at full depth. */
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
    ids::oscView, ids::oscSelect,
    ids::ampAttackCurveType, ids::ampAttackCurve, ids::ampAttack,
    ids::ampDecayCurveType, ids::ampDecayCurve, ids::ampDecay, ids::ampSustain,
    ids::ampReleaseCurveType, ids::ampReleaseCurve, ids::ampRelease,
    ids::filterAttackCurveType, ids::filterAttackCurve, ids::filterAttack,
    ids::filterDecayCurveType, ids::filterDecayCurve, ids::filterDecay, ids::filterSustain,
    ids::filterReleaseCurveType, ids::filterReleaseCurve, ids::filterRelease,
    ids::filterType, ids::filterPower, ids::filterFreq, ids::filterRes, ids::filterEnvAmt,
    ids::vtResize, ids::semi, ids::bendRange, ids::phaseInvert, ids::masterVolume
};

/** The waveform sources, in the order of "OSC_SELECT" (and of the editor's views, "OSC_VIEW"):
    the three designers' output frames, then the current bank frame. */
enum WaveSource : int
{
    arcPhaseSource = 0,
    chirpPhaseSource = 1,
    sineSource = 2,
    wavetableSource = 3,
    numWaveSources = 4
};

/** The rate parameter of each designer ("Phase Cycle" / "Chirp Ratio"), by source. */
inline constexpr std::array<const char*, 3> designerRateIds { ids::arcPhaseHz, ids::chirpPhaseHz, ids::sineStartHz };

/** The four designer curves, in the order the state stores them. */
enum CurveSlot : size_t
{
    arcCurveSlot = 0,
    chirpCurveSlot = 1,
    sinePitchCurveSlot = 2,
    sineAmpCurveSlot = 3,
    numCurveSlots = 4
};

/** What identifies a designer curve in the stored state: its code, its JSON key and the rate
    parameter stored next to it under "setting". Indexed by CurveSlot. */
struct CurveInfo
{
    int code;
    const char* key;
    const char* rateId;
};

inline constexpr std::array<CurveInfo, numCurveSlots> curveInfos { {
    { 1, "MSEG_ARC", designerRateIds[arcPhaseSource] },
    { 2, "MSEG_CHIRP", designerRateIds[chirpPhaseSource] },
    { 4, "MSEG_SinePhasePitch", designerRateIds[sineSource] },
    { 5, "MSEG_SinePhaseAmp", designerRateIds[sineSource] },
} };

/** The editor's zoom choices: the label on the about window's button and the scale it sets. */
struct ZoomEntry
{
    const char* label;
    float ratio;
};

inline constexpr std::array<ZoomEntry, 10> zoomEntries { {
    { "50%", 0.5f }, { "60%", 0.6f }, { "70%", 0.7f }, { "80%", 0.8f }, { "90%", 0.9f },
    { "100%", 1.0f }, { "125%", 1.25f }, { "150%", 1.5f }, { "175%", 1.75f }, { "200%", 2.0f },
} };

/** Preset kinds: whole-instrument presets and one kind per designer (kind = source + 1). */
enum PresetKind : int
{
    mainPresetKind = 0,
    arcPresetKind = 1,
    chirpPresetKind = 2,
    sinePresetKind = 3,
    numPresetKinds = 4
};

/** The designer (source 0..2) of a designer preset kind (1..3). */
inline constexpr int sourceOfPresetKind (int kind) noexcept { return kind - arcPresetKind; }

/** Per preset kind: its folder under "Presets", its file extension and the matching wildcard. */
inline constexpr std::array<const char*, numPresetKinds> presetKindFolders { "Main Presets", "ArcPhase Presets", "ChirpPhase Presets", "SinePhase Presets" };
inline constexpr std::array<const char*, numPresetKinds> presetExtensions { ".velmora", ".vlmarc", ".vlmchi", ".vlmsin" };
inline constexpr std::array<const char*, numPresetKinds> presetWildcards { "*.velmora", "*.vlmarc", "*.vlmchi", "*.vlmsin" };

inline constexpr const char* companyName = "Thistledown Reed";
inline constexpr const char* productName = "Velmora";

/** Single-cycle frame length, bank limit, harmonics of a spectrum, columns of a curve. */
inline constexpr int frameSize = 2048;
inline constexpr int maxFrames = 128;
inline constexpr int numHarmonics = 512;
inline constexpr int curveWidth = 1024;

/** Voices of the synthesiser. */
inline constexpr int numVoices = 4;
} // namespace velmora
