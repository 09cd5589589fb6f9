/*
 * Parses the factory blob's index into a Content and serves names, texts and payloads from it.
 * read() fills a fresh Content and swaps it in whole, so a blob that fails leaves an empty
 * library, not a partial one. Index texts are copied, while payloads stay in the caller's blob and
 * are reached through a base pointer and bounds-checked spans. readPreset and readWavetable
 * decompress on every call and keep no cache; a preset that names a wavetable gets its frames back
 * through findWavetable and readWavetable. Lookups take no lock, so read() has to finish before
 * other threads use the library.
 */
#include "factory/FactoryLibrary.h"

#include "factory/FactoryBlob.h"
#include "state/FrameCodec.h"
#include "state/JsonValues.h"
#include "state/StateCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace velmora
{
namespace
{
using nlohmann::json;
namespace jv = jsonvalues;

/** Where a payload lies, counted from the first byte after the index. */
struct Span
{
    size_t offset = 0, size = 0;
};

// Gives "" when stringMember finds nothing, so optional texts may be absent, while read() turns an
// empty name into a failure. Text ends at the first 0 byte, as it passes through c_str().
juce::String stringOf (const json& object, const char* key)
{
    const auto* value = jv::stringMember (object, key);
    return value != nullptr ? juce::String::fromUTF8 (value->get_ref<const std::string&>().c_str()) : juce::String();
}

// Requires both numbers to be unsigned integers, which keeps out negative and fractional values
// before the conversion.
std::optional<Span> spanOf (const json& object, size_t payloadSize)
{
    const auto* offset = jv::member (object, "offset");
    const auto* size = jv::member (object, "size");
    if (offset == nullptr || size == nullptr || ! offset->is_number_unsigned() || ! size->is_number_unsigned())
        return std::nullopt;
    const auto o = offset->get<uint64_t>(), s = size->get<uint64_t>();
    // The size is compared with what remains after the offset, because o + s could wrap around.
    // With a payloadSize of 100, offset 90 takes size 10 but not 11, and offset 100 takes only
    // size 0.
    if (o > payloadSize || s > payloadSize - o)
        return std::nullopt;
    return Span { (size_t) o, (size_t) s };
}

// The position doubles as the sort key in read(), and -1 marks a category that read() refuses.
int categoryRank (const juce::String& category)
{
    for (size_t i = 0; i < factoryCategories.size(); ++i)
        if (category == factoryCategories[i])
            return (int) i;
    return -1;
}
} // namespace

struct FactoryLibrary::Content
{
    // Points into the caller's blob and is not owned. It is null only while the lists below are
    // empty, so no span is ever added to a null base.
    const uint8_t* payloads = nullptr;
    size_t payloadSize = 0;

    std::vector<FactoryPresetInfo> presets;
    // Parallel to presets: entry i belongs to presets[i], so any reordering must move both.
    std::vector<Span> presetSpans;
    /** The designer frames the presets share. */
    std::vector<Span> designerFrames;

    struct Wavetable
    {
        juce::String name, description;
        int frames = 0;
        uint64_t checksum = 0;
        Span span;
    };
    std::vector<Wavetable> wavetables;
};

// content is never null from here on, which is why the accessors use it unchecked.
FactoryLibrary::FactoryLibrary() : content (std::make_unique<Content>()) {}
// Defined here because unique_ptr needs the complete Content to delete it.
FactoryLibrary::~FactoryLibrary() = default;

namespace
{
// Built on the first call, which the language makes thread-safe. The mutable reference stays
// inside this file; get() hands out a const one.
FactoryLibrary& installed()
{
    static FactoryLibrary library;
    return library;
}
} // namespace

const FactoryLibrary& FactoryLibrary::get() { return installed(); }

void FactoryLibrary::installEmbedded (const void* blob, size_t sizeInBytes)
{
    static std::atomic<bool> done { false };
    // The flag is set before the blob is read, so a first blob that fails to decode still uses up
    // the one installation.
    if (done.exchange (true))
        return;
    installed().read (blob, sizeInBytes);
}

bool FactoryLibrary::read (const void* blob, size_t sizeInBytes)
{
    auto fresh = std::make_unique<Content>();
    const auto* bytes = static_cast<const uint8_t*> (blob);
    // The size test comes before memcmp, so the 12 header bytes are known to exist when they are
    // read.
    if (bytes == nullptr || sizeInBytes < factoryBlob::headerBytes
        || std::memcmp (bytes, factoryBlob::magic, sizeof (factoryBlob::magic)) != 0)
    {
        content = std::move (fresh);
        return false;
    }

    const auto* lengthBytes = bytes + sizeof (factoryBlob::magic);
    // Assembled byte by byte, so neither the machine's byte order nor the blob's alignment
    // matters: bytes 10 02 00 00 (hex) give 16 + 512 = 528.
    const size_t indexLength = (size_t) lengthBytes[0] | ((size_t) lengthBytes[1] << 8) | ((size_t) lengthBytes[2] << 16)
                               | ((size_t) lengthBytes[3] << 24);
    // The subtraction cannot wrap, since at least headerBytes were found above.
    if (indexLength > sizeInBytes - factoryBlob::headerBytes)
    {
        content = std::move (fresh);
        return false;
    }

    const auto* indexText = reinterpret_cast<const char*> (bytes + factoryBlob::headerBytes);
    fresh->payloads = bytes + factoryBlob::headerBytes + indexLength;
    fresh->payloadSize = sizeInBytes - factoryBlob::headerBytes - indexLength;

    // A lambda, so that each failed check can simply return and the clean-up happens once below.
    const auto decoded = [&]
    {
        // The last argument turns exceptions off: malformed text gives a discarded value instead
        // of throwing.
        const auto index = json::parse (indexText, indexText + indexLength, nullptr, false);
        const auto* wavetables = jv::arrayMember (index, "wavetables");
        const auto* presets = jv::arrayMember (index, "presets");
        if (wavetables == nullptr || presets == nullptr)
            return false;

        for (const auto& entry : *wavetables)
        {
            Content::Wavetable table;
            table.name = stringOf (entry, "name");
            table.description = stringOf (entry, "description");
            const auto* frames = jv::member (entry, "frames");
            const int count = frames != nullptr ? jv::intValue (*frames).value_or (0) : 0;
            const auto span = spanOf (entry, fresh->payloadSize);
            const auto checksum = stringOf (entry, "checksum");
            // One bad entry rejects the whole blob. A frame count that is absent or unreadable
            // became 0 above and fails the range test here.
            if (table.name.isEmpty() || count < 1 || count > factoryBlob::maxWavetableFrames || ! span || checksum.length() != 16)
                return false;
            table.frames = count;
            table.span = *span;
            // getHexValue64 returns a signed value; the cast keeps its bits, so checksums with the
            // top bit set survive.
            table.checksum = (uint64_t) checksum.getHexValue64();
            fresh->wavetables.push_back (table);
        }

        // This list may be absent; no number in a preset's "Waveform" is then in range.
        if (const auto* frames = jv::arrayMember (index, "designerFrames"))
            for (const auto& entry : *frames)
            {
                const auto span = spanOf (entry, fresh->payloadSize);
                if (! span)
                    return false;
                // The position in this list is the number by which presets refer to the frame.
                fresh->designerFrames.push_back (*span);
            }

        for (const auto& entry : *presets)
        {
            FactoryPresetInfo info;
            info.name = stringOf (entry, "name");
            info.category = stringOf (entry, "category");
            info.description = stringOf (entry, "description");
            info.modWheel = stringOf (entry, "modWheel");
            info.aftertouch = stringOf (entry, "aftertouch");
            // Surplus macro texts are ignored, and missing ones or ones that are not strings stay
            // "".
            if (const auto* macros = jv::arrayMember (entry, "macros"))
                for (size_t i = 0; i < std::min (macros->size(), info.macros.size()); ++i)
                    if ((*macros)[i].is_string())
                        info.macros[i] = juce::String::fromUTF8 ((*macros)[i].get_ref<const std::string&>().c_str());
            const auto span = spanOf (entry, fresh->payloadSize);
            // Refusing unknown categories here means the sort below only meets ranks of 0 and up.
            if (info.name.isEmpty() || categoryRank (info.category) < 0 || ! span)
                return false;
            fresh->presets.push_back (info);
            fresh->presetSpans.push_back (*span);
        }
        return true;
    }();

    if (! decoded)
    {
        content = std::make_unique<Content>();
        return false;
    }

    // Listed by category, then by name (the generator writes them so; a blob that does not keeps
    // the documented order all the same).
    std::vector<size_t> order (fresh->presets.size());
    // Indices are sorted instead of the presets, so one order can be applied to both parallel
    // lists.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Natural comparison puts "Pad 2" before "Pad 10"; names that compare equal keep their order
    // in the blob.
    std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b)
    {
        const auto& x = fresh->presets[a];
        const auto& y = fresh->presets[b];
        const int rx = categoryRank (x.category), ry = categoryRank (y.category);
        return rx != ry ? rx < ry : x.name.compareNatural (y.name) < 0;
    });
    std::vector<FactoryPresetInfo> presets;
    std::vector<Span> spans;
    for (const auto i : order)
    {
        presets.push_back (fresh->presets[i]);
        spans.push_back (fresh->presetSpans[i]);
    }
    fresh->presets = std::move (presets);
    fresh->presetSpans = std::move (spans);

    // Destroys the previous Content, and with it whatever earlier getPresetInfo references point
    // to.
    content = std::move (fresh);
    return true;
}

//==================================================================================================
int FactoryLibrary::getNumPresets() const noexcept { return (int) content->presets.size(); }

const FactoryPresetInfo& FactoryLibrary::getPresetInfo (int index) const
{
    // Static, so the reference returned for a bad index stays valid after the call.
    static const FactoryPresetInfo none;
    return juce::isPositiveAndBelow (index, getNumPresets()) ? content->presets[(size_t) index] : none;
}

// Compares exactly, including case; the first match wins.
int FactoryLibrary::findPreset (const juce::String& category, const juce::String& name) const
{
    for (size_t i = 0; i < content->presets.size(); ++i)
        if (content->presets[i].category == category && content->presets[i].name == name)
            return (int) i;
    return -1;
}

int FactoryLibrary::findPresetByPath (const juce::String& path) const
{
    if (! path.startsWith ("Factory/"))
        return -1;
    // Splits at the first slash after the prefix, so a name may hold slashes itself:
    // "Factory/Bass/Sub/Deep" gives category "Bass" and name "Sub/Deep". "Factory/Bass" has no
    // name part and gives -1.
    const auto rest = path.fromFirstOccurrenceOf ("/", false, false);
    if (! rest.contains ("/"))
        return -1;
    return findPreset (rest.upToFirstOccurrenceOf ("/", false, false), rest.fromFirstOccurrenceOf ("/", false, false));
}

juce::String FactoryLibrary::getPresetPath (int index) const
{
    if (! juce::isPositiveAndBelow (index, getNumPresets()))
        return {};
    const auto& info = content->presets[(size_t) index];
    return "Factory/" + info.category + "/" + info.name;
}

// Decompresses the compact text, puts the referenced frames back, adds the info texts and writes
// the document out again. Any step that fails gives nothing, never a half-restored preset.
std::optional<juce::MemoryBlock> FactoryLibrary::readPreset (int index) const
{
    if (! juce::isPositiveAndBelow (index, getNumPresets()))
        return std::nullopt;

    const auto& span = content->presetSpans[(size_t) index];
    const auto text = factoryBlob::decompressText (content->payloads + span.offset, span.size);
    if (! text)
        return std::nullopt;

    try
    {
        auto document = json::parse (*text, nullptr, false);
        if (! document.is_object())
            return std::nullopt;

        // A bank that holds a factory wavetable is stored as its name: the frames go back in.
        if (auto table = document.find ("Wavetable"); table != document.end() && table->is_object())
            if (const auto* reference = jv::stringMember (*table, factoryBlob::wavetableReferenceKey))
            {
                // An unknown name gives -1, for which readWavetable returns no frames, so the
                // check below covers both an unknown wavetable and a payload that does not decode.
                const int wavetable = findWavetable (juce::String::fromUTF8 (reference->get_ref<const std::string&>().c_str()));
                const auto frames = readWavetable (wavetable);
                if (frames.empty())
                    return std::nullopt;
                auto& waveforms = (*table)["Waveforms"];
                waveforms = json::array();
                for (const auto& frame : frames)
                    waveforms.push_back (encodeFrameText (frame));
                (*table)["WavetableNums"] = (int) frames.size();
                // Removed once the frames are in, so the reference does not reach the output.
                table->erase (factoryBlob::wavetableReferenceKey);
            }

        // Each designer's output frame is stored once for all presets: its samples go back in.
        if (auto waveform = document.find ("Waveform"); waveform != document.end() && waveform->is_object())
            for (auto& [key, value] : waveform->items())
            {
                // Other values stay as they are: with 40 designer frames, 39 is replaced, while 40
                // or an array of samples is left alone.
                if (! value.is_number_unsigned() || value.get<uint64_t>() >= content->designerFrames.size())
                    continue;
                const auto& span = content->designerFrames[(size_t) value.get<uint64_t>()];
                const auto frame = factoryBlob::decodeFrames (content->payloads + span.offset, span.size, 1);
                if (! frame)
                    return std::nullopt;
                json samples = json::array();
                samples.get_ref<json::array_t&>().reserve ((size_t) frameSize);
                // Every float is exactly representable as a double, so the samples lose nothing
                // here.
                for (const float s : frame->front())
                    samples.push_back ((double) s);
                value = std::move (samples);
            }

        // The texts come from the index entry, the same ones getPresetInfo shows.
        StateCodec::writeInfo (document, content->presets[(size_t) index].toPresetInfo());

        // As a saved main preset is written: pretty-printed, keys sorted, one 0 byte after.
        const auto out = document.dump (4, ' ', false, json::error_handler_t::replace);
        juce::MemoryBlock bytes (out.data(), out.size());
        const char terminator = 0;
        bytes.append (&terminator, 1);
        return bytes;
    }
    catch (...)
    {
        return std::nullopt;
    }
}

//==================================================================================================
int FactoryLibrary::getNumWavetables() const noexcept { return (int) content->wavetables.size(); }

juce::String FactoryLibrary::getWavetableName (int index) const
{
    return juce::isPositiveAndBelow (index, getNumWavetables()) ? content->wavetables[(size_t) index].name : juce::String();
}

juce::String FactoryLibrary::getWavetableDescription (int index) const
{
    return juce::isPositiveAndBelow (index, getNumWavetables()) ? content->wavetables[(size_t) index].description : juce::String();
}

int FactoryLibrary::getWavetableFrameCount (int index) const
{
    return juce::isPositiveAndBelow (index, getNumWavetables()) ? content->wavetables[(size_t) index].frames : 0;
}

uint64_t FactoryLibrary::getWavetableChecksum (int index) const
{
    return juce::isPositiveAndBelow (index, getNumWavetables()) ? content->wavetables[(size_t) index].checksum : 0;
}

int FactoryLibrary::findWavetable (const juce::String& name) const
{
    for (size_t i = 0; i < content->wavetables.size(); ++i)
        if (content->wavetables[i].name == name)
            return (int) i;
    return -1;
}

// Empty also when the payload does not decode to the frame count in the index, so callers test for
// empty rather than checking the index first.
std::vector<WaveFrame> FactoryLibrary::readWavetable (int index) const
{
    if (! juce::isPositiveAndBelow (index, getNumWavetables()))
        return {};
    const auto& table = content->wavetables[(size_t) index];
    auto frames = factoryBlob::decodeFrames (content->payloads + table.span.offset, table.span.size, table.frames);
    return frames ? std::move (*frames) : std::vector<WaveFrame> {};
}
} // namespace velmora
