// The plug-in state: exact bytes of a fresh state, restore order and stop-at-failure, round
// trips, the frame text form, and a table of damaged blocks that must load without harm.
#include "StateTestSupport.h"

#include "state/FrameCodec.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>

using namespace velmora;
using namespace velmora::testing;
using nlohmann::json;

namespace
{
// Gives the file's bytes unchanged, including a closing 0 byte, because the string is built from a
// pointer and a length. The result of the load is not looked at: a file that cannot be read comes
// back as an empty string, which callers have to check for.
std::string readFile (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

// A sine whose amplitude and starting phase both come from scale, so each scale used here gives a
// different frame. The phase also makes sample 0 non-zero: for 0.5 it is 0.5 * sin (0.5), about
// 0.24. Checks that tell a restored frame from a silent one rely on such non-zero samples.
WaveFrame rampFrame (float scale)
{
    WaveFrame frame {};
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = scale * std::sin ((float) i * 0.013f + scale);
    return frame;
}

/** A processor whose every stored item differs from a fresh one. */
void makeDistinct (VelmoraAudioProcessor& p)
{
    for (const auto id : storedParameters)
    {
        auto& param = p.parameter (id);
        // The value here is normalised. One above 0.5 goes to 0.25 and any other to 0.75, so each
        // parameter is asked to move by at least a quarter of its range, whatever its default is.
        param.setValueNotifyingHost (param.getValue() > 0.5f ? 0.25f : 0.75f);
    }
    // Given in the parameters' own units and set after the loop, so these values stand even if the
    // loop has moved the same parameters.
    setParameter (p, Param::arcPhaseHz, 7.0f);
    setParameter (p, Param::chirpPhaseHz, 33.0f);
    setParameter (p, Param::sineStartHz, 12.5f);

    // Each point is segment type, X, Y and curve rate. Type 0 opens a curve at X 0 and type 2
    // closes it at X 1023, with types 1 and 3 in between. The lengths matter to the tests below:
    // the arc curve has 4 points here against 2 in a fresh processor, which shows whether it was
    // restored.
    p.getDesigners().getCurve (arcCurveSlot).points = { { 0, 0, 100, 1 }, { 3, 300, 20, 4 }, { 1, 512, 200.5f, 6 }, { 2, 1023, 399, 1 } };
    p.getDesigners().getCurve (chirpCurveSlot).points = { { 0, 0, 10, 1 }, { 1, 700, 30, 6 }, { 2, 1023, 50, 1 } };
    p.getDesigners().getCurve (sinePitchCurveSlot).points = { { 0, 0, 399, 1 }, { 2, 1023, 0, 1 } };
    p.getDesigners().getCurve (sineAmpCurveSlot).points = { { 0, 0, 1, 1 }, { 3, 10, 2, 2 }, { 3, 20, 3, 3 }, { 2, 1023, 4, 1 } };
    // LFO 2 is left undrawn on purpose, so a round trip covers both a stored curve and one that is
    // absent from the state.
    p.getLfoCurves().getCurve (0).points = { { 0, 0, 399, 1 }, { 1, 511, 399, 6 }, { 1, 512, 0, 6 }, { 2, 1023, 0, 1 } };
    p.getLfoCurves().getCurve (2).points = { { 0, 0, 50, 1 }, { 3, 600, 390.5f, 3 }, { 2, 1023, 200, 1 } };
    // Changing the points does not by itself refresh the table in values; publish does that.
    // RoundTripGivesIdenticalBytes compares the tables too, so they must match the points here.
    for (int lfo = 0; lfo < numLfos; ++lfo)
        p.getLfoCurves().publish (lfo);

    // A fresh bank has one frame, so two must be appended before frames 1 and 2 can be set. The
    // peak of 1.5 in the last one would reveal a restore that clips to the range -1 to 1, and
    // selecting index 2 gives the state an index other than 0.
    p.getBank().appendFrame();
    p.getBank().appendFrame();
    p.getBank().setFrame (0, rampFrame (0.5f));
    p.getBank().setFrame (1, rampFrame (-0.25f));
    p.getBank().setFrame (2, rampFrame (1.5f));
    p.getBank().selectFrame (2);
    // These frames do not follow from the curves set above. A restore that rebuilt them from the
    // curves, instead of reading the stored samples, would therefore change the bytes of the next
    // save.
    p.getDesigners().get (arcPhaseSource).setOutput (rampFrame (0.1f));
    p.getDesigners().get (chirpPhaseSource).setOutput (rampFrame (0.2f));
    p.getDesigners().get (sineSource).setOutput (rampFrame (0.3f));

    p.getPresetStore().setName (mainPresetKind, "Main One");
    // The two accented letters are two UTF-8 bytes each, so the round trip also covers a name
    // outside ASCII.
    p.getPresetStore().setName (arcPresetKind, "Arc \xc3\xa9t\xc3\xa9");
    p.getPresetStore().setName (chirpPresetKind, "Chirp");
    p.getPresetStore().setName (sinePresetKind, "Sine");
}

float raw (const VelmoraAudioProcessor& p, Param id) { return p.parameterValue (id); }
} // namespace

//==================================================================================================
TEST (PluginState, FreshStateMatchesTheGoldenFileWithDesignerFramesZeroed)
{
    VelmoraAudioProcessor p;
    // The designers fill their frames at construction; the golden file holds the format's
    // fixed parts, so the frames are zeroed here and compared on their own below.
    for (int source = 0; source < DesignerSet::numDesigners; ++source)
        p.getDesigners().get (source).setOutput (WaveFrame {});

    const auto golden = readFile (juce::File (VELMORA_TEST_DATA_DIR).getChildFile ("fresh-state.json"));
    // An empty string here means that the golden file could not be read, which would otherwise
    // show up as a puzzling difference in line counts.
    ASSERT_FALSE (golden.empty());
    const auto text = stateText (p);
    // Compared line by line so that a difference shows as one short message.
    juce::StringArray expectedLines, actualLines;
    expectedLines.addLines (juce::String (golden));
    actualLines.addLines (juce::String (text));
    // The counts must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ (actualLines.size(), expectedLines.size());
    for (int i = 0; i < expectedLines.size(); ++i)
        ASSERT_EQ (actualLines[i], expectedLines[i]) << "line " << i + 1;
    // Splitting into lines loses the line endings, so the whole text is compared as well.
    // EXPECT_TRUE is used in place of EXPECT_EQ because a failure of the latter would print both
    // states in full.
    EXPECT_TRUE (text == golden);

    ASSERT_GE (text.size(), 2u);
    // The block ends with the closing brace and a single 0 byte, with no line break between them.
    // As find returns the first 0 byte, its being the last position proves there is no other
    // inside the text.
    EXPECT_EQ (text[text.size() - 2], '}');
    EXPECT_EQ (text.back(), '\0');
    EXPECT_EQ (text.find ('\0'), text.size() - 1);
}

TEST (PluginState, DesignerFramesAreStoredAsNumberArraysAndComeBackAsStored)
{
    VelmoraAudioProcessor a;
    a.getDesigners().get (chirpPhaseSource).setOutput (rampFrame (0.7f));
    const auto document = stateJson (a);

    const auto& stored = document["Waveform"]["ChirpPhase"];
    ASSERT_EQ (stored.size(), 2048u);
    // Equality is exact, not approximate: every float must survive being written as a decimal
    // number, read as a double and narrowed again.
    for (size_t i = 0; i < 2048; ++i)
        ASSERT_EQ ((float) stored[i].get<double>(), a.getDesigners().get (chirpPhaseSource).getOutput()[i]);

    // Only the chirp frame was replaced in the first processor. The other two still hold what
    // their designers made at construction, so the restore is checked with both kinds of content.
    VelmoraAudioProcessor b;
    restore (b, stateText (a));
    EXPECT_EQ (b.getDesigners().get (arcPhaseSource).getOutput(), a.getDesigners().get (arcPhaseSource).getOutput());
    EXPECT_EQ (b.getDesigners().get (chirpPhaseSource).getOutput(), a.getDesigners().get (chirpPhaseSource).getOutput());
    EXPECT_EQ (b.getDesigners().get (sineSource).getOutput(), a.getDesigners().get (sineSource).getOutput());
}

TEST (PluginState, KeysAreSortedAndTheFrameTextIsJuceBase64)
{
    VelmoraAudioProcessor p;
    const auto text = stateText (p);
    // A result of 0 from find means the text starts with this, which fixes the first key and the
    // indent of four. Keys sort by byte value, so capitals such as those of MSEG_ARC come before
    // the lower-case preset_name and setting.
    EXPECT_EQ (text.find ("{\n    \"MSEG_ARC\": {"), 0u);
    EXPECT_LT (text.find ("\"Waveforms\""), text.find ("\"WavetableIndex\""));
    EXPECT_LT (text.find ("\"WavetableIndex\""), text.find ("\"WavetableNums\""));
    EXPECT_GT (text.find ("\"setting\""), text.find ("\"preset_name\""));
    // This is the silent frame of a fresh bank. 2048 floats are 8192 bytes or 65536 bits, and at 6
    // bits a character that takes 10923 characters, the last one only partly used. JUCE's alphabet
    // writes the value 0 as a dot, hence a row of dots. The quotes in the search pin the length
    // exactly.
    EXPECT_NE (text.find ("\"8192." + std::string (10923, '.') + "\""), std::string::npos);

    // The same text as JUCE's own encoder gives, and JUCE's decoder reads ours back.
    const auto frame = rampFrame (0.9f);
    const juce::MemoryBlock bytes (frame.data(), sizeof (frame));
    const auto encoded = encodeFrameText (frame);
    EXPECT_EQ (juce::String (encoded), bytes.toBase64Encoding());

    WaveFrame decoded {};
    ASSERT_TRUE (decodeFrameText (bytes.toBase64Encoding().toStdString(), decoded));
    EXPECT_EQ (decoded, frame);
}

TEST (PluginState, RoundTripGivesIdenticalBytes)
{
    VelmoraAudioProcessor a;
    makeDistinct (a);
    const auto first = stateText (a);

    // Restoring into a fresh processor matters: any item that is left out of the save or the
    // restore keeps its default there. Comparing a second save with the first covers every stored
    // item at once, and the checks after it look at the live objects, which the text alone cannot
    // vouch for.
    VelmoraAudioProcessor b;
    restore (b, first);
    EXPECT_EQ (stateText (b), first);
    EXPECT_EQ (b.getBank().getNumFrames(), 3);
    EXPECT_EQ (b.getBank().getIndex(), 2);
    EXPECT_EQ (b.getDesigners().getCurve (arcCurveSlot).points.size(), 4u);
    for (int lfo = 0; lfo < numLfos; ++lfo)
    {
        EXPECT_EQ (b.getLfoCurves().getCurve (lfo).points, a.getLfoCurves().getCurve (lfo).points) << "LFO " << lfo + 1;
        // Index 700 tells a published curve from an untouched one. LFO 1 is drawn at its top from
        // X 512 onwards, while the default ramp is still climbing at 700, so a restore that set
        // the points without publishing them would fail here.
        EXPECT_EQ (b.getLfoCurves().getCurve (lfo).values[700], a.getLfoCurves().getCurve (lfo).values[700]) << "published";
    }
    EXPECT_EQ (b.getPresetStore().getName (arcPresetKind), a.getPresetStore().getName (arcPresetKind));
    // Indexed by the source parameter: 0 to 2 are the designers and 3 is the bank's selected
    // frame. The pointers must lead into the second processor's own frames, and the entry is
    // looked up because makeDistinct changes the source parameter.
    const WaveFrame* byOscSelect[] { &b.getDesigners().get (arcPhaseSource).getOutput(), &b.getDesigners().get (chirpPhaseSource).getOutput(), &b.getDesigners().get (sineSource).getOutput(), &b.getBank().getFrame (2) };
    EXPECT_EQ (b.getCurrentWave(), byOscSelect[(int) b.parameterValue (Param::oscSelect)]);
    expectInvariants (b);
}

TEST (PluginState, RestoreStopsAtAMissingSettingAndKeepsWhatCameBefore)
{
    VelmoraAudioProcessor a;
    makeDistinct (a);
    auto document = stateJson (a);
    // Settings are restored in the order of storedParameters, and one that is always stored ends
    // the restore when it is absent. Removing one from the middle therefore splits the list into a
    // restored part and an untouched part.
    document["setting"].erase ("AMP_DECAY");

    VelmoraAudioProcessor b, fresh;
    restore (b, document);

    bool beforeMissing = true;
    for (const auto id : storedParameters)
    {
        // The flag drops before the comparison, so the missing parameter itself is already
        // expected at its fresh value.
        if (std::strcmp (idOf (id), "AMP_DECAY") == 0)
            beforeMissing = false;
        EXPECT_EQ (raw (b, id), beforeMissing ? raw (a, id) : raw (fresh, id)) << idOf (id);
    }
    // Everything that is read after the settings must be untouched too: the phase rate, the
    // curves, the bank and the preset names.
    EXPECT_EQ (raw (b, Param::arcPhaseHz), raw (fresh, Param::arcPhaseHz));
    EXPECT_EQ (b.getDesigners().getCurve (arcCurveSlot).points.size(), 2u);
    EXPECT_EQ (b.getBank().getNumFrames(), 1);
    EXPECT_TRUE (b.getPresetStore().getName (mainPresetKind).isEmpty());
    expectInvariants (b);
}

TEST (PluginState, ParametersStoredWhenChangedAppearOnlyThenAndReadAsDefaultsWhenMissing)
{
    const auto changedOnes = []
    {
        std::vector<Param> list;
        for (const auto p : storedParameters)
            if (specOf (p).storedWhenChanged)
                list.push_back (p);
        return list;
    }();
    // The exact total catches a parameter that gains or loses its storedWhenChanged mark, which
    // would change the bytes of saved states. It has to be updated when such a parameter is added.
    ASSERT_EQ (changedOnes.size(), 8u + 60u + 20u); // the wavetable and voice settings, the modulation, the effects

    VelmoraAudioProcessor a;
    for (const auto p : changedOnes)
        EXPECT_FALSE (stateJson (a)["setting"].contains (idOf (p))) << idOf (p) << " at its default";

    setParameter (a, Param::voices, 9.0f);
    setParameter (a, Param::wtPosition, 0.25f);
    const auto changed = stateJson (a);
    // Checked in both directions: the two changed parameters must appear and each of the others
    // must stay out, so moving one parameter cannot pull its neighbours into the state.
    for (const auto p : changedOnes)
        EXPECT_EQ (changed["setting"].contains (idOf (p)), p == Param::voices || p == Param::wtPosition) << idOf (p);
    EXPECT_EQ (changed["setting"]["VOICES"], 9.0);

    // A state from before these parameters existed gives them their defaults, whatever they held.
    VelmoraAudioProcessor b;
    // Every one of them is pushed to its maximum first. Otherwise a restore that simply skipped
    // absent members would pass, because a new processor already holds the defaults.
    for (const auto p : changedOnes)
        setParameter (b, p, specOf (p).max);
    VelmoraAudioProcessor fresh;
    restore (b, stateJson (fresh));
    for (const auto p : changedOnes)
        EXPECT_EQ (raw (b, p), raw (fresh, p)) << idOf (p);

    // Values out of range clamp; a value that is not a number reads as the default.
    auto document = stateJson (fresh);
    document["setting"]["VOICES"] = 99;
    document["setting"]["UNISON_WIDTH"] = -3.5;
    document["setting"]["UNISON"] = "eight";
    VelmoraAudioProcessor c;
    // With 5 held beforehand, the expected 1 can only come from the restore writing the default; a
    // restore that skipped the bad value would leave 5. This differs from an always-stored setting
    // such as OSC_SELECT, where a string ends the restore, as a row of the damaged-state table
    // shows.
    setParameter (c, Param::unison, 5.0f);
    restore (c, document);
    EXPECT_EQ (raw (c, Param::voices), 16.0f);
    EXPECT_EQ (raw (c, Param::unisonWidth), 0.0f);
    EXPECT_EQ (raw (c, Param::unison), 1.0f);
    expectInvariants (c);
}

TEST (PluginState, LfoCurvesAreStoredOnlyWhenDrawnAndReadAsTheRampWhenMissing)
{
    VelmoraAudioProcessor a;
    for (const auto* key : lfoCurveKeys)
        EXPECT_FALSE (stateJson (a).contains (key)) << key << " at its default";
    EXPECT_EQ (a.getLfoCurves().getCurve (1).values.front(), 0.0f);
    EXPECT_EQ (a.getLfoCurves().getCurve (1).values.back(), 1.0f);

    // Y runs downwards, 399 being the bottom and 0 the top, so these points fall from top to
    // bottom, the reverse of the default ramp. Nothing is published here, which shows that a save
    // looks at the points and not at the table. Index 1 is stored under the key MSEG_LFO2, as the
    // keys count from 1.
    a.getLfoCurves().getCurve (1).points = { { 0, 0, 0, 1 }, { 2, 1023, 399, 1 } };
    const auto drawn = stateJson (a);
    EXPECT_FALSE (drawn.contains ("MSEG_LFO1"));
    ASSERT_TRUE (drawn.contains ("MSEG_LFO2"));
    EXPECT_EQ (drawn["MSEG_LFO2"]["SEG_Nums"], 2);
    EXPECT_EQ (drawn["MSEG_LFO2"]["SEG_Point_Y"], json::array ({ 0.0, 399.0 }));
    EXPECT_FALSE (drawn.contains ("MSEG_LFO3"));

    // A state without the curves (an older one) gives every LFO the ramp back, published.
    VelmoraAudioProcessor b;
    b.getLfoCurves().getCurve (1).points = { { 0, 0, 0, 1 }, { 2, 1023, 399, 1 } };
    // Published so that the table holds the drawn shape as well. The restore then has to put back
    // both the points and the table, and the comparison of values below would notice a stale
    // table.
    b.getLfoCurves().publish (1);
    VelmoraAudioProcessor fresh;
    restore (b, stateJson (fresh));
    EXPECT_TRUE (b.getLfoCurves().isDefault (1));
    EXPECT_EQ (b.getLfoCurves().getCurve (1).values, fresh.getLfoCurves().getCurve (1).values);
    EXPECT_EQ (stateText (b), stateText (fresh));
}

TEST (PluginState, DebugCopyHoldsTheSameBytesAndIgnoresFailures)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("velmora-debug", "", false);
    ASSERT_TRUE (folder.createDirectory());

    VelmoraAudioProcessor p;
    p.setStateDebugCopyPath (folder.getChildFile ("VelmoraParam.json").getFullPathName());
    // The file exists beforehand, so the comparison below also proves that the copy replaces old
    // content and is not appended to it.
    folder.getChildFile ("VelmoraParam.json").replaceWithText ("older and longer content than nothing at all");
    const auto text = stateText (p);
    EXPECT_EQ (readFile (folder.getChildFile ("VelmoraParam.json")), text);

    // The folder named here does not exist, so the copy cannot be written, yet the returned state
    // must be the same. The relative path after it must leave the state alone too, and must not
    // put a file into the working directory.
    p.setStateDebugCopyPath (folder.getChildFile ("missing/VelmoraParam.json").getFullPathName());
    EXPECT_EQ (stateText (p), text);
    p.setStateDebugCopyPath ("relative.json");
    EXPECT_EQ (stateText (p), text);
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("relative.json").exists());
    folder.deleteRecursively();
}

//==================================================================================================
// Damaged or hostile blocks. Each row edits a valid state of a "distinct" processor (or gives
// raw bytes), restores it into a fresh processor and checks the outcome; every row also checks
// the invariants of the bank, the curves and the played frame.
namespace
{
// The makeBlock function takes the document by value, so a row can edit it freely without
// affecting the next. The check function runs after expectInvariants has passed over the restored
// processor, and need only look at what is special to its row.
struct BadStateCase
{
    const char* name;
    std::function<std::string (json)> makeBlock;        // from the distinct processor's document
    std::function<void (const VelmoraAudioProcessor&)> check;
};

// Shown by the test runner instead of the case's raw bytes.
[[maybe_unused]] void PrintTo (const BadStateCase& c, std::ostream* os) { *os << c.name; }

std::string block (const json& document) { return document.dump (4) + std::string (1, '\0'); }

// Two non-finite samples followed by an ordinary 0.5, which shows that cleaning up the first two
// leaves their neighbour alone.
std::string frameTextWithNaN()
{
    WaveFrame frame {};
    frame[0] = std::numeric_limits<float>::quiet_NaN();
    frame[1] = std::numeric_limits<float>::infinity();
    frame[2] = 0.5f;
    return encodeFrameText (frame);
}

// The checks use the restore order to show how far a restore got. Settings come first, then the
// arc, chirp and sine curves, later the bank and the designer frames, and the preset names after
// those. So 4 arc points with 2 chirp points mean it ended in between, while a main name of "Main
// One" means that everything before the names was passed.
const BadStateCase badStateCases[] {
    { "empty block", [] (json) { return std::string(); },
      [] (const auto& p) { EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points.size(), 2u); } },
    { "not JSON", [] (json) { return std::string ("{ \"setting\": "); },
      [] (const auto& p) { EXPECT_EQ (p.parameterValue (Param::oscSelect), 3.0f); } },
    { "JSON array", [] (json) { return std::string ("[1,2,3]"); }, [] (const auto&) {} },
    { "text cut in half", [] (json d) { const auto t = block (d); return t.substr (0, t.size() / 2); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getNumFrames(), 1); } },
    { "deep nesting", [] (json) { return std::string (200000, '[') + std::string (200000, ']'); }, [] (const auto&) {} },
    { "setting value is a string", [] (json d) { d["setting"]["OSC_SELECT"] = "3"; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.parameterValue (Param::oscSelect), 3.0f); EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points.size(), 2u); } },
    { "huge and boolean setting values", [] (json d) { d["setting"]["MASTER_VOLUME"] = 1e300; d["setting"]["SEMI"] = -1e300;
                                                          d["setting"]["FILTER_POWER"] = true; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.parameterValue (Param::masterVolume), 6.0f); EXPECT_EQ (p.parameterValue (Param::semi), -24.0f);
                           // 1e300 is beyond the range of a float, yet the parameters end at their
                           // limits of 6 and -24, and true reads as 1. The three frames show that
                           // none of these values ended the restore.
                           EXPECT_EQ (p.parameterValue (Param::filterPower), 1.0f); EXPECT_EQ (p.getBank().getNumFrames(), 3); } },
    { "SEG_Nums far beyond the arrays", [] (json d) { d["MSEG_ARC"]["SEG_Nums"] = 4000000000LL; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points.size(), 4u); EXPECT_EQ (p.getDesigners().getCurve (chirpCurveSlot).points.size(), 2u) << "restore stopped"; } },
    { "SEG_Nums negative", [] (json d) { d["MSEG_CHIRP"]["SEG_Nums"] = -3; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points.size(), 4u); EXPECT_EQ (p.getDesigners().getCurve (chirpCurveSlot).points.size(), 2u); EXPECT_EQ (p.getBank().getNumFrames(), 1); } },
    { "SEG_Nums one larger than the arrays", [] (json d) { d["MSEG_ARC"]["SEG_Nums"] = 5;
                                                           // The arrays hold 4 points, so a count of 5 yields
                                                           // those 4 and then ends the restore. The 9.0 placed
                                                           // here is never applied, because the rate is read
                                                           // after its curve, and the parameter keeps its 1.0.
                                                           d["setting"]["ARC_PHASE_HZ"] = 9.0; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points.size(), 4u); EXPECT_EQ (p.parameterValue (Param::arcPhaseHz), 1.0f) << "rate not set"; } },
    { "a point that is not a number", [] (json d) { d["MSEG_ARC"]["SEG_Point_Y"][2] = "x"; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points[1].pointY, 20.0f); EXPECT_EQ (p.getDesigners().getCurve (chirpCurveSlot).points.size(), 2u); } },
    { "curve of one point", [] (json d) { d["MSEG_SinePhasePitch"] = { { "SEG_Nums", 1 }, { "SEG_SegType", { 1 } }, { "SEG_CurveRate", { 6 } },
                                                                       { "SEG_Point_X", { 500.0 } }, { "SEG_Point_Y", { 123.0 } } };
                                          // A single point is not a failure: the curve is
                                          // completed to two points, the first keeps the Y of 123,
                                          // and the restore goes on to the bank. The invariants
                                          // add that the ends must lie at X 0 and 1023, although
                                          // the point was given at 500.
                                          return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getDesigners().getCurve (sinePitchCurveSlot).points.size(), 2u); EXPECT_EQ (p.getDesigners().getCurve (sinePitchCurveSlot).points[0].pointY, 123.0f); EXPECT_EQ (p.getBank().getNumFrames(), 3); } },
    { "curve of no points", [] (json d) { d["MSEG_ARC"] = { { "SEG_Nums", 0 } }; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points.size(), 2u); EXPECT_EQ (p.getBank().getNumFrames(), 3); } },
    { "coordinates and weights out of range", [] (json d) { auto& c = d["MSEG_ARC"];
                                                            // All four points are kept and brought into range.
                                                            // The invariants check the result: the last point
                                                            // must be of type 2 at X 1023, although it is given
                                                            // here as type 0 at X 3. Its rate of 2147483648 is
                                                            // one more than a 32-bit int can hold.
                                                            c["SEG_Point_X"] = { -50.0, 1e30, 99999.0, 3.0 };
                                                            c["SEG_Point_Y"] = { -1e300, 1e300, 5.0, 7000.0 };
                                                            c["SEG_CurveRate"] = { 0, 1000000, -7, 2147483648LL };
                                                            c["SEG_SegType"] = { 9, -1, 2, 0 };
                                                            return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points.size(), 4u); EXPECT_EQ (p.getBank().getNumFrames(), 3); } },
    { "thousands of heavy control points", [] (json d) { auto& c = d["MSEG_CHIRP"]; const int n = 5000;
                                                         json types = json::array(), rates = json::array(), xs = json::array(), ys = json::array();
                                                         // One opening point, 4998 control points of rate 6
                                                         // and one closing point, spread evenly over the X
                                                         // range. No type 1 point breaks the run, which makes
                                                         // it the heaviest single segment this many points
                                                         // can form.
                                                         for (int i = 0; i < n; ++i) { types.push_back (i == 0 ? 0 : i == n - 1 ? 2 : 3); rates.push_back (6);
                                                                                       xs.push_back (i * 1023.0 / (n - 1)); ys.push_back (i % 400); }
                                                         c = { { "SEG_Nums", n }, { "SEG_SegType", types }, { "SEG_CurveRate", rates },
                                                               { "SEG_Point_X", xs }, { "SEG_Point_Y", ys } };
                                                         return block (d); },
      [] (const auto& p) { EXPECT_LE (p.getDesigners().getCurve (chirpCurveSlot).points.size(), 1024u); EXPECT_EQ (p.getBank().getNumFrames(), 3);
                           // Adds up the rates over each unbroken run of type 3 points, starting
                           // at 1 and starting again at any other type. At rate 6, a run of 28
                           // gives 1 + 28 * 6 = 169 and just passes, while a 29th point would give
                           // 175. The loader must therefore thin out or break up the run.
                           int polygon = 1; for (const auto& pt : p.getDesigners().getCurve (chirpCurveSlot).points) { polygon = pt.segType == 3 ? polygon + pt.curveRate : 1; EXPECT_LT (polygon, 170); } } },
    { "WavetableNums far beyond the frames", [] (json d) { d["Wavetable"]["WavetableNums"] = 1e12; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getNumFrames(), 3); EXPECT_TRUE (p.getPresetStore().getName (mainPresetKind).isEmpty()) << "restore stopped"; } },
    { "WavetableNums zero", [] (json d) { d["Wavetable"]["WavetableNums"] = 0; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getNumFrames(), 1); EXPECT_EQ (p.getPresetStore().getName (mainPresetKind), "Main One"); } },
    { "WavetableNums negative", [] (json d) { d["Wavetable"]["WavetableNums"] = -8; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getNumFrames(), 1); } },
    { "more frames than the bank holds", [] (json d) { auto& w = d["Wavetable"]; w["WavetableNums"] = 200;
                                                       for (int i = 3; i < 200; ++i) w["Waveforms"].push_back (w["Waveforms"][0]);
                                                       // The index of 150 is valid for the 200 stored
                                                       // frames but not for the bank, which stops at
                                                       // maxFrames. Surplus frames are dropped, the index
                                                       // falls back to the last frame kept, and the restore
                                                       // still reaches the preset names.
                                                       w["WavetableIndex"] = 150; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getNumFrames(), maxFrames); EXPECT_EQ (p.getBank().getIndex(), maxFrames - 1); EXPECT_EQ (p.getPresetStore().getName (mainPresetKind), "Main One"); } },
    { "index out of range", [] (json d) { d["Wavetable"]["WavetableIndex"] = 99; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getIndex(), 2); } },
    { "index negative", [] (json d) { d["Wavetable"]["WavetableIndex"] = -4; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getIndex(), 0); } },
    { "frame text shorter than a frame", [] (json d) { d["Wavetable"]["Waveforms"][1] = "8.AAAAAAAAAAA"; return block (d); },
      [] (const auto& p) { EXPECT_NE (p.getBank().getFrame (1)[0], 0.0f); EXPECT_NE (p.getBank().getFrame (1)[1], 0.0f);
                           // The text declares 8 bytes, which is two floats, and its 11 characters
                           // carry 66 bits, enough for those 64. The first two samples are set,
                           // the rest of the frame is zero, and a short frame does not end the
                           // restore.
                           for (size_t i = 2; i < 2048; ++i) { ASSERT_EQ (p.getBank().getFrame (1)[i], 0.0f); }
                           EXPECT_EQ (p.getPresetStore().getName (mainPresetKind), "Main One"); } },
    { "frame text declaring a huge size", [] (json d) { d["Wavetable"]["Waveforms"][1] = "99999999999999999999999." + std::string (100, 'z'); return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getNumFrames(), 3); EXPECT_EQ (p.getPresetStore().getName (mainPresetKind), "Main One"); } },
    { "frame text declaring a negative size", [] (json d) { d["Wavetable"]["Waveforms"][0] = "-5.zzzz"; return block (d); },
      [] (const auto& p) { for (float s : p.getBank().getFrame (0)) ASSERT_EQ (s, 0.0f); } },
    { "frame text without a dot", [] (json d) { d["Wavetable"]["Waveforms"][1] = "AAAA"; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getNumFrames(), 3); EXPECT_NE (p.getBank().getFrame (0)[5], 0.0f); EXPECT_EQ (p.getBank().getFrame (1)[5], 0.0f);
                           // Without a dot there is no byte count and decoding fails, which ends
                           // the restore. The bank already has its three frames by then and frame
                           // 0 is filled, but frame 1 stays silent and the index is never read.
                           EXPECT_EQ (p.getBank().getIndex(), 0) << "stopped before the index"; } },
    { "frame that is a number", [] (json d) { d["Wavetable"]["Waveforms"][0] = 12; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getNumFrames(), 3); EXPECT_TRUE (p.getPresetStore().getName (mainPresetKind).isEmpty()); } },
    { "frame holding NaN and infinity", [] (json d) { d["Wavetable"]["Waveforms"][0] = frameTextWithNaN(); return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getBank().getFrame (0)[0], 0.0f); EXPECT_EQ (p.getBank().getFrame (0)[1], 0.0f); EXPECT_EQ (p.getBank().getFrame (0)[2], 0.5f); } },
    { "designer frame too short", [] (json d) { d["Waveform"]["Sine"] = json::array ({ 1.0, 2.0 }); return block (d); },
      [] (const auto& p) { EXPECT_NE (p.getDesigners().get (chirpPhaseSource).getOutput()[7], 0.0f); EXPECT_TRUE (p.getPresetStore().getName (mainPresetKind).isEmpty()); } },
 { "LFO curve that is no curve", [] (json d) { d["MSEG_LFO1"] = "ramp"; d["MSEG_LFO3"]["SEG_Nums"] = "three"; return block (d); },
      [] (const auto& p) { EXPECT_TRUE (p.getLfoCurves().isDefault (0)); EXPECT_TRUE (p.getLfoCurves().isDefault (2));
                           // Unlike a broken designer curve, a broken LFO curve does not end the
                           // restore. That LFO falls back to the default ramp, whether the whole
                           // member or just its count has the wrong type.
                           EXPECT_EQ (p.getPresetStore().getName (mainPresetKind), "Main One") << "the rest was read"; } },
    { "LFO curve with wild points", [] (json d) { auto& c = d["MSEG_LFO2"]; c = { { "SEG_Nums", 4 }, { "SEG_SegType", { 9, 1, 3, 0 } },
                                                                                    { "SEG_CurveRate", { 1, 80, -2, 1 } },
                                                                                    { "SEG_Point_X", { 500.0, 1e30, 300.0 } },
                                                                                    { "SEG_Point_Y", { -7.0, 100.0, 1e9, 4.0 } } };
                                                  return block (d); },
      [] (const auto& p) { const auto& c = p.getLfoCurves().getCurve (1);
                           // Only form and range are checked, not which points survive, because
                           // the row also gives three X values for four points. The table must
                           // stay within 0 to 1, since it is what the voices play.
                           ASSERT_GE (c.points.size(), 2u); EXPECT_EQ (c.points.front().segType, 0); EXPECT_EQ (c.points.back().pointX, 1023.0f);
                           for (const auto& pt : c.points) { EXPECT_GE (pt.pointY, 0.0f); EXPECT_LE (pt.pointY, 399.0f); }
                           for (float v : c.values) { ASSERT_GE (v, 0.0f); ASSERT_LE (v, 1.0f); }
                           EXPECT_EQ (p.getPresetStore().getName (mainPresetKind), "Main One"); } },
    { "preset name that is a number", [] (json d) { d["preset_name"]["arc_presetname"] = 5; return block (d); },
      [] (const auto& p) { EXPECT_EQ (p.getPresetStore().getName (mainPresetKind), "Main One"); EXPECT_TRUE (p.getPresetStore().getName (arcPresetKind).isEmpty()); } },
};

class BadState : public ::testing::TestWithParam<BadStateCase> {};
} // namespace

TEST_P (BadState, LoadsWithoutHarm)
{
    // Built once, on the first row that runs, and shared by the others. Each row gets its own copy
    // through the by-value parameter of makeBlock.
    static const json distinctDocument = []
    {
        VelmoraAudioProcessor source;
        makeDistinct (source);
        return stateJson (source);
    }();

    VelmoraAudioProcessor p;
    // The bank becomes the source before the restore, so a restore that resizes the bank puts the
    // played pointer to the test. Setting the parameter does not move that pointer by itself,
    // hence the call to updateCurrentWave. Rows that end before the settings are read also expect
    // to find this 3 again.
    setParameter (p, Param::oscSelect, 3.0f);
    p.updateCurrentWave();
    restore (p, GetParam().makeBlock (distinctDocument));
    expectInvariants (p);
    GetParam().check (p);

    // Whatever came in, the instrument can save and play afterwards.
    EXPECT_FALSE (stateText (p).empty());
    // Nothing is asserted about the sound. Playing one block with a note on makes the voices read
    // the restored curves and frames, so a bad pointer or size has a chance to show itself.
    p.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    p.processBlock (buffer, midi);
}

INSTANTIATE_TEST_SUITE_P (PluginState, BadState, ::testing::ValuesIn (badStateCases),
                          [] (const auto& info)
                          {
                              std::string name;
                              // GoogleTest accepts only letters, digits and underscores in these
                              // names, so "not JSON" becomes not_JSON. Two rows must not differ in
                              // punctuation alone, since their names would then clash. The cast is
                              // needed because isalnum is undefined for negative char values.
                              for (const char* c = info.param.name; *c != 0; ++c)
                                  name += std::isalnum ((unsigned char) *c) ? *c : '_';
                              return name;
                          });

TEST (PluginState, ThreeStoredFramesGiveAThreeFrameBankWhateverItsSizeBefore)
{
    VelmoraAudioProcessor source;
    makeDistinct (source);
    const auto text = stateText (source);

    VelmoraAudioProcessor big;
    // The bank grows to 21 frames with index 15 selected, both beyond what the state holds. The
    // restore has to shrink it as well as fill it, and move the index to a frame that still
    // exists.
    for (int i = 0; i < 20; ++i)
        big.getBank().appendFrame();
    big.getBank().selectFrame (15);
    restore (big, text);
    EXPECT_EQ (big.getBank().getNumFrames(), 3);
    EXPECT_EQ (big.getBank().getIndex(), 2);
    EXPECT_EQ (big.getBank().getFrame (1), source.getBank().getFrame (1));
    expectInvariants (big);
}

TEST (PluginState, FrameTextDecodesAsJuceDecodesEvenWhenDamaged)
{
    // What JUCE's decoder makes of a text, as the frame reader promises to read it: the first 8192
    // bytes, zeros where the text declares or holds fewer, non-finite samples as 0.
    const auto juceReading = [] (const std::string& text)
    {
        juce::MemoryBlock bytes;
        // The result is ignored on purpose, as whatever bytes the decoder leaves in the block are
        // the reference. With no number before the dot the declared size is 0, and the expected
        // frame is silent.
        bytes.fromBase64Encoding (juce::String (text.c_str()));
        WaveFrame frame {};
        if (bytes.getSize() > 0) // an empty block has no data pointer
            std::memcpy (frame.data(), bytes.getData(), std::min (bytes.getSize(), sizeof (frame)));
        for (auto& sample : frame)
            sample = std::isfinite (sample) ? sample : 0.0f;
        return frame;
    };

    const auto text = encodeFrameText (rampFrame (0.7f));
    const auto body = text.substr (text.find ('.') + 1);
    // The first cut leaves 4995 characters after the dot and the second 4998, which is 29988 bits
    // or 3748 and a half bytes. A count of 100 covers 25 samples, and 8191 ends one byte short of
    // the last sample. In the stray characters case, the reader must agree with JUCE on which ones
    // count as digits, or every later bit would shift.
    const std::pair<const char*, std::string> cases[] {
        { "whole", text },
        { "cut short", text.substr (0, 5000) },
        { "cut inside a byte", text.substr (0, 5003) },
        { "fewer bytes declared", "100." + body },
        { "odd count declared", "8191." + body },
        { "more bytes declared", "99999." + body },
        { "no count", "." + body },
        { "stray characters", text.substr (0, 300) + "!=-\n\x7f@[" + text.substr (300) },
        { "NaN and infinity", frameTextWithNaN() },
    };
    for (const auto& [name, damaged] : cases)
    {
        WaveFrame decoded {};
        // Every case still contains a dot, so decoding must report success however damaged the
        // rest is. The refusal of a text without one is covered by a row of the table above.
        ASSERT_TRUE (decodeFrameText (damaged, decoded)) << name;
        EXPECT_EQ (decoded, juceReading (damaged)) << name;
    }
}
