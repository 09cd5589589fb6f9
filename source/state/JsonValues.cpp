/*
 * Reads numbers and members out of parsed JSON without throwing. number() widens a numeric or
 * boolean value to double; intValue and floatValue narrow that result through toInt and toFloat,
 * so a wrong type gives nullopt while an oversized number saturates. The member lookups return
 * pointers into the caller's document, which must outlive them.
 */
#include "state/JsonValues.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>

namespace velmora::jsonvalues
{
std::optional<double> number (const nlohmann::json& value) noexcept
{
    // Each case asks get_ref for exactly the stored type; a mismatch would throw, and out of a
    // noexcept function that ends the program.
    switch (value.type())
    {
        case nlohmann::json::value_t::number_integer:  return (double) value.get_ref<const nlohmann::json::number_integer_t&>();
        case nlohmann::json::value_t::number_unsigned: return (double) value.get_ref<const nlohmann::json::number_unsigned_t&>();
        case nlohmann::json::value_t::number_float:    return value.get_ref<const nlohmann::json::number_float_t&>();
        case nlohmann::json::value_t::boolean:         return value.get_ref<const nlohmann::json::boolean_t&>() ? 1.0 : 0.0;
        default:                                        return std::nullopt;
    }
}

int toInt (double value) noexcept
{
    if (std::isnan (value))
        return 0;
    // The limits are tested before the cast, which is undefined outside the int range: 1e300 gives
    // INT_MAX, -3.7 gives -3.
    if (value >= (double) INT_MAX)
        return INT_MAX;
    if (value <= (double) INT_MIN)
        return INT_MIN;
    return (int) value;
}

float toFloat (double value) noexcept
{
    if (std::isnan (value))
        return 0.0f;
    // Infinities end here too, so the result is always finite.
    if (value > (double) FLT_MAX)
        return FLT_MAX;
    if (value < -(double) FLT_MAX)
        return -FLT_MAX;
    return (float) value;
}

std::optional<int> intValue (const nlohmann::json& value) noexcept
{
    if (auto n = number (value))
        return toInt (*n);
    return std::nullopt;
}

std::optional<float> floatValue (const nlohmann::json& value) noexcept
{
    if (auto n = number (value))
        return toFloat (*n);
    return std::nullopt;
}

const nlohmann::json* member (const nlohmann::json& object, const char* key) noexcept
{
    if (! object.is_object())
        return nullptr;
    const auto& members = object.get_ref<const nlohmann::json::object_t&>();
    const auto it = members.find (key);
    return it == members.end() ? nullptr : &it->second;
}

const nlohmann::json* arrayMember (const nlohmann::json& object, const char* key) noexcept
{
    const auto* m = member (object, key);
    return m != nullptr && m->is_array() ? m : nullptr;
}

const nlohmann::json* stringMember (const nlohmann::json& object, const char* key) noexcept
{
    const auto* m = member (object, key);
    return m != nullptr && m->is_string() ? m : nullptr;
}
} // namespace velmora::jsonvalues
