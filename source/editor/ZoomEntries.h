#pragma once

#include <array>

namespace velmora
{
/** The editor's zoom choices: the label on the about window's button and the scale it sets. */
struct ZoomEntry
{
    const char* label;
    float ratio;
};

inline constexpr std::array<ZoomEntry, 10> zoomEntries { {
    { "50%", 0.5f }, { "60%", 0.6f }, { "70%", 0.7f }, { "80%", 0.8f }, { "90%", 0.9f },
    { "100%", 1.0f }, { "125%", 1.25f }, { "150%", 1.5f }, { "175%", 1.75f }, { "200%", 2.0f },
} };
} // namespace velmora
