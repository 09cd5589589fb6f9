#pragma once

#include <functional>
#include <vector>

#include "engine/WaveFrame.h"

namespace velmora::factory
{
/** One factory wavetable as code: its name (what presets and menus call it), a line on how it is
    made, its frame count and the function that makes its raw frames. */
struct WavetableRecipe
{
    const char* name;
    const char* description;
    int frames;
    /** The raw frames (numFrames of them), before finishing (see makeWavetable). */
    std::function<std::vector<WaveFrame> (int numFrames)> make;
};

/** Every factory wavetable, in menu order. */
const std::vector<WavetableRecipe>& wavetableRecipes();

/** The recipe's frames as the library holds them: each frame without DC and scaled to a peak of
    finalPeak (a silent frame stays silent). Deterministic: the same code gives the same bits. */
std::vector<WaveFrame> makeWavetable (const WavetableRecipe& recipe);

/** The peak every factory frame is scaled to. */
inline constexpr float finalPeak = 1.0f;
} // namespace velmora::factory
