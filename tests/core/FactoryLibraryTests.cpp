// The factory content built into the binaries: every wavetable holds the frames its recipe makes,
// every preset restores completely into a fresh instrument and plays the audition phrase within the
// limits and unlike every other, and a blob that does not decode leaves the library empty.
#include <gtest/gtest.h>

#include "PresetAudition.h"
#include "WavetableRecipes.h"

#include "factory/FactoryBlob.h"
#include "factory/FactoryLibrary.h"
#include "processor/PluginProcessor.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace velmora;

namespace
{
// Compares the factory library with the recipes it is made from and with the live instrument.
// Wavetables are read back and matched by checksum against freshly generated frames. Presets pass
// through the processor's state restore and save, then through an audition whose results are
// compared in pairs. Those tests share the library that installedLibrary() returns, while the
// decoding test reads small blobs into a local FactoryLibrary of its own.
const FactoryLibrary& installedLibrary()
{
    // Installing comes before get(), so a test finds the content whether it runs alone or after
    // others. Installing must therefore bear being repeated within one process.
    installFactoryContent();
    return FactoryLibrary::get();
}

// Parses up to the first zero byte and ignores the block's size, so the bytes must be
// zero-terminated. The terminator itself is kept from the parser, which throws on text that is not
// JSON.
nlohmann::json documentOf (const juce::MemoryBlock& bytes)
{
    const auto* text = static_cast<const char*> (bytes.getData());
    return nlohmann::json::parse (text, text + std::strlen (text));
}

juce::String presetLabel (const FactoryLibrary& library, int index) { return library.getPresetPath (index); }
} // namespace

TEST (FactoryWavetables, EachHoldsTheFramesItsRecipeMakes)
{
    const auto& library = installedLibrary();
    const auto& recipes = factory::wavetableRecipes();
    ASSERT_GE (library.getNumWavetables(), 12);
    // With the lookup of each recipe below, equal counts also rule out a table that has no recipe,
    // as long as the recipe names differ.
    ASSERT_EQ (library.getNumWavetables(), (int) recipes.size());

    // The names presets and menus refer to.
    for (const char* name : { "Harmonic Bloom", "Formant Vowels", "Odd Even", "Sync Sweep", "Arc Cycles", "Chirp Ratios", "Sine Sweep",
                              "Pulse Width", "Spectral Comb", "Bell Partials", "Fold Drive", "Digital Steps", "Organ Drawbars", "Bent Sine" })
        EXPECT_GE (library.findWavetable (name), 0) << name;

    for (const auto& recipe : recipes)
    {
        SCOPED_TRACE (recipe.name);
        const int index = library.findWavetable (recipe.name);
        ASSERT_GE (index, 0);
        EXPECT_TRUE (library.getWavetableDescription (index).isNotEmpty());

        const auto frames = library.readWavetable (index);
        // A table that fails to decode reads as no frames, so this stops it before the per-frame
        // checks, which would pass over an empty list unnoticed.
        ASSERT_EQ ((int) frames.size(), library.getWavetableFrameCount (index));
        EXPECT_GE (frames.size(), 16u);
        EXPECT_LE (frames.size(), 64u);

        // The embedded checksum is that of the frames read, and of the frames the recipe makes now.
        const auto checksum = factoryBlob::checksum (frames);
        EXPECT_EQ (checksum, library.getWavetableChecksum (index));
        // Makes the frames anew, so a changed recipe or generator fails here when the embedded
        // content was not rebuilt, even if that content agrees with its own checksum.
        EXPECT_EQ (factoryBlob::checksum (factory::makeWavetable (recipe)), checksum);

        for (size_t f = 0; f < frames.size(); ++f)
        {
            double sum = 0.0;
            float peak = 0.0f;
            bool finite = true;
            for (const float s : frames[f])
            {
                // Tracked apart from the peak because std::max (peak, NaN) keeps peak, so a NaN
                // sample would not show there.
                finite = finite && std::isfinite (s);
                sum += s;
                peak = std::max (peak, std::abs (s));
            }
            EXPECT_TRUE (finite) << "frame " << f;
            EXPECT_NEAR (sum / frameSize, 0.0, 1.0e-5) << "DC in frame " << f;
            EXPECT_NEAR (peak, factory::finalPeak, 1.0e-6) << "frame " << f;
        }
    }
}

TEST (FactoryPresets, EachRestoresCompletelyIntoAFreshInstrument)
{
    const auto& library = installedLibrary();
    // At least forty, and every category holds some.
    EXPECT_GE (library.getNumPresets(), 40);
    for (const char* category : factoryCategories)
    {
        int count = 0;
        // Counts by exact category text, so a preset with a misspelt category adds to none of the
        // counts.
        for (int i = 0; i < library.getNumPresets(); ++i)
            count += library.getPresetInfo (i).category == category ? 1 : 0;
        EXPECT_GT (count, 0) << category;
    }

    for (int i = 0; i < library.getNumPresets(); ++i)
    {
        const auto& info = library.getPresetInfo (i);
        SCOPED_TRACE (presetLabel (library, i));
        // The path must lead back to the same index. If two presets shared a path, the lookup
        // could return only one of them and the other would fail here.
        EXPECT_EQ (library.findPresetByPath (library.getPresetPath (i)), i);
        EXPECT_TRUE (info.description.isNotEmpty());

        const auto bytes = library.readPreset (i);
        ASSERT_TRUE (bytes.has_value());
        // documentOf() relies on this final zero to find the end of the text.
        ASSERT_EQ (static_cast<const char*> (bytes->getData())[bytes->getSize() - 1], 0);
        const auto preset = documentOf (*bytes);
        // preset is const, and the const operator[] of nlohmann::json needs an existing key, so
        // the test must stop here if "info" is absent.
        ASSERT_TRUE (preset.contains ("info"));
        EXPECT_EQ (preset["info"]["category"], info.category.toStdString());
        EXPECT_EQ (preset["preset_name"]["main_presetname"], info.name.toStdString());

        // A new processor for each preset, so a value left by the previous one cannot stand in for
        // a member that the restore skipped.
        VelmoraAudioProcessor processor;
        processor.setStateInformation (bytes->getData(), (int) bytes->getSize());
        EXPECT_EQ (processor.getPresetStore().getName (mainPresetKind), info.name);

        // Every member was applied: the instrument writes back what the preset holds (but for "info",
        // which a save writes its own way).
        juce::MemoryBlock written;
        processor.getStateInformation (written);
        auto restored = documentOf (written);
        auto expected = preset;
        restored.erase ("info");
        expected.erase ("info");
        EXPECT_TRUE (restored == expected) << "the restored state differs from the preset";

        // The library's order: by category, then by name.
        if (i > 0)
        {
            const auto& before = library.getPresetInfo (i - 1);
            // A category's rank is its position in factoryCategories. A name not in that list
            // ranks after all of them.
            const auto rank = [] (const juce::String& c)
            { return (int) (std::find_if (factoryCategories.begin(), factoryCategories.end(), [&] (const char* x) { return c == x; }) - factoryCategories.begin()); };
            // The order is strict, so two presets of the same name in one category fail.
            // compareNatural takes digits as numbers, which puts "Pad 2" before "Pad 10".
            EXPECT_TRUE (rank (before.category) < rank (info.category)
                         || (rank (before.category) == rank (info.category) && before.name.compareNatural (info.name) < 0));
        }
    }
}

TEST (FactoryPresets, EachPlaysTheChordWithinTheLimitsAndUnlikeTheOthers)
{
    const auto& library = installedLibrary();
    std::vector<factory::Audition> auditions;
    for (int i = 0; i < library.getNumPresets(); ++i)
    {
        const auto bytes = library.readPreset (i);
        ASSERT_TRUE (bytes.has_value()) << presetLabel (library, i);
        // auditions[i] must belong to preset i, because the pair loop below labels its failures by
        // that index. The ASSERT above keeps them aligned by ending the test rather than skipping
        // a preset.
        auditions.push_back (factory::auditionPreset (*bytes));
        const auto problems = factory::auditionProblems (auditions.back());
        EXPECT_TRUE (problems.isEmpty()) << presetLabel (library, i) << ": " << factory::describeAudition (auditions.back())
                                         << ": " << problems.joinIntoString ("; ");
    }
    // Starting j at i + 1 takes each pair once and never compares a preset with itself: 40 presets
    // give 780 comparisons.
    for (size_t i = 0; i < auditions.size(); ++i)
        for (size_t j = i + 1; j < auditions.size(); ++j)
        {
            const double distance = factory::spectralDistance (auditions[i], auditions[j]);
            EXPECT_GE (distance, factory::minimumSpectralDistanceDb)
                << presetLabel (library, (int) i) << " and " << presetLabel (library, (int) j) << " sound alike: their spectra differ by "
                << distance << " dB";
        }
}

TEST (FactoryLibrary, ABlobThatDoesNotDecodeLeavesItEmpty)
{
    // A valid blob of one wavetable and no presets, then damaged ways.
    const std::vector<WaveFrame> frames (2, WaveFrame {});
    const auto payload = factoryBlob::encodeFrames (frames);
    // The frame count is pasted in as raw text and the size is passed separately, so a case can
    // falsify one of them while the checksum remains that of the two real frames.
    const auto index = [&] (const std::string& frameCount, size_t size)
    {
        return "{\"wavetables\":[{\"name\":\"T\",\"description\":\"d\",\"frames\":" + frameCount + ",\"checksum\":\""
               + factoryBlob::checksumText (factoryBlob::checksum (frames)).toStdString() + "\",\"offset\":0,\"size\":"
               + std::to_string (size) + "}],\"presets\":[]}";
    };
    const auto good = factoryBlob::assemble (index ("2", payload.getSize()), payload);

    FactoryLibrary library;
    ASSERT_TRUE (library.read (good.getData(), good.getSize()));
    EXPECT_EQ (library.readWavetable (0), frames);
    // The only table has index 0, so these lookups check that an index past the end gives an empty
    // result.
    EXPECT_TRUE (library.readWavetable (1).empty());
    EXPECT_FALSE (library.readPreset (0).has_value());
    EXPECT_EQ (library.findPresetByPath ("Factory/Init"), -1);

    // The count says more frames than the payload holds: the table reads as nothing.
    const auto wrongCount = factoryBlob::assemble (index ("3", payload.getSize()), payload);
    // read() accepts this blob: the wrong count comes to light only when readWavetable() decodes
    // the frames.
    ASSERT_TRUE (library.read (wrongCount.getData(), wrongCount.getSize()));
    EXPECT_TRUE (library.readWavetable (0).empty());

    const std::vector<std::pair<const char*, juce::MemoryBlock>> broken {
        { "empty", {} },
        { "truncated header", juce::MemoryBlock (good.getData(), 10) },
        { "truncated index", juce::MemoryBlock (good.getData(), 40) },
        { "payload beyond the blob", factoryBlob::assemble (index ("2", payload.getSize() + 1), payload) },
        { "no frames", factoryBlob::assemble (index ("0", payload.getSize()), payload) },
        { "index not JSON", factoryBlob::assemble ("{\"wavetables\":[", payload) },
    };
    // The same library object is reused and still holds the table from wrongCount, so the first
    // failed read must also drop what was loaded before.
    for (const auto& [what, blob] : broken)
    {
        EXPECT_FALSE (library.read (blob.getData(), blob.getSize())) << what;
        EXPECT_EQ (library.getNumWavetables(), 0) << what;
        EXPECT_EQ (library.getNumPresets(), 0) << what;
    }
}
