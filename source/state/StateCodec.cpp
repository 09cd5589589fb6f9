#include "state/StateCodec.h"

#include "design/CurveRepair.h"
#include "state/FrameCodec.h"
#include "state/JsonValues.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <optional>

namespace velmora
{
namespace
{
using nlohmann::json;
namespace jv = jsonvalues;

/** "preset_name" keys, by preset kind. */
constexpr std::array<const char*, numPresetKinds> presetNameKeys { "main_presetname", "arc_presetname", "chirp_presetname", "sin_presetname" };

/** "Waveform" keys of the designers' output frames, by source. */
constexpr std::array<const char*, DesignerSet::numDesigners> designerFrameKeys { "ArcPhase", "ChirpPhase", "Sine" };

/** The JSON text of a block: everything up to its first 0 byte (or its end). A block that is
    empty or does not parse gives a discarded value. */
json parseBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return json (json::value_t::discarded);

    const auto* begin = static_cast<const char*> (data);
    const auto* nul = static_cast<const char*> (std::memchr (begin, 0, (size_t) sizeInBytes));
    try
    {
        return json::parse (begin, nul != nullptr ? nul : begin + sizeInBytes, nullptr, false);
    }
    catch (...)
    {
        return json (json::value_t::discarded);
    }
}

/** Appends the text and its 0 byte. `replace` only matters for text that is not valid UTF-8,
    which dump would otherwise throw on. */
std::string appendDocument (juce::MemoryBlock& destData, const json& document, int indent)
{
    const std::string text = document.dump (indent, ' ', false, json::error_handler_t::replace);
    destData.append (text.data(), text.size());
    const char terminator = 0;
    destData.append (&terminator, 1);
    return text;
}

void writeDebugCopy (const juce::String& path, const std::string& text)
{
    // A developer aid: every failure is ignored, and only a full path is accepted so that a
    // relative setting never lands somewhere unexpected.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;

    const juce::File file (path);
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
    {
        out.write (text.data(), text.size());
        out.writeByte (0);
    }
}

size_t arrayLength (const json* array) { return array != nullptr ? array->size() : 0; }

/** "info": the preset's category, description and what its controllers and macros do. */
constexpr const char* infoKey = "info";
constexpr const char* infoCategoryKey = "category";
constexpr const char* infoDescriptionKey = "description";
constexpr const char* infoModWheelKey = "modWheel";
constexpr const char* infoAftertouchKey = "aftertouch";
constexpr const char* infoMacrosKey = "macros";

juce::String stringOf (const json* value)
{
    return value != nullptr && value->is_string() ? juce::String::fromUTF8 (value->get_ref<const std::string&>().c_str()) : juce::String();
}

/** Whatever of the info a document carries; members that are no strings read as empty. */
PresetInfo decodeInfo (const json& document)
{
    PresetInfo info;
    const auto* stored = jv::member (document, infoKey);
    if (stored == nullptr || ! stored->is_object())
        return info;
    info.category = stringOf (jv::member (*stored, infoCategoryKey));
    info.description = stringOf (jv::member (*stored, infoDescriptionKey));
    info.modWheel = stringOf (jv::member (*stored, infoModWheelKey));
    info.aftertouch = stringOf (jv::member (*stored, infoAftertouchKey));
    if (const auto* macros = jv::arrayMember (*stored, infoMacrosKey))
        for (size_t i = 0; i < std::min (macros->size(), info.macros.size()); ++i)
            info.macros[i] = stringOf (&(*macros)[i]);
    return info;
}

/** The info as its member: only the fields that hold something, the macros up to the last one
    that does. */
json encodeInfo (const PresetInfo& info)
{
    json stored = json::object();
    const auto put = [&stored] (const char* key, const juce::String& text)
    {
        if (text.isNotEmpty())
            stored[key] = text.toStdString();
    };
    put (infoCategoryKey, info.category);
    put (infoDescriptionKey, info.description);
    put (infoModWheelKey, info.modWheel);
    put (infoAftertouchKey, info.aftertouch);
    size_t used = 0;
    for (size_t i = 0; i < info.macros.size(); ++i)
        if (info.macros[i].isNotEmpty())
            used = i + 1;
    if (used > 0)
    {
        json macros = json::array();
        for (size_t i = 0; i < used; ++i)
            macros.push_back (info.macros[i].toStdString());
        stored[infoMacrosKey] = std::move (macros);
    }
    return stored;
}

/** What a stored document holds of the bank and the designer frames, up to its first decoding
    failure. */
struct DecodedFrames
{
    std::optional<int> count;               // frames the bank will hold (1..maxFrames)
    std::vector<WaveFrame> frames;          // the frames that decoded, in slot order
    std::optional<int> index;
    std::array<std::optional<WaveFrame>, DesignerSet::numDesigners> designerFrames;
    bool complete = false;
};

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

DecodedFrames decodeFrames (const json& document)
{
    DecodedFrames result;

    const auto* table = jv::member (document, "Wavetable");
    const auto* storedCount = table != nullptr ? jv::member (*table, "WavetableNums") : nullptr;
    const auto count = storedCount != nullptr ? jv::intValue (*storedCount) : std::nullopt;
    if (! count)
        return result;

    // Sized only from strings actually present: a huge count cannot allocate anything.
    const auto* strings = jv::arrayMember (*table, "Waveforms");
    const size_t present = strings != nullptr ? strings->size() : 0;
    const size_t wanted = (size_t) juce::jlimit (0, maxFrames, *count);
    const size_t toRead = std::min (wanted, present);
    result.count = juce::jmax (1, (int) toRead);

    result.frames.reserve (toRead);
    for (size_t i = 0; i < toRead; ++i)
    {
        const auto& text = (*strings)[i];
        WaveFrame frame {};
        if (! text.is_string() || ! decodeFrameText (text.get_ref<const std::string&>(), frame))
            return result;
        result.frames.push_back (frame);
    }
    if (toRead < wanted)
        return result;

    const auto* storedIndex = jv::member (*table, "WavetableIndex");
    result.index = storedIndex != nullptr ? jv::intValue (*storedIndex) : std::nullopt;
    if (! result.index)
        return result;

    const auto* designer = jv::member (document, "Waveform");
    if (designer == nullptr)
        return result;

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

// A curve: "SEG_Nums" and four parallel arrays, one element per point.
json curveMember (const std::vector<MsegPoint>& points)
{
    json segType = json::array(), pointX = json::array(), pointY = json::array(), curveRate = json::array();
    for (const auto& p : points)
    {
        segType.push_back (p.segType);
        pointX.push_back ((double) p.pointX);
        pointY.push_back ((double) p.pointY);
        curveRate.push_back (p.curveRate);
    }

    json curve = json::object();
    curve["SEG_Nums"] = (int) points.size();
    curve["SEG_SegType"] = std::move (segType);
    curve["SEG_Point_X"] = std::move (pointX);
    curve["SEG_Point_Y"] = std::move (pointY);
    curve["SEG_CurveRate"] = std::move (curveRate);
    return curve;
}

/** undecodable: no count to read, the points are untouched; partial: the points that decoded, then
    repaired; complete: every point decoded (and repaired). */
enum class CurveRead { undecodable, partial, complete };

CurveRead readCurveMember (const json& curve, std::vector<MsegPoint>& points)
{
    const auto* storedCount = jv::member (curve, "SEG_Nums");
    const auto count = storedCount != nullptr ? jv::intValue (*storedCount) : std::nullopt;
    if (! count || *count < 0)
        return CurveRead::undecodable;

    const auto* segTypes = jv::arrayMember (curve, "SEG_SegType");
    const auto* rates = jv::arrayMember (curve, "SEG_CurveRate");
    const auto* xs = jv::arrayMember (curve, "SEG_Point_X");
    const auto* ys = jv::arrayMember (curve, "SEG_Point_Y");

    // The count is checked against the arrays before anything is sized: a count larger than the
    // stored points reads the points that exist and then fails, as a missing element would.
    const size_t available = std::min ({ arrayLength (segTypes), arrayLength (rates), arrayLength (xs), arrayLength (ys) });
    const size_t toRead = std::min ((size_t) *count, available);

    points.assign (toRead, MsegPoint { MsegPoint::startPoint, 0.0f, 0.0f, 0 });

    bool complete = toRead == (size_t) *count;
    for (size_t i = 0; i < toRead && complete; ++i)
    {
        auto& p = points[i];
        const auto type = jv::intValue ((*segTypes)[i]);
        if (! type) { complete = false; break; }
        p.segType = *type;

        const auto rate = jv::intValue ((*rates)[i]);
        if (! rate) { complete = false; break; }
        p.curveRate = *rate;

        const auto x = jv::floatValue ((*xs)[i]);
        if (! x) { complete = false; break; }
        p.pointX = *x;

        const auto y = jv::floatValue ((*ys)[i]);
        if (! y) { complete = false; break; }
        p.pointY = *y;
    }

    // Whatever was read, the curve editor and the designers get a curve they can trust.
    repairCurve (points);
    return complete ? CurveRead::complete : CurveRead::partial;
}
} // namespace

StateCodec::StateCodec (juce::AudioProcessorValueTreeState& p, WavetableBank& b, DesignerSet& d, LfoCurveSet& l,
                        PresetNameList& n, PresetInfo& i)
    : parameters (p), bank (b), designers (d), lfoCurves (l), names (n), info (i)
{
}

float StateCodec::parameterValue (const char* id) const
{
    if (const auto* value = parameters.getRawParameterValue (id))
        return value->load (std::memory_order_relaxed);
    jassertfalse;
    return 0.0f;
}

float StateCodec::heldDefault (Param p) const
{
    // A skewed range does not always give its default back exactly from its normalised form:
    // this is the value the parameter holds at its default.
    if (auto* parameter = parameters.getParameter (idOf (p)))
        return parameter->convertFrom0to1 (parameter->getDefaultValue());
    return specOf (p).defaultValue;
}

void StateCodec::setParameter (const char* id, float value)
{
    // Through the parameter itself, in its own units: the host, attachments and listeners follow,
    // and the tree takes the value on the message thread. (Setting the tree's property directly, as
    // a value object does, is not safe here: hosts restore state from threads other than the one
    // where the tree is kept in step with the parameters, and a value tree is not thread-safe.)
    // The same steps as the tree's own path: an unchanged value is left alone, any other is snapped
    // to the range and set normalised.
    if (auto* parameter = parameters.getParameter (id))
        if (parameterValue (id) != value)
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

//==================================================================================================
void StateCodec::writeState (juce::MemoryBlock& destData) const
{
    json document = json::object();

    auto& setting = document["setting"];
    setting = json::object();
    for (const auto p : storedParameters)
    {
        const auto value = parameterValue (idOf (p));
        if (! specOf (p).storedWhenChanged || value != heldDefault (p))
            setting[idOf (p)] = (double) value;
    }

    for (size_t slot = 0; slot < numCurveSlots; ++slot)
        writeCurve (document, (CurveSlot) slot);
    writeLfoCurves (document);

    writeFrames (document);

    auto& presetNames = document["preset_name"];
    presetNames = json::object();
    for (size_t kind = 0; kind < names.size(); ++kind)
        presetNames[presetNameKeys[kind]] = names[kind].toStdString();

    // Only when there is something in it: a state without a preset's info keeps its bytes.
    writeInfo (document, info);

    const auto text = appendDocument (destData, document, 4);
    writeDebugCopy (debugCopyPath, text);
}

void StateCodec::readState (const void* data, int sizeInBytes)
{
    const auto document = parseBlock (data, sizeInBytes);
    if (document.is_discarded() || document.is_null())
        return;

    // The info stands apart from the sound: a block that parses brings its own, or none.
    try
    {
        info = decodeInfo (document);
    }
    catch (...)
    {
        info = {};
    }

    const auto restore = [&]
    {
        const auto* setting = jv::member (document, "setting");
        if (setting == nullptr)
            return;

        const auto storedValue = [setting] (Param p)
        {
            const auto* stored = jv::member (*setting, idOf (p));
            return stored != nullptr ? jv::floatValue (*stored) : std::nullopt;
        };

        for (const auto p : storedParameters)
        {
            if (specOf (p).storedWhenChanged)
                continue;
            const auto value = storedValue (p);
            if (! value)
                return;
            setParameter (idOf (p), *value);
        }

        for (size_t slot = 0; slot < numCurveSlots; ++slot)
            if (! readCurve (document, (CurveSlot) slot))
                return;

        // The parameters stored only when changed: a state without one (or with one that does not
        // read as a number) gives it its default.
        for (const auto p : storedParameters)
            if (specOf (p).storedWhenChanged)
                setParameter (idOf (p), storedValue (p).value_or (specOf (p).defaultValue));
        readLfoCurves (document);

        if (! readFrames (document))
            return;

        const auto* presetNames = jv::member (document, "preset_name");
        if (presetNames == nullptr)
            return;

        for (size_t kind = 0; kind < names.size(); ++kind)
        {
            const auto* name = jv::stringMember (*presetNames, presetNameKeys[kind]);
            if (name == nullptr)
                return;
            names[kind] = juce::String::fromUTF8 (name->get_ref<const std::string&>().c_str());
        }
    };

    try
    {
        restore();
    }
    catch (...)
    {
        // Only running out of memory can get here; what was applied stays, as for any failure.
    }
}

//==================================================================================================
void StateCodec::writeInfo (json& document, const PresetInfo& presetInfo)
{
    if (! presetInfo.isEmpty())
        document[infoKey] = encodeInfo (presetInfo);
}

PresetInfo StateCodec::readInfo (const void* data, int sizeInBytes)
{
    const auto document = parseBlock (data, sizeInBytes);
    if (document.is_discarded())
        return {};
    try
    {
        return decodeInfo (document);
    }
    catch (...)
    {
        return {};
    }
}

SoundSnapshot StateCodec::captureSnapshot() const
{
    SoundSnapshot snapshot;
    for (const auto& spec : parameterTable)
        if (SoundSnapshot::compares (spec.param))
            snapshot.values[(size_t) spec.param] = snapshot.stored[(size_t) spec.param] = parameterValue (spec.id);
    for (size_t slot = 0; slot < numCurveSlots; ++slot)
        snapshot.curves[slot] = designers.getCurve ((CurveSlot) slot).points;
    for (int lfo = 0; lfo < numLfos; ++lfo)
        snapshot.lfoCurves[(size_t) lfo] = lfoCurves.getCurve (lfo).points;
    snapshot.frames = bank.getFrames();
    snapshot.index = bank.getIndex();
    return snapshot;
}

std::optional<SoundSnapshot> StateCodec::decodeSnapshot (const void* data, int sizeInBytes) const
{
    const auto document = parseBlock (data, sizeInBytes);
    if (document.is_discarded() || ! document.is_object())
        return std::nullopt;

    try
    {
        const auto* setting = jv::member (document, "setting");
        if (setting == nullptr)
            return std::nullopt;

        SoundSnapshot snapshot;
        for (const auto& spec : parameterTable)
        {
            if (! SoundSnapshot::compares (spec.param))
                continue;
            const auto* storedValue = jv::member (*setting, spec.id);
            auto value = storedValue != nullptr ? jv::floatValue (*storedValue) : std::nullopt;
            if (! value && spec.storedWhenChanged)
                value = spec.defaultValue;
            if (! value)
                return std::nullopt;
            // As a restore sets it: through the parameter's normalised form, snapped to its range.
            float held = *value;
            if (auto* parameter = parameters.getParameter (spec.id))
                held = parameter->convertFrom0to1 (parameter->convertTo0to1 (*value));
            snapshot.values[(size_t) spec.param] = held;
            snapshot.stored[(size_t) spec.param] = *value;
        }

        for (size_t slot = 0; slot < numCurveSlots; ++slot)
        {
            const auto* curve = jv::member (document, curveInfos[slot].key);
            if (curve == nullptr || readCurveMember (*curve, snapshot.curves[slot]) != CurveRead::complete)
                return std::nullopt;
        }

        for (int lfo = 0; lfo < numLfos; ++lfo)
        {
            auto& points = snapshot.lfoCurves[(size_t) lfo];
            const auto* curve = jv::member (document, lfoCurveKeys[(size_t) lfo]);
            if (curve == nullptr || readCurveMember (*curve, points) == CurveRead::undecodable)
                points = LfoCurveSet::defaultPoints();
        }

        auto decoded = decodeFrames (document);
        if (! decoded.complete || ! decoded.count || ! decoded.index)
            return std::nullopt;
        snapshot.frames = std::move (decoded.frames);
        snapshot.frames.resize ((size_t) *decoded.count, WaveFrame {});
        snapshot.index = juce::jlimit (0, (int) snapshot.frames.size() - 1, *decoded.index);
        return snapshot;
    }
    catch (...)
    {
        return std::nullopt;
    }
}

bool StateCodec::matchesSnapshot (const SoundSnapshot& snapshot) const
{
    for (const auto& spec : parameterTable)
    {
        if (! SoundSnapshot::compares (spec.param))
            continue;
        const float live = parameterValue (spec.id);
        if (live != snapshot.values[(size_t) spec.param] && live != snapshot.stored[(size_t) spec.param])
            return false;
    }
    for (size_t slot = 0; slot < numCurveSlots; ++slot)
        if (designers.getCurve ((CurveSlot) slot).points != snapshot.curves[slot])
            return false;
    for (int lfo = 0; lfo < numLfos; ++lfo)
        if (lfoCurves.getCurve (lfo).points != snapshot.lfoCurves[(size_t) lfo])
            return false;
    return bank.getIndex() == snapshot.index && bank.getFrames() == snapshot.frames;
}

//==================================================================================================
void StateCodec::writeDesignerBlock (juce::MemoryBlock& destData, int kind) const
{
    json document = json::object();
    switch (kind)
    {
        case arcPresetKind:   writeCurve (document, arcCurveSlot); break;
        case chirpPresetKind: writeCurve (document, chirpCurveSlot); break;
        case sinePresetKind:  writeCurve (document, sinePitchCurveSlot); writeCurve (document, sineAmpCurveSlot); break;
        default: return;
    }
    appendDocument (destData, document, -1);
}

bool StateCodec::readDesignerCurve (const void* data, int sizeInBytes, CurveSlot slot)
{
    const auto document = parseBlock (data, sizeInBytes);
    if (document.is_discarded())
        return false;

    try
    {
        return readCurve (document, slot);
    }
    catch (...)
    {
        return false;
    }
}

//==================================================================================================
// A curve: "SEG_Nums" and four parallel arrays, one element per point, plus the curve's rate
// parameter under "setting".
void StateCodec::writeCurve (json& document, CurveSlot slot) const
{
    const auto& info = curveInfos[slot];
    document[info.key] = curveMember (designers.getCurve (slot).points);
    document["setting"][idOf (info.rate)] = (double) parameterValue (idOf (info.rate));
}

bool StateCodec::readCurve (const json& document, CurveSlot slot)
{
    const auto& info = curveInfos[slot];
    const auto* curve = jv::member (document, info.key);
    if (curve == nullptr)
        return false;

    const auto read = readCurveMember (*curve, designers.getCurve (slot).points);
    if (read != CurveRead::complete)
        return false;

    const auto* setting = jv::member (document, "setting");
    const auto* rate = setting != nullptr ? jv::member (*setting, idOf (info.rate)) : nullptr;
    const auto rateValue = rate != nullptr ? jv::floatValue (*rate) : std::nullopt;
    if (! rateValue)
        return false;

    setParameter (idOf (info.rate), *rateValue);
    return true;
}

// The LFOs' shapes: written while they differ from the default ramp; a missing one is the default,
// and whatever a stored one holds, the LFO gets a valid curve from it without stopping the rest.
void StateCodec::writeLfoCurves (json& document) const
{
    for (int lfo = 0; lfo < numLfos; ++lfo)
        if (! lfoCurves.isDefault (lfo))
            document[lfoCurveKeys[(size_t) lfo]] = curveMember (lfoCurves.getCurve (lfo).points);
}

void StateCodec::readLfoCurves (const json& document)
{
    for (int lfo = 0; lfo < numLfos; ++lfo)
    {
        auto& points = lfoCurves.getCurve (lfo).points;
        const auto* curve = jv::member (document, lfoCurveKeys[(size_t) lfo]);
        if (curve == nullptr || readCurveMember (*curve, points) == CurveRead::undecodable)
            points = LfoCurveSet::defaultPoints();
    }
}

//==================================================================================================
// "Wavetable" (the bank as encoded frame strings, its count and index) and "Waveform" (the three
// designer frames as number arrays). Reading decodes everything first and then applies it, so the
// audio thread waits only for the copies.
void StateCodec::writeFrames (json& document) const
{
    json strings = json::array();
    for (const auto& frame : bank.getFrames())
        strings.push_back (encodeFrameText (frame));

    auto& table = document["Wavetable"];
    table = json::object();
    table["WavetableNums"] = bank.getNumFrames();
    table["Waveforms"] = std::move (strings);
    table["WavetableIndex"] = bank.getIndex();

    auto& waveform = document["Waveform"];
    waveform = json::object();
    for (int source = 0; source < DesignerSet::numDesigners; ++source)
    {
        const auto& frame = designers.get (source).getOutput();
        json samples = json::array();
        samples.get_ref<json::array_t&>().reserve (frame.size());
        for (const float s : frame)
            samples.push_back ((double) s);
        waveform[designerFrameKeys[(size_t) source]] = std::move (samples);
    }
}

bool StateCodec::readFrames (const json& document)
{
    const auto decoded = decodeFrames (document);

    if (decoded.count)
    {
        bank.resizeWavetable (*decoded.count);
        for (size_t i = 0; i < decoded.frames.size(); ++i)
            bank.setFrame ((int) i, decoded.frames[i]);
    }

    if (decoded.index)
        bank.selectFrame (juce::jlimit (0, bank.getNumFrames() - 1, *decoded.index));

    for (size_t source = 0; source < decoded.designerFrames.size(); ++source)
        if (decoded.designerFrames[source])
            designers.get ((int) source).setOutput (*decoded.designerFrames[source]);

    return decoded.complete;
}
} // namespace velmora
