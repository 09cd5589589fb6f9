// "Wavetable" (the bank as encoded frame strings, its count and index) and "Waveform" (the three
// designer frames as number arrays). Reading decodes everything first and then applies it in one
// go under the callback lock, so the audio thread waits only for the copies.
#include "engine/PluginProcessor.h"

#include "bank/model/FrameCodec.h"
#include "bank/model/JsonValues.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace velmora
{
namespace
{
using nlohmann::json;
namespace jv = jsonvalues;

// Entry i pairs with entry i of the designerFrames arrays in both the writer and the reader, so
// all three must keep the same order.
constexpr const char* designerFrameKeys[] { "ArcPhase", "ChirpPhase", "Sine" };

/** What a stored document holds of the bank, up to its first decoding failure. */
struct DecodedBank
{
    std::optional<int> count;               // frames the bank will hold (1..maxFrames)
    std::vector<WaveFrame> frames;          // the frames that decoded, in slot order
    std::optional<int> index;
    std::array<std::optional<WaveFrame>, 3> designerFrames;
    bool complete = false;
};

// Extra elements beyond a frame's length are ignored. On failure the frame may be partly filled,
// so the caller must discard it.
bool decodeNumberArray (const json& array, WaveFrame& frame)
{
    if (! array.is_array() || array.size() < frame.size())
        return false;
    for (size_t i = 0; i < frame.size(); ++i)
    {
        const auto value = jv::floatValue (array[i]);
        if (! value)
            return false;
        frame[i] = *value;
    }
    return true;
}

// Works on local data alone and so needs no lock. Each early return hands back what was decoded so
// far with complete still false.
DecodedBank decodeBank (const json& document, int maxCount)
{
    DecodedBank result;

    const auto* table = jv::member (document, "Wavetable");
    const auto* storedCount = table != nullptr ? jv::member (*table, "WavetableNums") : nullptr;
    const auto count = storedCount != nullptr ? jv::intValue (*storedCount) : std::nullopt;
    // A count can only come from a table, so table is non-null from here on.
    if (! count)
        return result;

    // Sized only from strings actually present: a huge count cannot allocate anything.
    const auto* strings = jv::arrayMember (*table, "Waveforms");
    const size_t present = strings != nullptr ? strings->size() : 0;
    // A stored count of 5 with 3 strings gives wanted 5, toRead 3 and count 3. A negative or zero
    // count gives toRead 0, yet the bank still gets a count of 1.
    const size_t wanted = (size_t) juce::jlimit (0, maxCount, *count);
    const size_t toRead = std::min (wanted, present);
    result.count = juce::jmax (1, (int) toRead);

    result.frames.reserve (toRead);
    for (size_t i = 0; i < toRead; ++i)
    {
        const auto& text = (*strings)[i];
        WaveFrame frame {};
        // count is already set here, so a failure at the third of 4 strings yields count 4 with 2
        // frames; slots 2 and 3 then keep what the resized bank holds there.
        if (! text.is_string() || ! decodeFrameText (text.get_ref<const std::string&>(), frame))
            return result;
        result.frames.push_back (frame);
    }
    // Missing strings count as a failure, but only after those present were decoded; the index and
    // designer frames are then not read.
    if (toRead < wanted)
        return result;

    const auto* storedIndex = jv::member (*table, "WavetableIndex");
    result.index = storedIndex != nullptr ? jv::intValue (*storedIndex) : std::nullopt;
    if (! result.index)
        return result;

    const auto* designer = jv::member (document, "Waveform");
    if (designer == nullptr)
        return result;

    // Decoded in key order, so a bad "ChirpPhase" keeps "ArcPhase" and leaves "Sine" unread.
    for (size_t i = 0; i < result.designerFrames.size(); ++i)
    {
        const auto* array = jv::member (*designer, designerFrameKeys[i]);
        WaveFrame frame {};
        if (array == nullptr || ! decodeNumberArray (*array, frame))
            return result;
        result.designerFrames[i] = frame;
    }

    result.complete = true;
    return result;
}
} // namespace

void VelmoraAudioProcessor::writeWavetableJson (json& document) const
{
    json strings = json::array();
    for (const auto& frame : wavetable)
        strings.push_back (encodeFrameText (frame));

    auto& table = document["Wavetable"];
    table = json::object();
    // Count and strings both come from the vector itself, so they agree in the written document.
    table["WavetableNums"] = (int) wavetable.size();
    table["Waveforms"] = std::move (strings);
    table["WavetableIndex"] = wavetableIndex;

    const WaveFrame* designerFrames[] { &arcWave, &chirpWave, &sineWave };
    auto& waveform = document["Waveform"];
    waveform = json::object();
    for (size_t i = 0; i < 3; ++i)
    {
        json samples = json::array();
        samples.get_ref<json::array_t&>().reserve (designerFrames[i]->size());
        // Widening float to double is exact, so the stored number loses nothing of the sample.
        for (const float s : *designerFrames[i])
            samples.push_back ((double) s);
        waveform[designerFrameKeys[i]] = std::move (samples);
    }
}

bool VelmoraAudioProcessor::readWavetableJson (const json& document)
{
    const auto decoded = decodeBank (document, wavetableMaxNums);

    // Taken only after decoding. resizeWavetable locks again inside it, which works because the
    // callback lock is re-entrant.
    const juce::ScopedLock lock (getCallbackLock());
    if (decoded.count)
    {
        resizeWavetable (*decoded.count);
        for (size_t i = 0; i < decoded.frames.size() && i < wavetable.size(); ++i)
            wavetable[i] = decoded.frames[i];
    }

    // Must follow the resize, since the limit is the new size: a stored index of 9 in a bank of 4
    // becomes 3.
    if (decoded.index)
        wavetableIndex = juce::jlimit (0, (int) wavetable.size() - 1, *decoded.index);

    WaveFrame* designerFrames[] { &arcWave, &chirpWave, &sineWave };
    for (size_t i = 0; i < 3; ++i)
        if (decoded.designerFrames[i])
            *designerFrames[i] = *decoded.designerFrames[i];

    // Runs after a partial decode too, so the count and currentWave match the bank whatever was
    // applied.
    wavetableNums = (int) wavetable.size();
    updateCurrentWaveUnlocked();
    return decoded.complete;
}
} // namespace velmora
