// Loads the built plug-in bundles the way a host does and plays them.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <nlohmann/json.hpp>

#include "MessagePump.h"
#include "HostSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

using namespace velmora::hostTesting;
using velmora::numParameters;

namespace
{
/** The host's normalised default: VST3 carries the parameter's own skew, LV2 describes plain
    linear minimum/maximum ranges. */
float normalisedDefault (const ExpectedParameter& p, bool withSkew = true)
{
    return juce::NormalisableRange<float> (p.min, p.max, 0.0f, withSkew ? p.skew : 1.0f).convertTo0to1 (p.def);
}

/** Plays a few notes for several seconds of blocks; returns the peak, or NaN if any sample was
    not finite. */
float playNotes (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize, double seconds,
                 int note = 69)
{
    plugin.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    const int blocks = (int) std::ceil (seconds * sampleRate / blockSize);
    float peak = 0.0f;
    for (int b = 0; b < blocks; ++b)
    {
        juce::MidiBuffer midi;
        if (b == 0)
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
            midi.addEvent (juce::MidiMessage::noteOn (1, note + 4, (juce::uint8) 100), 10);
        }
        if (b == blocks / 2)
        {
            midi.addEvent (juce::MidiMessage::noteOff (1, note + 4), 0);
            midi.addEvent (juce::MidiMessage::noteOn (1, note - 5, (juce::uint8) 100), 1);
        }
        if (b == blocks - blocks / 4)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);

        buffer.clear();
        plugin.processBlock (buffer, midi);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const float s = buffer.getSample (ch, i);
                if (! std::isfinite (s))
                    return std::numeric_limits<float>::quiet_NaN();
                peak = std::max (peak, std::abs (s));
            }
    }
    plugin.releaseResources();
    return peak;
}
} // namespace

class PluginFormats : public ::testing::TestWithParam<int> {};

TEST_P (PluginFormats, LoadsWithNameAndParametersInOrder)
{
    const auto f = formats()[(size_t) GetParam()];
    auto format = f.make();
    auto plugin = load (*format, f, 44100.0, 512);
    ASSERT_NE (plugin, nullptr) << f.label << " bundle could not be loaded: " << f.identifier;

    EXPECT_EQ (plugin->getName(), "Velmora");
    const auto& params = plugin->getParameters();
    ASSERT_GE (params.size(), numParameters);
    // The first 44 as the instrument had them (their rows are pinned by the core tests), then the
    // modulation's 60 and the effects' 20.
    EXPECT_EQ (instrumentParameters (*plugin).size(), 124u) << f.label;

    // JUCE's VST3 host keeps the plug-in's order. Its LV2 host sorts parameters by URI, so there
    // the order is checked in the bundle's own description, which is what other LV2 hosts read.
    const bool hostKeepsOrder = GetParam() == 0;
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& expected = expectedParameters()[(size_t) i];
        juce::AudioProcessorParameter* param = nullptr;
        if (hostKeepsOrder)
            param = params[i];
        else
            for (auto* p : params)
                if (p->getName (100) == expected.name)
                    param = p;
        ASSERT_NE (param, nullptr) << f.label << " has no parameter " << expected.name;
        EXPECT_EQ (param->getName (100), juce::String (expected.name)) << f.label << " parameter " << i;
        const float def = normalisedDefault (expected, hostKeepsOrder);
        EXPECT_NEAR (param->getDefaultValue(), def, 1.0e-4f) << f.label << " " << expected.name;
        EXPECT_NEAR (param->getValue(), def, 1.0e-4f) << f.label << " " << expected.name;

        // VST3 hosts learn whole numbers, lists and switches from their step count (as LV2 hosts
        // from the description's types): one step per value, none for a continuous range.
        if (hostKeepsOrder)
        {
            const auto& spec = velmora::parameterTable[(size_t) i];
            const int steps = spec.kind == velmora::ParameterKind::decimal ? juce::AudioProcessor::getDefaultNumParameterSteps()
                                                                  : (int) (spec.max - spec.min) + 1;
            EXPECT_EQ (param->getNumSteps(), steps) << f.label << " " << expected.name;
            EXPECT_EQ (param->isDiscrete(), spec.kind != velmora::ParameterKind::decimal) << f.label << " " << expected.name;
        }
    }

    if (! hostKeepsOrder)
    {
        const auto ttl = juce::File (VELMORA_LV2_BUNDLE).getChildFile ("dsp.ttl").loadFileAsString();
        int last = -1;
        for (const auto& expected : expectedParameters())
        {
            const int at = ttl.indexOf ("rdfs:label \"" + juce::String (expected.name) + "\"");
            EXPECT_GT (at, last) << "dsp.ttl does not list " << expected.name << " in order";
            last = at;
        }
    }
}

TEST_P (PluginFormats, PlaysFiniteSoundAt44And96k)
{
    const auto f = formats()[(size_t) GetParam()];
    for (double rate : { 44100.0, 96000.0 })
    {
        auto format = f.make();
        auto plugin = load (*format, f, rate, 512);
        ASSERT_NE (plugin, nullptr) << f.label;
        const float peak = playNotes (*plugin, rate, 512, 3.0);
        EXPECT_TRUE (std::isfinite (peak)) << f.label << " at " << rate << " produced a non-finite sample";
        EXPECT_GT (peak, 0.01f) << f.label << " at " << rate << " stayed silent";
    }
}

INSTANTIATE_TEST_SUITE_P (Velmora, PluginFormats, ::testing::Values (0, 1),
                          [] (const auto& info) { return std::string (info.param == 0 ? "VST3" : "LV2"); });

//==================================================================================================
// State through the host: both formats carry the instrument's JSON state as a JUCE base-64 block
// (VST3 inside the host's XML, LV2 inside the Turtle text). These helpers find that block, so the
// test can change the JSON the way a stored session would.
namespace
{
struct EmbeddedState
{
    juce::String encoded;   // the block as it appears in the host's blob
    std::string json;       // our JSON text, without its terminating 0 byte
    juce::MemoryBlock tail; // anything the wrapper appended after our block
};

bool decodeEmbedded (const juce::String& candidate, EmbeddedState& out)
{
    juce::MemoryBlock block;
    if (! block.fromBase64Encoding (candidate) || block.getSize() < 2 || static_cast<const char*> (block.getData())[0] != '{')
        return false;
    const auto* bytes = static_cast<const char*> (block.getData());
    const auto* end = static_cast<const char*> (std::memchr (bytes, 0, block.getSize()));
    if (end == nullptr)
        return false;
    out.encoded = candidate;
    out.json.assign (bytes, end);
    const auto used = (size_t) (end - bytes) + 1;
    out.tail = juce::MemoryBlock (bytes + used, block.getSize() - used);
    return true;
}

/** Finds our state inside a host blob: every run of base-64 characters that starts "<digits>." */
bool findEmbedded (const juce::String& blobText, EmbeddedState& out)
{
    const auto text = blobText.toStdString();
    const auto isBase64Char = [] (char c) { return std::isalnum ((unsigned char) c) || c == '.' || c == '+'; };
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (! std::isdigit ((unsigned char) text[i]) || (i > 0 && isBase64Char (text[i - 1])))
            continue;
        size_t j = i;
        while (j < text.size() && isBase64Char (text[j]))
            ++j;
        if (j - i > 16 && decodeEmbedded (juce::String (text.substr (i, j - i)), out))
            return true;
        i = j;
    }
    return false;
}

juce::String blobText (const juce::MemoryBlock& blob, bool isVst3)
{
    if (isVst3)
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize()))
            return xml->toString();
    return blob.toString();
}

juce::MemoryBlock replaceEmbedded (const juce::MemoryBlock& blob, bool isVst3, const EmbeddedState& state,
                                   const std::string& newJson)
{
    juce::MemoryBlock raw (newJson.data(), newJson.size());
    raw.append ("\0", 1);
    raw.append (state.tail.getData(), state.tail.getSize());
    const auto encoded = raw.toBase64Encoding();

    juce::MemoryBlock result;
    if (isVst3)
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
        for (auto* child : xml->getChildIterator())
            if (child->getAllSubText().trim() == state.encoded)
            {
                child->deleteAllChildElements();
                child->addTextElement (encoded);
            }
        juce::AudioProcessor::copyXmlToBinary (*xml, result);
    }
    else
    {
        const auto text = blob.toString().replace (state.encoded, encoded);
        result.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    return result;
}

/** Note 69 from the first sample of a prepared plug-in for `blocks` blocks (after `before`, events
    at the start of the first block); channel 0 after the first four blocks (the attack), then the
    plug-in is released. */
std::vector<float> playA440 (juce::AudioPluginInstance& plugin, int blockSize, int blocks, const juce::MidiBuffer& before = {})
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    std::vector<float> rendered;
    for (int b = 0; b < blocks; ++b)
    {
        juce::MidiBuffer midi;
        if (b == 0)
        {
            midi.addEvents (before, 0, -1, 0);
            midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 100), 0);
        }
        buffer.clear();
        plugin.processBlock (buffer, midi);
        if (b >= 4)
            rendered.insert (rendered.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
    }
    plugin.releaseResources();
    return rendered;
}

/** Frequency of a steady tone from its rising zero crossings, interpolated. */
double measurePitch (const std::vector<float>& samples, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            const double t = (double) (i - 1) + samples[i - 1] / (double) (samples[i - 1] - samples[i]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * sampleRate / (last - first) : 0.0;
}
} // namespace

TEST_P (PluginFormats, RestoredSineStatePlaysA440AndComesBackEqual)
{
    const auto f = formats()[(size_t) GetParam()];
    const bool isVst3 = GetParam() == 0;
    constexpr double rate = 48000.0;
    constexpr int block = 512;

    auto format = f.make();
    auto plugin = load (*format, f, rate, block);
    ASSERT_NE (plugin, nullptr);

    juce::MemoryBlock blob;
    plugin->getStateInformation (blob);
    EmbeddedState original;
    ASSERT_TRUE (findEmbedded (blobText (blob, isVst3), original)) << f.label << ": no state found in the host blob";

    auto document = nlohmann::json::parse (original.json);
    auto& arc = document["Waveform"]["ArcPhase"];
    for (int i = 0; i < 2048; ++i)
        arc[(size_t) i] = (double) (float) std::sin (juce::MathConstants<double>::twoPi * i / 2048.0);
    document["setting"]["OSC_SELECT"] = 0;
    const auto newJson = document.dump (4);

    plugin->setStateInformation (replaceEmbedded (blob, isVst3, original, newJson).getData(),
                                 (int) replaceEmbedded (blob, isVst3, original, newJson).getSize());

    plugin->setPlayConfigDetails (0, 2, rate, block);
    plugin->prepareToPlay (rate, block);
    const auto rendered = playA440 (*plugin, block, 60);
    EXPECT_NEAR (measurePitch (rendered, rate), 440.0, 0.05) << f.label;
    EXPECT_GT (*std::max_element (rendered.begin(), rendered.end()), 0.9f) << f.label;

    juce::MemoryBlock after;
    plugin->getStateInformation (after);
    EmbeddedState restored;
    ASSERT_TRUE (findEmbedded (blobText (after, isVst3), restored));
    EXPECT_EQ (nlohmann::json::parse (restored.json), document) << f.label;
}

//==================================================================================================
// The designers' rate knobs are host parameters: automating them must change the sound with no
// editor open.
namespace
{
/** The designers' frames held in the plug-in's state ("Waveform"), or null. */
nlohmann::json designerFrames (juce::AudioPluginInstance& plugin, bool isVst3)
{
    juce::MemoryBlock blob;
    plugin.getStateInformation (blob);
    EmbeddedState state;
    if (! findEmbedded (blobText (blob, isVst3), state))
        return {};
    const auto document = nlohmann::json::parse (state.json, nullptr, false);
    return document.is_object() && document.contains ("Waveform") ? document["Waveform"] : nlohmann::json {};
}

/** A fresh instance playing `source` ("OSC_SELECT", set through a restored state as a stored
    session would) with the named rate parameter at `rate` (untouched when rate <= 0): the first
    ~0.5 s of note 69, channel 0, after the attack. */
std::vector<float> renderDesignerNote (const Format& f, bool isVst3, int source, const char* rateName, float rate)
{
    constexpr double sampleRate = 48000.0;
    constexpr int block = 512;
    auto format = f.make();
    auto plugin = load (*format, f, sampleRate, block);
    if (plugin == nullptr)
        return {};

    juce::MemoryBlock blob;
    plugin->getStateInformation (blob);
    EmbeddedState original;
    if (! findEmbedded (blobText (blob, isVst3), original))
        return {};
    auto document = nlohmann::json::parse (original.json);
    document["setting"]["OSC_SELECT"] = source;
    const auto restoredBlob = replaceEmbedded (blob, isVst3, original, document.dump (4));
    plugin->setStateInformation (restoredBlob.getData(), (int) restoredBlob.getSize());

    plugin->setPlayConfigDetails (0, 2, sampleRate, block);
    plugin->prepareToPlay (sampleRate, block);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer none;

    if (rate > 0.0f)
    {
        auto* parameter = parameterNamed (*plugin, rateName);
        EXPECT_NE (parameter, nullptr) << rateName;
        if (parameter == nullptr)
            return {};
        const auto range = juce::NormalisableRange<float> (1.0f, juce::String (rateName) == "ArcPhaseHz" ? 64.0f : 512.0f);
        const auto framesBefore = designerFrames (*plugin, isVst3);
        parameter->setValueNotifyingHost (range.convertTo0to1 (rate));
        // The host hands the change over with the next blocks; the plug-in recomputes its frame
        // on its own message thread, when that thread gets to it (up to 5 s on a busy machine).
        bool recomputed = false;
        for (int i = 0; i < 500 && ! recomputed; ++i)
        {
            buffer.clear();
            plugin->processBlock (buffer, none);
            velmora::testing::runMessageLoopFor (10);
            recomputed = designerFrames (*plugin, isVst3) != framesBefore;
        }
        EXPECT_TRUE (recomputed) << f.label << ": " << rateName << " did not recompute its frame";
    }

    return playA440 (*plugin, block, 50);
}

double correlation (const std::vector<float>& a, const std::vector<float>& b)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
    {
        ab += (double) a[i] * b[i];
        aa += (double) a[i] * a[i];
        bb += (double) b[i] * b[i];
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt (aa * bb) : 0.0;
}
} // namespace

TEST_P (PluginFormats, DesignerRateParametersChangeTheSoundWithoutAnEditor)
{
    const auto f = formats()[(size_t) GetParam()];
    const bool isVst3 = GetParam() == 0;

    // Arc Phase at 1.5 cycles: every harmonic shifted by half a cycle, the sawtooth upside down.
    const auto arcDefault = renderDesignerNote (f, isVst3, 0, "ArcPhaseHz", 0.0f);
    const auto arcHalf = renderDesignerNote (f, isVst3, 0, "ArcPhaseHz", 1.5f);
    ASSERT_FALSE (arcDefault.empty());
    ASSERT_FALSE (arcHalf.empty());
    EXPECT_LT (correlation (arcDefault, arcHalf), -0.99) << f.label;

    // Sine at 3 cycles per frame: three times the pitch.
    const auto sineThree = renderDesignerNote (f, isVst3, 2, "SineStartHz", 3.0f);
    EXPECT_NEAR (measurePitch (sineThree, 48000.0), 3.0 * 440.0, 0.2) << f.label;

    // Chirp at ratio 2.5: the harmonics take the phases of a chirp that does not close its cycle,
    // so the waveform is another one at the same pitch.
    const auto chirpDefault = renderDesignerNote (f, isVst3, 1, "ChirpPhaseHz", 0.0f);
    const auto chirpOther = renderDesignerNote (f, isVst3, 1, "ChirpPhaseHz", 2.5f);
    EXPECT_LT (correlation (chirpDefault, chirpOther), 0.9) << f.label;
    EXPECT_NEAR (measurePitch (chirpDefault, 48000.0), 440.0, 0.2) << f.label;
}

//==================================================================================================
// Scanning the bank is host automation too: sweeping "Position" from 0 to 1 over a bank of a sine
// and a sawtooth moves the sound from the one to the other, with no editor open.
namespace
{
/** Amplitude of `frequency` in samples[from, from + length). */
double amplitudeAt (const std::vector<float>& samples, double frequency, double sampleRate, size_t from, size_t length)
{
    double re = 0.0, im = 0.0;
    for (size_t i = from; i < from + length; ++i)
    {
        const double phase = juce::MathConstants<double>::twoPi * frequency * (double) i / sampleRate;
        re += samples[i] * std::cos (phase);
        im += samples[i] * std::sin (phase);
    }
    return 2.0 * std::sqrt (re * re + im * im) / (double) length;
}

/** One cycle of 2048 samples: a sine, or a sawtooth from -1 rising. */
std::vector<float> cycle (bool sawtooth)
{
    std::vector<float> frame (2048);
    for (int i = 0; i < 2048; ++i)
        frame[(size_t) i] = sawtooth ? 2.0f * (float) i / 2048.0f - 1.0f
                                     : (float) std::sin (juce::MathConstants<double>::twoPi * i / 2048.0);
    return frame;
}

/** The state of `plugin` with `frames` as its bank (the first selected) and `settings` merged
    into "setting", as a stored session would bring them; empty if the state cannot be found. */
juce::MemoryBlock stateWithBank (juce::AudioPluginInstance& plugin, bool isVst3, const std::vector<std::vector<float>>& frames,
                                 const nlohmann::json& settings)
{
    juce::MemoryBlock blob;
    plugin.getStateInformation (blob);
    EmbeddedState original;
    if (! findEmbedded (blobText (blob, isVst3), original))
        return {};
    auto document = nlohmann::json::parse (original.json);
    auto texts = nlohmann::json::array();
    for (const auto& frame : frames)
        texts.push_back (juce::MemoryBlock (frame.data(), frame.size() * sizeof (float)).toBase64Encoding().toStdString());
    document["Wavetable"]["WavetableNums"] = frames.size();
    document["Wavetable"]["Waveforms"] = texts;
    document["Wavetable"]["WavetableIndex"] = 0;
    document["setting"].update (settings);
    return replaceEmbedded (blob, isVst3, original, document.dump (4));
}

/** Restores `plugin` with stateWithBank's state; false if its state could not be found. */
bool restoreWithBank (juce::AudioPluginInstance& plugin, bool isVst3, const std::vector<std::vector<float>>& frames,
                      const nlohmann::json& settings)
{
    const auto state = stateWithBank (plugin, isVst3, frames, settings);
    if (state.getSize() == 0)
        return false;
    plugin.setStateInformation (state.getData(), (int) state.getSize());
    return true;
}

/** Note 69 held for `blocks` blocks, the left channel; `beforeBlock` (if any) runs before each
    block with its index, as a host's automation would. */
std::vector<float> renderHeldNote (juce::AudioPluginInstance& plugin, double rate, int block, int blocks,
                                   const std::function<void (int)>& beforeBlock = {})
{
    plugin.setPlayConfigDetails (0, 2, rate, block);
    plugin.prepareToPlay (rate, block);
    juce::AudioBuffer<float> buffer (2, block);
    std::vector<float> rendered;
    for (int b = 0; b < blocks; ++b)
    {
        juce::MidiBuffer midi;
        if (b == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127), 0);
        if (beforeBlock)
            beforeBlock (b);
        buffer.clear();
        plugin.processBlock (buffer, midi);
        rendered.insert (rendered.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
    }
    plugin.releaseResources();
    return rendered;
}
} // namespace

TEST_P (PluginFormats, AutomatedScanPositionMovesTheSoundFromOneFrameToTheNext)
{
    const auto f = formats()[(size_t) GetParam()];
    const bool isVst3 = GetParam() == 0;
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    constexpr int blocks = 120;

    auto format = f.make();
    auto plugin = load (*format, f, rate, block);
    ASSERT_NE (plugin, nullptr);

    // The bank (a sine, then a sawtooth), the bank as the source and scanning on, through a
    // restored state as a stored session would bring them.
    ASSERT_TRUE (restoreWithBank (*plugin, isVst3, { cycle (false), cycle (true) }, { { "OSC_SELECT", 3 }, { "WT_SCAN", 1 } })) << f.label;

    auto* position = parameterNamed (*plugin, "Position");
    ASSERT_NE (position, nullptr);
    position->setValueNotifyingHost (0.0f);

    // Note 69 held; the position sweeps from 0 to 1 over the blocks, a host value per block.
    const auto rendered = renderHeldNote (*plugin, rate, block, blocks, [&] (int b)
                                          { position->setValueNotifyingHost ((float) b / (float) (blocks - 1)); });

    // The second harmonic: none in the sine, 1/pi of full scale in the sawtooth, rising between.
    const auto secondHarmonic = [&] (int b) { return amplitudeAt (rendered, 880.0, rate, (size_t) (b * block), 8 * (size_t) block); };
    EXPECT_LT (secondHarmonic (4), 0.03) << f.label << ": the sine at the start";
    EXPECT_GT (secondHarmonic (blocks - 8), 0.28) << f.label << ": the sawtooth at the end";
    double last = 0.0;
    for (int b = 8; b < blocks - 8; b += 16)
    {
        const double now = secondHarmonic (b);
        EXPECT_GE (now, last - 0.01) << f.label << ": block " << b;
        last = now;
    }
    EXPECT_GT (last, 0.1) << f.label << ": on its way";
}

//==================================================================================================
// "OSC_SELECT" automated with no editor open switches what is heard: each of the four sources
// sounds as it does in an instance that restored a state naming it.
TEST_P (PluginFormats, AutomatedSourceSwitchesTheSoundWithoutAnEditor)
{
    const auto f = formats()[(size_t) GetParam()];
    const bool isVst3 = GetParam() == 0;
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    constexpr int blocks = 20;
    auto format = f.make();

    std::array<std::vector<float>, 4> heard;
    for (const int source : { 3, 0, 1, 2 })
    {
        // Restored at the Arc Phase designer, then the host sets the source.
        auto automated = load (*format, f, rate, block);
        ASSERT_NE (automated, nullptr);
        const auto state = stateWithBank (*automated, isVst3, { cycle (false) }, { { "OSC_SELECT", 0 } });
        ASSERT_GT (state.getSize(), 0u);
        automated->setStateInformation (state.getData(), (int) state.getSize());
        auto* select = parameterNamed (*automated, "OscSelect");
        ASSERT_NE (select, nullptr);
        select->setValueNotifyingHost ((float) source / 3.0f); // 0..3 in steps of 1
        heard[(size_t) source] = renderHeldNote (*automated, rate, block, blocks);

        // The reference: an instance whose restored state names the source.
        auto restored = load (*format, f, rate, block);
        ASSERT_NE (restored, nullptr);
        const auto named = stateWithBank (*restored, isVst3, { cycle (false) }, { { "OSC_SELECT", source } });
        restored->setStateInformation (named.getData(), (int) named.getSize());
        const auto expected = renderHeldNote (*restored, rate, block, blocks);

        float difference = 0.0f;
        for (size_t i = 0; i < expected.size(); ++i)
            difference = std::max (difference, std::abs (expected[i] - heard[(size_t) source][i]));
        EXPECT_LT (difference, 1.0e-6f) << f.label << ": source " << source;
    }

    // Not four times the same sound: the bank's sine has no second harmonic, the sawtooth has.
    const auto secondHarmonic = [&] (const std::vector<float>& samples)
    {
        return amplitudeAt (samples, 880.0, rate, 4 * block, 8 * block);
    };
    EXPECT_LT (secondHarmonic (heard[3]), 0.03) << f.label;
    EXPECT_GT (secondHarmonic (heard[0]), 0.2) << f.label;
}

//==================================================================================================
// The modulation through each format's own MIDI, with no editor: a route from the mod wheel to the
// pitch at half amount (12 semitones at full wheel) takes note 69 an octave up once the host sends
// CC 1 (for the VST3, through its controller parameters).
TEST_P (PluginFormats, ModWheelThroughTheHostsMidiReachesARoute)
{
    const auto f = formats()[(size_t) GetParam()];
    const bool isVst3 = GetParam() == 0;
    constexpr double rate = 48000.0;
    constexpr int block = 512;

    auto format = f.make();
    auto plugin = load (*format, f, rate, block);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (restoreWithBank (*plugin, isVst3, { cycle (false) },
                                 { { "OSC_SELECT", 3 }, { "MOD1_SOURCE", 8 }, { "MOD1_DEST", 2 }, { "MOD1_AMOUNT", 0.5 } })) << f.label;

    const auto play = [&] (int wheel)
    {
        plugin->setPlayConfigDetails (0, 2, rate, block);
        plugin->prepareToPlay (rate, block);
        juce::MidiBuffer wheelMove;
        wheelMove.addEvent (juce::MidiMessage::controllerEvent (1, 1, wheel), 0);
        return measurePitch (playA440 (*plugin, block, 40, wheelMove), rate);
    };

    EXPECT_NEAR (play (127), 880.0, 0.5) << f.label << ": the wheel all the way up";
    EXPECT_NEAR (play (0), 440.0, 0.5) << f.label << ": the wheel down";
}

//==================================================================================================
// The delay's echoes go on after the note ends, through each format: the host hears them, and the
// VST3 reports a tail long enough for them.
TEST_P (PluginFormats, DelayTailSoundsAfterTheNoteOff)
{
    const auto f = formats()[(size_t) GetParam()];
    const bool isVst3 = GetParam() == 0;
    constexpr double rate = 48000.0;
    constexpr int block = 512;

    auto format = f.make();
    auto plugin = load (*format, f, rate, block);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (restoreWithBank (*plugin, isVst3, { cycle (false) },
                                 { { "OSC_SELECT", 3 }, { "FX_DELAY_ON", 1 }, { "FX_DELAY_FEEDBACK", 0.5 }, { "FX_DELAY_MIX", 0.5 },
                                   { "AMP_RELEASE", 0.001 } })) << f.label;
    // VST3 carries the tail's length to the host; LV2 has no such report.
    if (isVst3)
    {
        EXPECT_GT (plugin->getTailLengthSeconds(), 2.0) << f.label;
    }

    plugin->setPlayConfigDetails (0, 2, rate, block);
    plugin->prepareToPlay (rate, block);
    juce::AudioBuffer<float> buffer (2, block);
    std::vector<float> peaks;
    for (int b = 0; b < 200; ++b)
    {
        juce::MidiBuffer midi;
        if (b == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 100), 0);
        if (b == 10)
            midi.addEvent (juce::MidiMessage::noteOff (1, 69), 0);
        buffer.clear();
        plugin->processBlock (buffer, midi);
        peaks.push_back (buffer.getMagnitude (0, 0, block));
    }
    plugin->releaseResources();
    // The note ends at block 10; a dotted eighth at 120 BPM later (about 35 blocks) the echo sounds.
    EXPECT_LT (peaks[30], 1.0e-3f) << f.label << ": the note has ended";
    EXPECT_GT (*std::max_element (peaks.begin() + 40, peaks.begin() + 60), 0.05f) << f.label << ": its echo";
}
