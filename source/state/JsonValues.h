#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace velmora::jsonvalues
{
/** Lenient number reading for stored state and presets: any JSON number (integer, unsigned or
    float) and also true/false (as 1/0) count as a number. Anything else gives nullopt.
    Never throws. */
std::optional<double> number (const nlohmann::json& value) noexcept;

/** Truncates towards zero; values beyond the int range (and infinities) saturate, so a
    stored 1e300 cannot become undefined behaviour. */
int toInt (double value) noexcept;

/** Narrows to float, saturating at the largest finite float instead of overflowing. */
float toFloat (double value) noexcept;

std::optional<int> intValue (const nlohmann::json& value) noexcept;
std::optional<float> floatValue (const nlohmann::json& value) noexcept;

/** The member `key` of `object`, or nullptr when `object` is not an object or lacks it. */
const nlohmann::json* member (const nlohmann::json& object, const char* key) noexcept;

/** Like member(), but only when that member is an array / a string. */
const nlohmann::json* arrayMember (const nlohmann::json& object, const char* key) noexcept;
const nlohmann::json* stringMember (const nlohmann::json& object, const char* key) noexcept;
} // namespace velmora::jsonvalues
