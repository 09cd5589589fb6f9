#pragma once
// Helpers shared by the state, preset and fuzz-regression suites.

#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

namespace velmora::testing
{
inline std::string stateText (VelmoraAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

inline nlohmann::json stateJson (VelmoraAudioProcessor& p)
{
    auto text = stateText (p);
    text.pop_back(); // the 0 byte
    return nlohmann::json::parse (text);
}

inline void restore (VelmoraAudioProcessor& p, const std::string& bytes)
{
    p.setStateInformation (bytes.data(), (int) bytes.size());
}

inline void restore (VelmoraAudioProcessor& p, const nlohmann::json& document)
{
    restore (p, document.dump (4) + std::string (1, '\0'));
}

inline void setParameter (VelmoraAudioProcessor& p, const char* id, float rawValue)
{
    p.apvts.getParameterAsValue (id).setValue (rawValue);
}

/** Everything the bank, the curves and currentWave promise, whatever was loaded. */
inline void expectInvariants (const VelmoraAudioProcessor& p)
{
    EXPECT_EQ (p.wavetableNums, (int) p.wavetable.size());
    EXPECT_GE (p.wavetableNums, 1);
    EXPECT_LE (p.wavetableNums, maxFrames);
    EXPECT_GE (p.wavetableIndex, 0);
    EXPECT_LT (p.wavetableIndex, p.wavetableNums);

    const auto* cw = p.currentWave;
    const bool known = cw == &p.arcWave || cw == &p.chirpWave || cw == &p.sineWave
                    || (! p.wavetable.empty() && cw == &p.wavetable[(size_t) p.wavetableIndex]);
    EXPECT_TRUE (known) << "currentWave points outside the frames";

    for (const auto* list : p.curvePointLists)
    {
        ASSERT_GE (list->size(), 2u);
        EXPECT_EQ (list->front().segType, 0);
        EXPECT_EQ (list->front().pointX, 0.0f);
        EXPECT_EQ (list->back().segType, 2);
        EXPECT_EQ (list->back().pointX, 1023.0f);
        for (const auto& pt : *list)
        {
            EXPECT_TRUE (pt.pointX >= 0.0f && pt.pointX <= 1023.0f);
            EXPECT_TRUE (pt.pointY >= 0.0f && pt.pointY <= 399.0f);
            EXPECT_TRUE (pt.curveRate >= 1 && pt.curveRate <= 6);
            EXPECT_TRUE (pt.segType >= 0 && pt.segType <= 3);
        }
    }

    for (const auto* frame : { &p.arcWave, &p.chirpWave, &p.sineWave })
        for (float s : *frame)
            if (! std::isfinite (s)) { ADD_FAILURE() << "non-finite designer sample"; return; }
    for (const auto& frame : p.wavetable)
        for (float s : frame)
            if (! std::isfinite (s)) { ADD_FAILURE() << "non-finite bank sample"; return; }
}

/** Points HOME at an empty folder of its own for the lifetime of the object, so the documents
    folder (and every preset folder under it) starts empty. */
class ScopedTempHome
{
public:
    ScopedTempHome()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("velmora-home", "", false))
    {
        folder.createDirectory();
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTempHome()
    {
        setenv ("HOME", previous.c_str(), 1);
        folder.deleteRecursively();
    }

    juce::File documents() const { return folder.getChildFile ("Documents"); }
    const juce::File folder;

private:
    std::string previous;
};
} // namespace velmora::testing
