#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace velmora
{
/** What a main preset says about itself (the state's optional "info" member): its category, a
    one-line description and what the mod wheel, aftertouch and each macro do. Every field may be
    empty; an empty info is not written. A state carries a category only while it comes from a
    built-in (factory) preset of that category: a preset saved into the user's folder drops it. */
struct PresetInfo
{
    static constexpr int numMacroTexts = 4;

    juce::String category;
    juce::String description;
    juce::String modWheel;
    juce::String aftertouch;
    std::array<juce::String, numMacroTexts> macros;

    bool isEmpty() const noexcept
    {
        for (const auto& macro : macros)
            if (macro.isNotEmpty())
                return false;
        return category.isEmpty() && description.isEmpty() && modWheel.isEmpty() && aftertouch.isEmpty();
    }

    bool operator== (const PresetInfo& other) const noexcept
    {
        return category == other.category && description == other.description && modWheel == other.modWheel
               && aftertouch == other.aftertouch && macros == other.macros;
    }
    bool operator!= (const PresetInfo& other) const noexcept { return ! (*this == other); }
};
} // namespace velmora
