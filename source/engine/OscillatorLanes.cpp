#include "engine/OscillatorLanes.h"

namespace velmora
{
void OscillatorLanes::clearLane (int lane) noexcept
{
    const auto l = (size_t) lane;
    output[l] = nullptr;
    phase[l] = increment[l] = 0.0;
    polarity[l] = 1.0;
    for (int s = 0; s < numSections; ++s)
        s1[(size_t) s][l] = s2[(size_t) s][l] = 0.0f;
}
} // namespace velmora
