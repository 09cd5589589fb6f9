#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{
/** Which main preset the instrument holds: none (a fresh instance, or a restored state that names
    no preset it can find), one of the user's preset files or one of the built-in (factory)
    presets. */
struct LoadedPreset
{
    enum class Origin
    {
        none,
        user,
        factory
    };

    Origin origin = Origin::none;
    /** user: the name the user's list shows (the file name); factory: the preset's name. */
    juce::String name;
    /** factory: the preset's index in the factory library; else -1. */
    int factoryIndex = -1;

    bool operator== (const LoadedPreset& other) const noexcept
    {
        return origin == other.origin && name == other.name && factoryIndex == other.factoryIndex;
    }
    bool operator!= (const LoadedPreset& other) const noexcept { return ! (*this == other); }
};
} // namespace velmora
