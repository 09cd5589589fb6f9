/*
 * Looks up a parameter by its exact, case-sensitive ID, scanning the table in host order.
 */
#include "parameters/ParameterTable.h"

#include <cstring>

namespace velmora
{
Param findParameter (const char* id) noexcept
{
    if (id != nullptr)
        for (const auto& spec : parameterTable)
            if (std::strcmp (spec.id, id) == 0)
                return spec.param;
    // Also reached for null; count is past the last row, so never pass it to specOf.
    return Param::count;
}
} // namespace velmora
