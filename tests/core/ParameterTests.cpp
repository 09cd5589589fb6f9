/*
 * Pins the plugin's parameter list to two hand-written tables, so a change to an id, name, range,
 * default or position makes a test fail. The first test walks the processor's parameters by index
 * and compares each with its row, taking the fixed block first and the appended block after it.
 * The second looks at concrete parameter types and the filter's choice names, which the numeric
 * rows cannot express. The third derives from the same rows which ids belong in saved states, so a
 * new row in either table also changes what that test expects of storedParameters.
 */
#include <gtest/gtest.h>

#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"

using namespace velmora;

namespace
{
// One expected parameter. The rows are filled by position, so the field order here has to match
// the order of the values in both tables.
struct Row
{
    // The id is also the key for findParameter and for the stored list, while the name is only
    // compared with the text the parameter shows.
    const char* id;
    const char* name;
    // A step of 0 means a continuous range and a skew of 1 a linear one. A skew below 1 gives the
    // low end more of the travel: LFO1_RATE runs from 0.01 to 50 with skew 0.1767, so its middle
    // is 0.01 + 49.99 * 0.5^(1/0.1767), about 1, which is also its default.
    float min, max, step, skew, def;
};

// The instrument's first 36 parameters as hosts have always seen them, in registration order (any
// parameter added later comes after these). Choice and bool parameters use their index ranges.
const Row table[] = {
    { "OSC_VIEW", "OscView", 0, 3, 1, 1, 0 },
    { "OSC_SELECT", "OscSelect", 0, 3, 1, 1, 0 },
    { "AMP_ATTACK", "Amp_Attack", 0.0001f, 1, 0.00001f, 0.5f, 0.0001f },
    { "AMP_DECAY", "Amp_Decay", 0.0001f, 1, 0.00001f, 0.5f, 0.1f },
    { "AMP_SUSTAIN", "Amp_Sustain", 0, 1, 0.00001f, 1, 1.0f },
    { "AMP_RELEASE", "Amp_Release", 0.0001f, 1, 0.00001f, 0.5f, 0.0001f },
    { "AMP_ATTACK_CURVE", "Amp_Attack_Curve", -1, 1, 0.0001f, 1, 0 },
    { "AMP_DECAY_CURVE", "Amp_Decay_Curve", -1, 1, 0.0001f, 1, 0 },
    { "AMP_RELEASE_CURVE", "Amp_Release_Curve", -1, 1, 0.0001f, 1, 0 },
    { "AMP_ATTACK_CURVE_TYPE", "Amp_Attack_Curve_Type", 1, 2, 1, 1, 1 },
    { "AMP_DECAY_CURVE_TYPE", "Amp_Decay_Curve_Type", 1, 2, 1, 1, 1 },
    { "AMP_RELEASE_CURVE_TYPE", "Amp_Release_Curve_Type", 1, 2, 1, 1, 1 },
    { "FILTER_ATTACK", "Filter_Attack", 0.0001f, 1, 0.00001f, 0.5f, 0.0001f },
    { "FILTER_DECAY", "Filter_Decay", 0.0001f, 1, 0.00001f, 0.5f, 0.1f },
    { "FILTER_SUSTAIN", "Filter_Sustain", 0.0001f, 1, 0.00001f, 1, 0.0001f },
    { "FILTER_RELEASE", "Filter_Release", 0.0001f, 1, 0.00001f, 0.5f, 0.4f },
    { "FILTER_ATTACK_CURVE", "Filter_Attack_Curve", -1, 1, 0.0001f, 1, 0 },
    { "FILTER_DECAY_CURVE", "Filter_Decay_Curve", -1, 1, 0.0001f, 1, 0 },
    { "FILTER_RELEASE_CURVE", "Filter_Release_Curve", -1, 1, 0.0001f, 1, 0 },
    { "FILTER_ATTACK_CURVE_TYPE", "Filter_Attack_Curve_Type", 1, 2, 1, 1, 1 },
    { "FILTER_DECAY_CURVE_TYPE", "Filter_Decay_Curve_Type", 1, 2, 1, 1, 1 },
    { "FILTER_RELEASE_CURVE_TYPE", "Filter_Release_Curve_Type", 1, 2, 1, 1, 1 },
    { "FILTER_TYPE", "Filter Type", 0, 23, 1, 1, 0 },
    { "FILTER_POWER", "Filter Power", 0, 1, 1, 1, 0 },
    { "FILTER_FREQ", "Filter Freq", 51.8632f, 173.10281f, 0.1f, 1, 173.10281f },
    { "FILTER_RES", "Filter Resonance", 0, 1, 0.001f, 1, 0 },
    { "FILTER_ENVAMT", "Filter Amount", -1, 1, 0, 1, 0 },
    { "ARC_PHASE_HZ", "ArcPhaseHz", 1, 64, 0.1f, 1, 1 },
    { "CHIRP_PHASE_HZ", "ChirpPhaseHz", 1, 512, 0.1f, 1, 1 },
    { "SINE_START_HZ", "SineStartHz", 1, 512, 0.1f, 1, 1 },
    { "SINE_MSEG_VIEW", "SineViewToggle", 0, 1, 1, 1, 0 },
    { "VT_RESIZE", "VtResize", 1, 64, 1, 1, 1 },
    { "SEMI", "semi", -24, 24, 1, 1, 0 },
    { "BEND_RANGE", "bend_range", 0, 24, 1, 1, 0 },
    { "PHASE_INVERT", "phase_invert", 0, 1, 1, 1, 0 },
    { "MASTER_VOLUME", "MasterVolume", -60, 6, 0.01f, 1, 0 },
};

// The parameters appended after the 36, in order: the bank as a wavetable, voices, unison, velocity,
// then the modulation.
const Row appended[] = {
    { "WT_SCAN", "Scan", 0, 1, 1, 1, 0 },
    { "WT_POSITION", "Position", 0, 1, 0, 1, 0 },
    { "WT_ENVAMT", "Position Env", -1, 1, 0, 1, 0 },
    { "VOICES", "Voices", 1, 16, 1, 1, 4 },
    { "UNISON", "Unison", 1, 8, 1, 1, 1 },
    { "UNISON_DETUNE", "Detune", 0, 100, 0.1f, 1, 20 },
    { "UNISON_WIDTH", "Width", 0, 1, 0.01f, 1, 0.5f },
    { "VELOCITY", "Velocity", 0, 1, 0.01f, 1, 0 },
    // Modulation: three LFOs, four macros, eight routes.
    { "LFO1_SHAPE", "LFO 1 Shape", 0, 7, 1, 1, 0 },
    { "LFO1_RATE", "LFO 1 Rate", 0.01f, 50, 0, 0.1767f, 1 },
    { "LFO1_SYNC", "LFO 1 Sync", 0, 1, 1, 1, 0 },
    { "LFO1_DIVISION", "LFO 1 Division", 0, 18, 1, 1, 7 },
    { "LFO1_MODE", "LFO 1 Mode", 0, 2, 1, 1, 0 },
    { "LFO1_PHASE", "LFO 1 Phase", 0, 1, 0, 1, 0 },
    { "LFO1_DELAY", "LFO 1 Delay", 0, 10, 0, 1, 0 },
    { "LFO1_FADE", "LFO 1 Fade In", 0, 10, 0, 1, 0 },
    { "LFO2_SHAPE", "LFO 2 Shape", 0, 7, 1, 1, 0 },
    { "LFO2_RATE", "LFO 2 Rate", 0.01f, 50, 0, 0.1767f, 1 },
    { "LFO2_SYNC", "LFO 2 Sync", 0, 1, 1, 1, 0 },
    { "LFO2_DIVISION", "LFO 2 Division", 0, 18, 1, 1, 7 },
    { "LFO2_MODE", "LFO 2 Mode", 0, 2, 1, 1, 0 },
    { "LFO2_PHASE", "LFO 2 Phase", 0, 1, 0, 1, 0 },
    { "LFO2_DELAY", "LFO 2 Delay", 0, 10, 0, 1, 0 },
    { "LFO2_FADE", "LFO 2 Fade In", 0, 10, 0, 1, 0 },
    { "LFO3_SHAPE", "LFO 3 Shape", 0, 7, 1, 1, 0 },
    { "LFO3_RATE", "LFO 3 Rate", 0.01f, 50, 0, 0.1767f, 1 },
    { "LFO3_SYNC", "LFO 3 Sync", 0, 1, 1, 1, 0 },
    { "LFO3_DIVISION", "LFO 3 Division", 0, 18, 1, 1, 7 },
    { "LFO3_MODE", "LFO 3 Mode", 0, 2, 1, 1, 0 },
    { "LFO3_PHASE", "LFO 3 Phase", 0, 1, 0, 1, 0 },
    { "LFO3_DELAY", "LFO 3 Delay", 0, 10, 0, 1, 0 },
    { "LFO3_FADE", "LFO 3 Fade In", 0, 10, 0, 1, 0 },
    { "MACRO1", "Macro 1", 0, 1, 0, 1, 0 },
    { "MACRO2", "Macro 2", 0, 1, 0, 1, 0 },
    { "MACRO3", "Macro 3", 0, 1, 0, 1, 0 },
    { "MACRO4", "Macro 4", 0, 1, 0, 1, 0 },
    { "MOD1_SOURCE", "Mod 1 Source", 0, 15, 1, 1, 0 },
    { "MOD1_AMOUNT", "Mod 1 Amount", -1, 1, 0, 1, 0 },
    { "MOD1_DEST", "Mod 1 Destination", 0, 13, 1, 1, 0 },
    { "MOD1_VIA", "Mod 1 Via", 0, 15, 1, 1, 0 },
    { "MOD2_SOURCE", "Mod 2 Source", 0, 15, 1, 1, 0 },
    { "MOD2_AMOUNT", "Mod 2 Amount", -1, 1, 0, 1, 0 },
    { "MOD2_DEST", "Mod 2 Destination", 0, 13, 1, 1, 0 },
    { "MOD2_VIA", "Mod 2 Via", 0, 15, 1, 1, 0 },
    { "MOD3_SOURCE", "Mod 3 Source", 0, 15, 1, 1, 0 },
    { "MOD3_AMOUNT", "Mod 3 Amount", -1, 1, 0, 1, 0 },
    { "MOD3_DEST", "Mod 3 Destination", 0, 13, 1, 1, 0 },
    { "MOD3_VIA", "Mod 3 Via", 0, 15, 1, 1, 0 },
    { "MOD4_SOURCE", "Mod 4 Source", 0, 15, 1, 1, 0 },
    { "MOD4_AMOUNT", "Mod 4 Amount", -1, 1, 0, 1, 0 },
    { "MOD4_DEST", "Mod 4 Destination", 0, 13, 1, 1, 0 },
    { "MOD4_VIA", "Mod 4 Via", 0, 15, 1, 1, 0 },
    { "MOD5_SOURCE", "Mod 5 Source", 0, 15, 1, 1, 0 },
    { "MOD5_AMOUNT", "Mod 5 Amount", -1, 1, 0, 1, 0 },
    { "MOD5_DEST", "Mod 5 Destination", 0, 13, 1, 1, 0 },
    { "MOD5_VIA", "Mod 5 Via", 0, 15, 1, 1, 0 },
    { "MOD6_SOURCE", "Mod 6 Source", 0, 15, 1, 1, 0 },
    { "MOD6_AMOUNT", "Mod 6 Amount", -1, 1, 0, 1, 0 },
    { "MOD6_DEST", "Mod 6 Destination", 0, 13, 1, 1, 0 },
    { "MOD6_VIA", "Mod 6 Via", 0, 15, 1, 1, 0 },
    { "MOD7_SOURCE", "Mod 7 Source", 0, 15, 1, 1, 0 },
    { "MOD7_AMOUNT", "Mod 7 Amount", -1, 1, 0, 1, 0 },
    { "MOD7_DEST", "Mod 7 Destination", 0, 13, 1, 1, 0 },
    { "MOD7_VIA", "Mod 7 Via", 0, 15, 1, 1, 0 },
    { "MOD8_SOURCE", "Mod 8 Source", 0, 15, 1, 1, 0 },
    { "MOD8_AMOUNT", "Mod 8 Amount", -1, 1, 0, 1, 0 },
    { "MOD8_DEST", "Mod 8 Destination", 0, 13, 1, 1, 0 },
    { "MOD8_VIA", "Mod 8 Via", 0, 15, 1, 1, 0 },
    // The effects: drive, chorus, delay, reverb.
    { "FX_DRIVE_ON", "Drive", 0, 1, 1, 1, 0 },
    { "FX_DRIVE", "Drive Gain", 0, 36, 0, 1, 12 },
    { "FX_DRIVE_MIX", "Drive Mix", 0, 1, 0, 1, 1 },
    { "FX_CHORUS_ON", "Chorus", 0, 1, 1, 1, 0 },
    { "FX_CHORUS_RATE", "Chorus Rate", 0.05f, 5, 0, 0.289f, 0.5f },
    { "FX_CHORUS_DEPTH", "Chorus Depth", 0, 1, 0, 1, 0.5f },
    { "FX_CHORUS_MIX", "Chorus Mix", 0, 1, 0, 1, 0.5f },
    { "FX_DELAY_ON", "Delay", 0, 1, 1, 1, 0 },
    { "FX_DELAY_SYNC", "Delay Sync", 0, 1, 1, 1, 1 },
    { "FX_DELAY_TIME", "Delay Time", 1, 2000, 0, 0.413f, 375 },
    { "FX_DELAY_DIVISION", "Delay Division", 0, 18, 1, 1, 11 },
    { "FX_DELAY_FEEDBACK", "Delay Feedback", 0, 0.95f, 0, 1, 0.35f },
    { "FX_DELAY_PINGPONG", "Ping-Pong", 0, 1, 1, 1, 0 },
    { "FX_DELAY_TONE", "Delay Tone", 1000, 20000, 0, 0.6946f, 8000 },
    { "FX_DELAY_MIX", "Delay Mix", 0, 1, 0, 1, 0.25f },
    { "FX_REVERB_ON", "Reverb", 0, 1, 1, 1, 0 },
    { "FX_REVERB_SIZE", "Reverb Size", 0, 1, 0, 1, 0.5f },
    { "FX_REVERB_DAMP", "Reverb Damping", 0, 1, 0, 1, 0.5f },
    { "FX_REVERB_WIDTH", "Reverb Width", 0, 1, 0, 1, 1 },
    { "FX_REVERB_MIX", "Reverb Mix", 0, 1, 0, 1, 0.25f },
};
} // namespace

// Position matters as much as content here: swapping two parameters fails the test even when both
// are still present and correct.
TEST (Parameters, TableMatchesInOrderWithRangesAndDefaults)
{
    // A fresh processor is needed, because the value check in the loop compares current values
    // with defaults.
    VelmoraAudioProcessor processor;
    const auto& params = processor.getParameters();
    // This has to be fatal: the loop runs over params.size() and indexes the tables with it, so a
    // longer list would read past the end of appended. The tables hold 36 and 88 rows, which makes
    // 124 parameters.
    ASSERT_EQ (params.size(), (int) (std::size (table) + std::size (appended)));
    // The constant from the parameter table has to agree as well, so adding a parameter means
    // changing the table and these rows together.
    ASSERT_EQ (params.size(), numParameters);

    for (int i = 0; i < params.size(); ++i)
    {
        // The two arrays are read as one sequence. Index 35 is the last row of table,
        // MASTER_VOLUME, and index 36 becomes appended[0], WT_SCAN.
        const auto& row = i < (int) std::size (table) ? table[i] : appended[(size_t) i - std::size (table)];
        // The processor hands out base class pointers, which offer no range, so the cast is needed
        // before the range can be compared. The assertion after it stops the test before a null
        // pointer is used.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr) << row.id;
        EXPECT_EQ (p->getParameterID(), juce::String (row.id)) << "position " << i;
        // The argument is the maximum length of the returned name. At 100 it exceeds every name in
        // the tables, so nothing is cut off.
        EXPECT_EQ (p->getName (100), juce::String (row.name)) << row.id;
        // For choice, bool and int parameters this range counts in whole steps, so FILTER_TYPE
        // with 0 to 23 stands for 24 entries.
        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.min) << row.id;
        EXPECT_FLOAT_EQ (range.end, row.max) << row.id;
        EXPECT_FLOAT_EQ (range.interval, row.step) << row.id;
        EXPECT_FLOAT_EQ (range.skew, row.skew) << row.id;
        // Looking the value up through the id also checks that findParameter leads to the
        // parameter at this position.
        EXPECT_FLOAT_EQ (processor.parameterValue (findParameter (row.id)), row.def) << row.id;
        // The default is kept normalised from 0 to 1, so it goes back through the range before
        // comparing. MASTER_VOLUME's 0 in -60 to 6 is held as 60/66, about 0.909. This is the
        // default a host sees, separate from the current value checked just before.
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (p->getDefaultValue()), row.def) << row.id;
    }
}

// Covers what a row of numbers cannot tell: the exact starting value, the text of the choices and
// the class behind a parameter.
TEST (Parameters, FilterFreqStartsFullyOpenAndChoiceListIsComplete)
{
    VelmoraAudioProcessor processor;
    // The comparison is exact on purpose. Counted from 51.8632 in steps of 0.1, the nearest value
    // is 173.0632 after 1212 steps, so a start value snapped to the step would fail here.
    EXPECT_EQ (processor.parameterValue (Param::filterFreq), 173.10281f);
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&processor.parameter (Param::filterType));
    ASSERT_NE (choice, nullptr);
    // The size is asserted first so that index 23 below is known to be the last entry. It matches
    // the range 0 to 23 in the table.
    ASSERT_EQ (choice->choices.size(), 24);
    EXPECT_EQ (choice->choices[0], "LPF 6");
    EXPECT_EQ (choice->choices[15], "SVF 48");
    EXPECT_EQ (choice->choices[23], "Ladder 48");
    // A range of 0 to 1 in steps of 1 would also fit a choice with two entries, so the bool type
    // is checked by class, and the int type likewise.
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (&processor.parameter (Param::filterPower)), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (&processor.parameter (Param::semi)), nullptr);
}

// Builds the expected set of stored ids from both tables and compares it with storedParameters,
// then checks the few facts about order that the sorting hides.
TEST (Parameters, StoredListIsTheTableWithoutTheDesignerFour)
{
    std::vector<std::string> expected;
    for (const auto& row : table)
    {
        const std::string id = row.id;
        // These four are left out of the stored list although they are ordinary parameters. With
        // them gone, table contributes 32 ids and appended 88.
        if (id != "ARC_PHASE_HZ" && id != "CHIRP_PHASE_HZ" && id != "SINE_START_HZ" && id != "SINE_MSEG_VIEW")
            expected.push_back (id);
    }
    // The appended parameters are stored too, after the others and only when they are changed.
    for (const auto& row : appended)
        expected.push_back (row.id);
    std::vector<std::string> stored;
    for (const auto p : storedParameters)
        stored.push_back (idOf (p));
    // Both lists are sorted because the comparison is about membership. As vectors they still
    // differ if an id is missing, extra or listed twice.
    std::sort (expected.begin(), expected.end());
    std::sort (stored.begin(), stored.end());
    EXPECT_EQ (stored, expected);
    EXPECT_EQ (std::string (idOf (storedParameters.front())), "OSC_VIEW");
    // The 36 fixed rows less the four skipped ones give 32, so index 31 has to be MASTER_VOLUME
    // and index 32 is the first appended parameter.
    const size_t alwaysStored = std::size (table) - 4;
    EXPECT_EQ (std::string (idOf (storedParameters[alwaysStored - 1])), "MASTER_VOLUME");
    // The flag must switch exactly at that boundary: an appended parameter placed among the first
    // 32, or one without storedWhenChanged, fails here.
    for (size_t i = 0; i < storedParameters.size(); ++i)
        EXPECT_EQ (specOf (storedParameters[i]).storedWhenChanged, i >= alwaysStored) << idOf (storedParameters[i]);
}
