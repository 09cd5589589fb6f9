// The curve objects of the state and the designer presets: "SEG_Nums" and four parallel arrays,
// one element per point, plus the curve's rate parameter under "setting".
#include "engine/PluginProcessor.h"

#include "bank/model/JsonValues.h"
#include "design/model/CurveRepair.h"

#include <nlohmann/json.hpp>

namespace velmora
{
namespace
{
using nlohmann::json;
namespace jv = jsonvalues;

struct CurveSlot { const char* key; const char* rateId; size_t list; };

std::optional<CurveSlot> slotForCode (int code)
{
    for (size_t i = 0; i < curveCodes.size(); ++i)
        if (curveCodes[i] == code)
            return CurveSlot { curveKeys[i], curveRateIds[i], i };
    return std::nullopt;
}

size_t arrayLength (const json* array) { return array != nullptr ? array->size() : 0; }
} // namespace

void VelmoraAudioProcessor::writeCurveJson (json& document, int code) const
{
    const auto slot = slotForCode (code);
    if (! slot)
        return;

    const auto& points = *curvePointLists[slot->list];
    json segType = json::array(), pointX = json::array(), pointY = json::array(), curveRate = json::array();
    for (const auto& p : points)
    {
        segType.push_back (p.segType);
        pointX.push_back ((double) p.pointX);
        pointY.push_back ((double) p.pointY);
        curveRate.push_back (p.curveRate);
    }

    auto& curve = document[slot->key];
    curve = json::object();
    curve["SEG_Nums"] = (int) points.size();
    curve["SEG_SegType"] = std::move (segType);
    curve["SEG_Point_X"] = std::move (pointX);
    curve["SEG_Point_Y"] = std::move (pointY);
    curve["SEG_CurveRate"] = std::move (curveRate);

    document["setting"][slot->rateId] = (double) getRawParameter (slot->rateId);
}

bool VelmoraAudioProcessor::readCurveJson (const json& document, int code)
{
    const auto slot = slotForCode (code);
    if (! slot)
        return false;

    const auto* curve = jv::member (document, slot->key);
    if (curve == nullptr)
        return false;

    const auto* storedCount = jv::member (*curve, "SEG_Nums");
    const auto count = storedCount != nullptr ? jv::intValue (*storedCount) : std::nullopt;
    if (! count || *count < 0)
        return false;

    const auto* segTypes = jv::arrayMember (*curve, "SEG_SegType");
    const auto* rates = jv::arrayMember (*curve, "SEG_CurveRate");
    const auto* xs = jv::arrayMember (*curve, "SEG_Point_X");
    const auto* ys = jv::arrayMember (*curve, "SEG_Point_Y");

    // The count is checked against the arrays before anything is sized: a count larger than the
    // stored points reads the points that exist and then fails, as a missing element would.
    const size_t available = std::min ({ arrayLength (segTypes), arrayLength (rates), arrayLength (xs), arrayLength (ys) });
    const size_t toRead = std::min ((size_t) *count, available);

    auto& points = *curvePointLists[slot->list];
    points.assign (toRead, MsegPoint { 0, 0.0f, 0.0f, 0 });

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

    if (! complete)
        return false;

    const auto* setting = jv::member (document, "setting");
    const auto* rate = setting != nullptr ? jv::member (*setting, slot->rateId) : nullptr;
    const auto rateValue = rate != nullptr ? jv::floatValue (*rate) : std::nullopt;
    if (! rateValue)
        return false;

    if (apvts.getParameter (slot->rateId) != nullptr)
        apvts.getParameterAsValue (slot->rateId).setValue (*rateValue);
    return true;
}
} // namespace velmora
