// velmora-factory: makes the factory content (wavetables from WavetableRecipes.cpp, presets from
// the recipe files) and writes it as the blob the plug-in and the tools embed; or, with --report,
// renders every preset recipe and prints its figures for the sound designer.
//
//   velmora-factory --presets DIR --out BLOB      the blob (the build runs this)
//   velmora-factory --report [--presets DIR]      per preset: peak, RMS, DC, its nearest other
//                                                 preset by spectral distance, and what is outside
//                                                 the limits; status 1 when anything is
//   velmora-factory --wavetables                  the wavetables: name, frames, description
//   velmora-factory --time BLOB                   how long reading the blob's index, its items and
//                                                 creating an instrument take (by hand, not a test)
#include "PresetAudition.h"
#include "PresetBuilder.h"
#include "PresetRecipe.h"
#include "WavetableRecipes.h"

#include "factory/FactoryBlob.h"
#include "factory/FactoryLibrary.h"
#include "processor/PluginProcessor.h"
#include "state/StateCodec.h"

#include <juce_events/juce_events.h>
#include <nlohmann/json.hpp>

#include <iostream>

namespace velmora::factory
{
namespace
{
using nlohmann::json;

struct Content
{
    std::vector<const WavetableRecipe*> recipes;
    WavetableFrames wavetables;
    std::vector<BuiltPreset> presets;
};

// Makes the frames of each recipe once, keyed by the recipe's name. Building the presets, encoding
// the blob and checking it all work from this one map, so they compare and store the same samples.
WavetableFrames makeWavetables()
{
    WavetableFrames frames;
    for (const auto& recipe : wavetableRecipes())
        frames[recipe.name] = makeWavetable (recipe);
    return frames;
}

/** Reads and builds every recipe under the folder; the first problem ends it. */
juce::String buildPresets (const juce::File& folder, const WavetableFrames& wavetables, std::vector<BuiltPreset>& presets)
{
    const auto found = findPresetRecipes (folder);
    if (found.error.isNotEmpty())
        return found.error;

    // The recipe reader gets the names from the same list makeWavetables works through, so each
    // name passed here has its frames in the map that buildPreset receives.
    juce::StringArray names;
    for (const auto& recipe : wavetableRecipes())
        names.add (recipe.name);

    for (const auto& file : found.files)
    {
        const auto read = readPresetRecipe (file, names);
        if (! read.recipe)
            return read.error;
        auto built = buildPreset (*read.recipe, wavetables);
        if (built.error.isNotEmpty())
            return built.error;
        // The presets keep the order of the files found, which becomes their order in the blob's
        // index. After an error the vector holds what was built before it, so a caller must not go
        // on with it.
        presets.push_back (std::move (built));
    }
    return {};
}

/** The bytes readPreset must give for a built preset: its state with the "info" member. */
juce::MemoryBlock expectedPresetBytes (const BuiltPreset& preset)
{
    // The end of the JSON text is found by its terminating zero, not by the block's size, so the
    // state must contain one.
    const auto* text = static_cast<const char*> (preset.state.getData());
    auto document = json::parse (text, text + std::strlen (text));
    StateCodec::writeInfo (document, preset.info.toPresetInfo());
    // The indent of four, the handling of invalid UTF-8 (replaced, where the default would throw)
    // and the zero added below are all part of the result: verifyBlob compares byte for byte, so a
    // change of format here must match what FactoryLibrary::readPreset returns.
    const auto out = document.dump (4, ' ', false, json::error_handler_t::replace);
    juce::MemoryBlock bytes (out.data(), out.size());
    const char terminator = 0;
    bytes.append (&terminator, 1);
    return bytes;
}

// Lays the payloads end to end (wavetables, presets, then pooled designer frames) and describes
// each in a JSON index. An offset is the size of the payload block before the item is appended, so
// an entry must be made before its append. Payloads of 1000 and 400 bytes get the offsets 0 and
// 1000, and the next one starts at 1400.
juce::MemoryBlock assembleBlob (const WavetableFrames& wavetables, const std::vector<BuiltPreset>& presets)
{
    juce::MemoryBlock payloads;
    json index = json::object();
    index["wavetables"] = json::array();
    index["presets"] = json::array();

    for (const auto& recipe : wavetableRecipes())
    {
        // The lookup by at() throws for a name without frames, so the map must come from the same
        // recipe list as this loop.
        const auto& frames = wavetables.at (recipe.name);
        const auto payload = factoryBlob::encodeFrames (frames);
        index["wavetables"].push_back ({ { "name", recipe.name },
                                         { "description", recipe.description },
                                         { "frames", (int) frames.size() },
                                         { "checksum", factoryBlob::checksumText (factoryBlob::checksum (frames)).toStdString() },
                                         { "offset", (uint64_t) payloads.getSize() },
                                         { "size", (uint64_t) payload.getSize() } });
        payloads.append (payload.getData(), payload.getSize());
    }

    // The designers' output frames, each stored once: most presets share the defaults' frames.
    std::vector<WaveFrame> designerFrames;
    // Gives the position of these samples in the pool and adds them when no equal frame is there
    // yet. The values are narrowed to float before the comparison, so lists that differ only
    // beyond float precision share a frame. If a first preset brings the frames A and B and a
    // second one A and C, they get 0 and 1, then 0 and 2. The list must have at least as many
    // values as a frame, which the caller checks.
    const auto poolIndex = [&designerFrames] (const json& samples)
    {
        WaveFrame frame {};
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = (float) samples.at (i).get<double>();
        for (size_t i = 0; i < designerFrames.size(); ++i)
            if (designerFrames[i] == frame)
                return i;
        designerFrames.push_back (frame);
        return designerFrames.size() - 1;
    };

    for (const auto& preset : presets)
    {
        // The replacement works on a parsed copy, so the built preset keeps its full samples for
        // verifyBlob. Only arrays of exactly frameSize values become pool numbers; other members
        // stay as they are. Without a "Waveform" member the lookup adds a null one and the loop
        // has nothing to do.
        auto document = json::parse (preset.compact);
        for (auto& [key, value] : document["Waveform"].items())
            if (value.is_array() && value.size() == (size_t) frameSize)
                value = (uint64_t) poolIndex (value);
        const auto payload = factoryBlob::compressText (document.dump());
        json macros = json::array();
        for (const auto& m : preset.info.macros)
            macros.push_back (m.toStdString());
        index["presets"].push_back ({ { "name", preset.info.name.toStdString() },
                                      { "category", preset.info.category.toStdString() },
                                      { "description", preset.info.description.toStdString() },
                                      { "modWheel", preset.info.modWheel.toStdString() },
                                      { "aftertouch", preset.info.aftertouch.toStdString() },
                                      { "macros", macros },
                                      { "offset", (uint64_t) payloads.getSize() },
                                      { "size", (uint64_t) payload.getSize() } });
        payloads.append (payload.getData(), payload.getSize());
    }
    // The pool is complete only after the last preset has been scanned, so its frames are written
    // last. The presets refer to them by position, so this array must keep the pool's order.
    index["designerFrames"] = json::array();
    for (const auto& frame : designerFrames)
    {
        const auto payload = factoryBlob::encodeFrames ({ frame });
        index["designerFrames"].push_back ({ { "offset", (uint64_t) payloads.getSize() }, { "size", (uint64_t) payload.getSize() } });
        payloads.append (payload.getData(), payload.getSize());
    }
    // Offsets count from the start of the payload block, not of the blob: the index's own length
    // is unknown until it is dumped, and it would change with the offsets written in it.
    return factoryBlob::assemble (index.dump(), payloads);
}

/** Reads the blob back as the plug-in will and compares every item with what was made. */
juce::String verifyBlob (const juce::MemoryBlock& blob, const WavetableFrames& wavetables, const std::vector<BuiltPreset>& presets)
{
    FactoryLibrary library;
    if (! library.read (blob.getData(), blob.getSize()))
        return "the blob does not read back.";
    // The loops below go through what was made and look each item up by name, so an extra item in
    // the blob would escape them; the counts catch that.
    if (library.getNumWavetables() != (int) wavetables.size() || library.getNumPresets() != (int) presets.size())
        return "the blob does not list every item.";
    for (const auto& [name, frames] : wavetables)
        if (library.readWavetable (library.findWavetable (name)) != frames)
            return "the wavetable \"" + name + "\" does not read back as made.";
    for (const auto& preset : presets)
    {
        const int index = library.findPreset (preset.info.category, preset.info.name);
        const auto bytes = library.readPreset (index);
        // An item that cannot be read and one that differs in a single byte end in the same
        // message.
        if (! bytes || *bytes != expectedPresetBytes (preset))
            return "the preset \"" + preset.info.category + "/" + preset.info.name + "\" does not read back as made.";
    }
    return {};
}

// Returns the exit status along with printing, so that a caller can leave with "return fail
// (...)".
int fail (const juce::String& sentence)
{
    std::cerr << "velmora-factory: " << sentence << std::endl;
    return 1;
}

// Builds, assembles and verifies in memory before the target is touched, so a bad recipe or a blob
// that does not read back leaves an earlier output file as it was.
int writeBlob (const juce::File& presetsFolder, const juce::File& out)
{
    const auto wavetables = makeWavetables();
    std::vector<BuiltPreset> presets;
    if (auto error = buildPresets (presetsFolder, wavetables, presets); error.isNotEmpty())
        return fail (error);

    // Two recipes of one category and name cannot exist (one file each); the order is the library's.
    const auto blob = assembleBlob (wavetables, presets);
    if (auto error = verifyBlob (blob, wavetables, presets); error.isNotEmpty())
        return fail (error);

    // The data goes into a temporary file beside the target and takes the target's place only
    // after it has been written in full. What is left of the temporary file is deleted when `part`
    // goes out of scope.
    juce::TemporaryFile part (out);
    if (! part.getFile().replaceWithData (blob.getData(), blob.getSize()) || ! part.overwriteTargetFileWithTemporary())
        return fail ("cannot write \"" + out.getFullPathName() + "\".");
    std::cout << "velmora-factory: " << wavetables.size() << " wavetables and " << presets.size() << " presets, "
              << blob.getSize() << " bytes in " << out.getFullPathName() << std::endl;
    return 0;
}

// Renders all presets before printing the first line, because the nearest neighbour of a preset
// can be any other one, also a later one.
int report (const juce::File& presetsFolder)
{
    const auto wavetables = makeWavetables();
    std::vector<BuiltPreset> presets;
    if (auto error = buildPresets (presetsFolder, wavetables, presets); error.isNotEmpty())
        return fail (error);

    // Plays the same bytes that verifyBlob demands of the blob, without needing a blob.
    // auditions[i] belongs to presets[i], which the loops below rely on.
    std::vector<Audition> auditions;
    for (const auto& preset : presets)
        auditions.push_back (auditionPreset (expectedPresetBytes (preset)));

    int outside = 0;
    for (size_t i = 0; i < presets.size(); ++i)
    {
        // An index equal to i means that no neighbour was found. With a single preset it stays so,
        // and both the likeness check and the "nearest" text are left out.
        double nearest = INFINITY;
        size_t nearestIndex = i;
        for (size_t j = 0; j < presets.size(); ++j)
            if (j != i)
            {
                const double d = spectralDistance (auditions[i], auditions[j]);
                if (d < nearest)
                {
                    nearest = d;
                    nearestIndex = j;
                }
            }
        auto problems = auditionProblems (auditions[i]);
        if (nearestIndex != i && nearest < minimumSpectralDistanceDb)
            problems.add ("too like " + presets[nearestIndex].info.category + "/" + presets[nearestIndex].info.name);
        // A preset counts once however many problems it has. Two that are too alike count as two:
        // if A and B are 1.5 dB apart, the nearest distance of each is at most 1.5 dB, below the
        // limit of 2 dB.
        outside += problems.isEmpty() ? 0 : 1;

        juce::String line = (presets[i].info.category + "/" + presets[i].info.name).paddedRight (' ', 28) + "  "
                            + describeAudition (auditions[i]);
        if (nearestIndex != i)
            line << ", nearest " << presets[nearestIndex].info.category << "/" << presets[nearestIndex].info.name << " at "
                 << juce::String (nearest, 1) << " dB";
        if (! problems.isEmpty())
            line << "  <- " << problems.joinIntoString ("; ");
        std::cout << line << std::endl;
    }
    std::cout << presets.size() << " presets, " << outside << " outside the limits (peak " << minimumPeakDb << " .. "
              << maximumPeakDb << " dBFS, DC <= " << 100.0 * maximumDcRatio << " %, spectral distance >= "
              << minimumSpectralDistanceDb << " dB)." << std::endl;
    return outside > 0 ? 1 : 0;
}

/** Milliseconds of the fastest of `runs` calls of f (the first call, cold, is reported apart). */
template <typename F>
std::pair<double, double> timeMs (int runs, F&& f)
{
    // The first run also competes for the best time: runs of 5, 2 and 3 ms give { 5, 2 }. At least
    // one run is needed, or the best stays infinite.
    double first = 0.0, best = INFINITY;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = juce::Time::getHighResolutionTicks();
        f();
        const double ms = 1000.0 * juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);
        if (i == 0)
            first = ms;
        best = std::min (best, ms);
    }
    return { first, best };
}

/** What the blob costs at start-up and when an item is read, against creating an instrument. */
int timeBlob (const juce::File& blobFile)
{
    juce::MemoryBlock blob;
    if (! blobFile.loadFileAsData (blob))
        return fail ("cannot read \"" + blobFile.getFullPathName() + "\".");
    const auto print = [] (const char* what, std::pair<double, double> ms)
    { std::cout << juce::String (what).paddedRight (' ', 44) << "first " << juce::String (ms.first, 3) << " ms, best " << juce::String (ms.second, 3) << " ms" << std::endl; };

    // Each run starts with an empty library, so its construction and destruction are in the
    // figure. The library after it is read once, untimed, for the item timings that follow.
    print ("reading the index (installEmbedded)", timeMs (20, [&] { FactoryLibrary library; library.read (blob.getData(), blob.getSize()); }));
    FactoryLibrary library;
    library.read (blob.getData(), blob.getSize());
    // The processor dies at the end of the lambda, so the time covers destroying it as well as
    // creating it.
    print ("creating an instrument", timeMs (5, [] { VelmoraAudioProcessor processor; }));
    // One run reads all presets, so the figure is the total and not the time of one item; the
    // wavetable line works the same way.
    print ("reading every preset", timeMs (3, [&] { for (int i = 0; i < library.getNumPresets(); ++i) library.readPreset (i); }));
    print ("reading every wavetable", timeMs (3, [&] { for (int i = 0; i < library.getNumWavetables(); ++i) library.readWavetable (i); }));
    std::cout << blob.getSize() << " bytes, " << library.getNumPresets() << " presets, " << library.getNumWavetables() << " wavetables" << std::endl;
    return 0;
}

int listWavetables()
{
    for (const auto& recipe : wavetableRecipes())
        std::cout << recipe.name << "\t" << recipe.frames << "\t" << recipe.description << std::endl;
    return 0;
}

// Reads all arguments first and then picks one task in a fixed order, whatever their order on the
// command line: timing, wavetable list, report, blob. "--report --time BLOB" therefore only times.
int run (const juce::StringArray& args)
{
    juce::File presets, out, timed;
    bool doReport = false, doList = false;
    const auto base = juce::File::getCurrentWorkingDirectory();
    for (int i = 0; i < args.size(); ++i)
    {
        // An option that needs a value but comes last fails the bounds check and falls through to
        // the usage message. The ++i consumes the value, so it is not read as an option itself.
        // Relative paths start at the working directory, absolute ones are taken as given, and a
        // repeated option overrides the earlier one.
        if (args[i] == "--presets" && i + 1 < args.size())
            presets = base.getChildFile (args[++i]);
        else if (args[i] == "--out" && i + 1 < args.size())
            out = base.getChildFile (args[++i]);
        else if (args[i] == "--report")
            doReport = true;
        else if (args[i] == "--wavetables")
            doList = true;
        else if (args[i] == "--time" && i + 1 < args.size())
            timed = base.getChildFile (args[++i]);
        else
            return fail ("usage: velmora-factory --presets DIR --out BLOB | --report [--presets DIR] | --wavetables | --time BLOB");
    }
    // Timing and listing need no recipe files, so they come before the search for the preset
    // folder.
    if (timed != juce::File())
        return timeBlob (timed);
    if (doList)
        return listWavetables();
    // The search climbs one folder at a time and takes the first match: started in
    // /work/src/build, it tries that folder, then /work/src. The file system's root is its own
    // parent, which ends the loop before the root itself is tried.
    if (presets == juce::File())
    {
        // From the source tree's root, or from a build folder inside it.
        for (auto dir = base; dir.getParentDirectory() != dir; dir = dir.getParentDirectory())
            if (dir.getChildFile ("resources/factory/presets").isDirectory())
            {
                presets = dir.getChildFile ("resources/factory/presets");
                break;
            }
        if (presets == juce::File())
            return fail ("say where the preset recipes are (--presets DIR).");
    }
    if (doReport)
        return report (presets);
    // Asked for only here because a report writes no file.
    if (out == juce::File())
        return fail ("say where the blob goes (--out BLOB).");
    return writeBlob (presets, out);
}
} // namespace
} // namespace velmora::factory

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    juce::MessageManager::getInstance(); // the instrument's parameter tree needs one
    // Errors come back as a status instead of ending the process, so the shutdown below also
    // follows a failed run, when the processors that run created on its stack are already gone.
    const int status = velmora::factory::run (args);
    // The framework's own shutdown order: its singletons (the timer thread among them) stop before
    // the message queue they post to goes away.
    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return status;
}
