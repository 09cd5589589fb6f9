// Preset files: folders, listing and names, designer blocks, loading by index and saving into a
// chosen file, with the failures the preset bars turn into message boxes.
#include "StateTestSupport.h"

#include "files/FileNames.h"

using namespace velmora;
using namespace velmora::testing;

namespace
{
// Returns the block as a string built with an explicit size, so the zero byte at its end is kept.
// It is empty when the processor writes nothing for that kind.
std::string designerBlock (const VelmoraAudioProcessor& p, int kind)
{
    juce::MemoryBlock block;
    p.getDesignerState (block, kind);
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

// Creates the folder first, because a file cannot be written into a folder that does not exist.
// The content must not be empty, as replaceWithData deletes the file when given zero bytes.
void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
}

// An untouched curve as it is written out: two points, at x 0 and 1023, both at height 0. The
// arrays run in parallel, so entry i of each one describes point i.
const std::string freshCurve = "{\"SEG_CurveRate\":[1,1],\"SEG_Nums\":2,\"SEG_Point_X\":[0.0,1023.0],"
                               "\"SEG_Point_Y\":[0.0,0.0],\"SEG_SegType\":[0,2]}";
} // namespace

// The name ends before the last dot, unless that dot is the first character. So "a.b.vlmarc" gives
// "a.b" and "..x" gives ".", but ".vlmarc" stays whole.
TEST (PresetNames, FollowTheLastDotRule)
{
    const std::pair<const char*, const char*> cases[] {
        { "Bright.velmora", "Bright" }, { "a.b.vlmarc", "a.b" }, { ".vlmarc", ".vlmarc" },
        { "NoDot", "NoDot" }, { "trailing.", "trailing" }, { "..x", "." },
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ (nameWithoutExtension (file), juce::String (name)) << file;
    // The overload for files looks at the file name only, so the dot in the folder "some.dir"
    // plays no part.
    EXPECT_EQ (nameWithoutExtension (juce::File ("/tmp/some.dir/Pad.vlmsin")), "Pad");
}

// Uses the arc folder to check when folders appear and which entries count as presets.
TEST (PresetFolders, ListingCreatesTheFolderAndListsOnlyTheKindsFiles)
{
    ScopedTempHome home;
    VelmoraAudioProcessor p;

    const auto arcFolder = home.documents().getChildFile ("Thistledown Reed/Velmora/Presets/ArcPhase Presets");
    // Checked before the first listing: building the processor must not create the folder, and
    // getList must.
    EXPECT_FALSE (arcFolder.exists());
    EXPECT_TRUE (p.getPresetStore().getList (1).isEmpty());
    EXPECT_TRUE (arcFolder.isDirectory());
    EXPECT_EQ (p.getPresetStore().getFolder (1), arcFolder);

    // Of the entries made here only the first two are presets of this kind. The others have
    // another kind's extension, a foreign one, or are a folder with a matching name.
    writeBytes (arcFolder.getChildFile ("a.b.vlmarc"), "{}");
    writeBytes (arcFolder.getChildFile (".vlmarc"), "{}");
    writeBytes (arcFolder.getChildFile ("other.vlmchi"), "{}");
    writeBytes (arcFolder.getChildFile ("notes.txt"), "{}");
    arcFolder.getChildFile ("folder.vlmarc").createDirectory();

    auto names = p.getPresetStore().getList (1);
    // The order of a folder listing is not guaranteed, so the names are sorted, with case
    // respected. The dot sorts before letters, which puts ".vlmarc" first.
    names.sort (false);
    EXPECT_EQ (names.joinIntoString ("|"), ".vlmarc|a.b");

    const auto mainFolder = p.getPresetStore().getFolder (0);
    writeBytes (mainFolder.getChildFile ("Bright.velmora"), "{}");
    EXPECT_EQ (p.getPresetStore().getList (0).joinIntoString ("|"), "Bright");

    // The kinds run from 0 to 3. Outside them the store answers with an empty File or an empty
    // list instead of indexing its tables.
    EXPECT_EQ (p.getPresetStore().getFolder (4), juce::File());
    EXPECT_TRUE (p.getPresetStore().getList (-1).isEmpty());
}

// Compares whole blocks byte for byte, so key order, number format and spacing are all fixed by
// this test.
TEST (DesignerBlocks, AreCompactSortedAndEndInOneZeroByte)
{
    VelmoraAudioProcessor p;
    // The zero byte is added as a string of length one, because a plain literal would end at it.
    // Capitals sort before small letters, so the curve comes ahead of "setting".
    EXPECT_EQ (designerBlock (p, 1), "{\"MSEG_ARC\":" + freshCurve + ",\"setting\":{\"ARC_PHASE_HZ\":1.0}}" + std::string (1, '\0'));
    EXPECT_EQ (designerBlock (p, 2), "{\"MSEG_CHIRP\":" + freshCurve + ",\"setting\":{\"CHIRP_PHASE_HZ\":1.0}}" + std::string (1, '\0'));

    setParameter (p, Param::sineStartHz, 3.5f);
    // The sine designer has two curves and one shared rate, so its block holds both curves but a
    // single setting.
    const auto sine = designerBlock (p, 3);
    EXPECT_EQ (sine, "{\"MSEG_SinePhaseAmp\":" + freshCurve + ",\"MSEG_SinePhasePitch\":" + freshCurve
                         + ",\"setting\":{\"SINE_START_HZ\":3.5}}" + std::string (1, '\0'));
    EXPECT_EQ (sine.find ('\n'), std::string::npos);

    // Kind 0 is the main preset and 4 is out of range. Neither has a designer block, and not even
    // the closing zero byte is written.
    EXPECT_TRUE (designerBlock (p, 0).empty());
    EXPECT_TRUE (designerBlock (p, 4).empty());
}

// Moves a chirp block from one processor to another, then offers blocks that must be refused.
TEST (DesignerBlocks, RestoreTheCurveTheRateAndTheDesignerFrame)
{
    VelmoraAudioProcessor source;
    // Each point is given as segment type, x, y and curve rate. As in a fresh curve, the first has
    // type 0 at x 0 and the last type 2 at x 1023.
    source.getDesigners().getCurve (chirpCurveSlot).points = { { 0, 0, 300, 1 }, { 3, 400, 10, 3 }, { 1, 600, 200, 6 }, { 2, 1023, 50, 1 } };
    setParameter (source, Param::chirpPhaseHz, 40.0f);
    const auto block = designerBlock (source, 2);

    VelmoraAudioProcessor p;
    const auto before = p.getDesigners().get (chirpPhaseSource).getOutput();
    // The size includes the zero byte at the end, so the reader has to accept a block with it.
    ASSERT_TRUE (p.setDesignerState (block.data(), (int) block.size(), 2));
    EXPECT_EQ (p.getDesigners().getCurve (chirpCurveSlot).points.size(), 4u);
    EXPECT_EQ (p.getDesigners().getCurve (chirpCurveSlot).points[1].curveRate, 3);
    EXPECT_EQ (p.parameterValue (Param::chirpPhaseHz), 40.0f);
    EXPECT_NE (p.getDesigners().get (chirpPhaseSource).getOutput(), before) << "the designer frame follows the loaded curve";
    // Only the chirp curve may change; the arc curve still has the two points it started with.
    EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points.size(), 2u);

    // A block of another designer has no curve for this code.
    EXPECT_FALSE (p.setDesignerState (block.data(), (int) block.size(), 1));
    // The 12 bytes are the text up to and including the colon, so the JSON breaks off before any
    // value.
    EXPECT_FALSE (p.setDesignerState ("{\"MSEG_ARC\":", 12, 1));
    EXPECT_FALSE (p.setDesignerState (nullptr, 0, 1));
    expectInvariants (p);
}

// Saves one preset of each of the four kinds from one processor and loads three of them into
// another.
TEST (Presets, SaveThenLoadEveryKind)
{
    ScopedTempHome home;
    VelmoraAudioProcessor a;
    a.getDesigners().getCurve (arcCurveSlot).points = { { 0, 0, 10, 1 }, { 1, 500, 300, 6 }, { 2, 1023, 20, 1 } };
    a.getDesigners().getCurve (sinePitchCurveSlot).points = { { 0, 0, 5, 1 }, { 3, 100, 100, 2 }, { 2, 1023, 6, 1 } };
    setParameter (a, Param::masterVolume, -12.0f);

    for (int kind = 0; kind < 4; ++kind)
    {
        // The kind selects both the folder and the extension, and the two have to match or the
        // file will not be listed.
        const auto file = a.getPresetStore().getFolder (kind).getChildFile (juce::String ("Saved ") + juce::String (kind) + presetExtensions[(size_t) kind]);
        const auto result = a.savePreset (kind, file);
        EXPECT_TRUE (result.succeeded()) << kind;
        EXPECT_TRUE (file.existsAsFile());
    }
    EXPECT_EQ (a.getPresetStore().getName (mainPresetKind), "Saved 0");
    EXPECT_EQ (a.getPresetStore().getName (sinePresetKind), "Saved 3");

    VelmoraAudioProcessor b;
    // The second argument is a position in the kind's list. Each folder holds a single file here,
    // so 0 is the one just saved.
    EXPECT_TRUE (b.loadPreset (1, 0).succeeded());
    EXPECT_EQ (b.getPresetStore().getName (arcPresetKind), "Saved 1");
    EXPECT_EQ (b.getDesigners().getCurve (arcCurveSlot).points.size(), 3u);
    EXPECT_TRUE (b.loadPreset (3, 0).succeeded());
    EXPECT_EQ (b.getDesigners().getCurve (sinePitchCurveSlot).points.size(), 3u);
    // This has to come before the main preset is loaded, since that load sets the volume to -12.
    EXPECT_NE (b.parameterValue (Param::masterVolume), -12.0f) << "designer presets carry no settings";

    EXPECT_TRUE (b.loadPreset (0, 0).succeeded());
    EXPECT_EQ (b.getPresetStore().getName (mainPresetKind), "Saved 0") << "taken from inside the file";
    EXPECT_EQ (b.parameterValue (Param::masterVolume), -12.0f);
    expectInvariants (b);
}

// Main presets take their name from their content. Designer presets have no name inside and use
// the file's, as the test of load failures shows with "Broken".
TEST (Presets, MainPresetKeepsTheNameStoredInsideItWhenRenamedOnDisk)
{
    ScopedTempHome home;
    VelmoraAudioProcessor a;
    const auto folder = a.getPresetStore().getFolder (0);
    ASSERT_TRUE (a.savePreset (0, folder.getChildFile ("Original.velmora")).succeeded());
    ASSERT_TRUE (folder.getChildFile ("Original.velmora").moveFileTo (folder.getChildFile ("Renamed.velmora")));

    VelmoraAudioProcessor b;
    EXPECT_TRUE (b.loadPreset (0, 0).succeeded());
    EXPECT_EQ (b.getPresetStore().getName (mainPresetKind), "Original");
}

// Goes through the ways a load can fail. Each step leaves at most one listed file in the folder it
// uses, so index 0 is always the file meant.
TEST (Presets, LoadFailuresReportTheirMessage)
{
    ScopedTempHome home;
    VelmoraAudioProcessor p;
    const auto arcFolder = p.getPresetStore().getFolder (1);
    const auto sineFolder = p.getPresetStore().getFolder (3);

    // Index past the list: no file of that name.
    auto result = p.loadPreset (1, 5);
    EXPECT_EQ (result.status, PresetStatus::unreadable);
    EXPECT_EQ (presetMessageTitle (result.status), "Preset error");
    EXPECT_EQ (presetMessageText (result.status), "");

    // ".vlmarc" is listed under its full name, and the loader then looks for ".vlmarc.vlmarc".
    writeBytes (arcFolder.getChildFile (".vlmarc"), "{}");
    EXPECT_EQ (p.loadPreset (1, 0).status, PresetStatus::unreadable);
    // Removed so that the next file written becomes index 0.
    arcFolder.getChildFile (".vlmarc").deleteFile();

    // Broken designer preset: "Error" / "error.", the name is already taken.
    writeBytes (arcFolder.getChildFile ("Broken.vlmarc"), "{\"MSEG_ARC\": [");
    result = p.loadPreset (1, 0);
    EXPECT_EQ (result.status, PresetStatus::undecodable);
    // Failures are counted per curve, and the arc designer has one.
    EXPECT_EQ (result.decodeFailures, 1);
    EXPECT_EQ (presetMessageTitle (result.status), "Error");
    EXPECT_EQ (presetMessageText (result.status), "error.");
    EXPECT_EQ (p.getPresetStore().getName (arcPresetKind), "Broken");
    // The curve keeps its two points, so a preset that cannot be decoded changes the name but not
    // the sound.
    EXPECT_EQ (p.getDesigners().getCurve (arcCurveSlot).points.size(), 2u);

    // A Sine preset decodes its curves independently: here the amplitude curve loads, the
    // pitch curve fails, and the shared rate is set by the curve that loaded.
    writeBytes (sineFolder.getChildFile ("Half.vlmsin"),
                "{\"MSEG_SinePhaseAmp\":{\"SEG_CurveRate\":[1,6,1],\"SEG_Nums\":3,\"SEG_Point_X\":[0,500,1023],"
                "\"SEG_Point_Y\":[1,2,3],\"SEG_SegType\":[0,1,2]},\"setting\":{\"SINE_START_HZ\":9.0}}");
    // Here one curve of two decodes. The result is still undecodable, yet the part that loaded
    // stays in place instead of being rolled back.
    result = p.loadPreset (3, 0);
    EXPECT_EQ (result.status, PresetStatus::undecodable);
    EXPECT_EQ (result.decodeFailures, 1);
    EXPECT_EQ (p.getDesigners().getCurve (sineAmpCurveSlot).points.size(), 3u);
    EXPECT_EQ (p.getDesigners().getCurve (sinePitchCurveSlot).points.size(), 2u);
    EXPECT_EQ (p.parameterValue (Param::sineStartHz), 9.0f);

    writeBytes (sineFolder.getChildFile ("Half.vlmsin"), "not json at all");
    // With no JSON at all both sine curves fail, which gives a count of 2.
    EXPECT_EQ (p.loadPreset (3, 0).decodeFailures, 2);

    // A main preset that cannot be decoded fails silently, like the host's restore.
    writeBytes (p.getPresetStore().getFolder (0).getChildFile ("Junk.velmora"), "\x01\x02garbage");
    EXPECT_TRUE (p.loadPreset (0, 0).succeeded());
    expectInvariants (p);
}

// Checks that a save leaves nothing of the old file behind, then tries targets that cannot be
// written.
TEST (Presets, SavingReplacesWholeFilesAndReportsWriteFailures)
{
    ScopedTempHome home;
    VelmoraAudioProcessor p;
    const auto file = p.getPresetStore().getFolder (2).getChildFile ("Over.vlmchi");
    // The old content is far longer than a designer block, so writing over its start without
    // shortening the file would leave a tail of x characters.
    writeBytes (file, std::string (100000, 'x'));

    ASSERT_TRUE (p.savePreset (2, file).succeeded());
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    EXPECT_EQ (std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()), designerBlock (p, 2));
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left";

    // The folder is missing on purpose; saving does not create the path and reports the failure.
    const auto missing = home.folder.getChildFile ("no/such/folder/New.vlmchi");
    const auto result = p.savePreset (2, missing);
    EXPECT_EQ (result.status, PresetStatus::writeFailed);
    EXPECT_EQ (presetMessageTitle (result.status), "replace");
    EXPECT_EQ (presetMessageText (result.status), "failed... ");
    EXPECT_EQ (p.getPresetStore().getName (chirpPresetKind), "New") << "the name stays even when the write fails";
    EXPECT_FALSE (missing.exists());

    // An empty File has no path at all, and the save must report that as a failed write too.
    EXPECT_EQ (p.savePreset (2, juce::File()).status, PresetStatus::writeFailed);
}
