/*
 * Turns a processor's saved state into text or JSON and feeds edited versions back, so a test can
 * save, change one member, restore and compare. Both restore overloads end in setStateInformation;
 * the JSON one first rebuilds the block form that stateText returns. After a restore,
 * expectInvariants checks what must hold whatever was loaded, and relies on playsAKnownFrame for
 * the played frame. ScopedTempHome stands apart from these and redirects HOME while a test runs.
 */
#pragma once
// Helpers shared by the state, preset and fuzz-regression suites.

#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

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
    // The 0 byte that stateJson took off goes back on here, and the indent of four is the one a
    // save uses.
    restore (p, document.dump (4) + std::string (1, '\0'));
}

inline void setParameter (VelmoraAudioProcessor& p, Param id, float rawValue)
{
    p.setParameterValue (id, rawValue);
}

/** Whether the voices play one of the frames the processor holds. */
inline bool playsAKnownFrame (const VelmoraAudioProcessor& p)
{
    const auto* played = p.getCurrentWave();
    const auto& bank = p.getBank();
    // Compared by address, not by content: a copy with equal samples does not count as a frame the
    // processor holds.
    if (played == &bank.getFrame (bank.getIndex()))
        return true;
    for (int source = 0; source < DesignerSet::numDesigners; ++source)
        if (played == &p.getDesigners().get (source).getOutput())
            return true;
    return false;
}

/** Everything the bank, the curves and the played frame promise, whatever was loaded. */
inline void expectInvariants (const VelmoraAudioProcessor& p)
{
    const auto& bank = p.getBank();
    EXPECT_GE (bank.getNumFrames(), 1);
    EXPECT_LE (bank.getNumFrames(), maxFrames);
    EXPECT_GE (bank.getIndex(), 0);
    EXPECT_LT (bank.getIndex(), bank.getNumFrames());
    EXPECT_TRUE (playsAKnownFrame (p)) << "the played frame is none of the processor's frames";

    for (size_t slot = 0; slot < numCurveSlots; ++slot)
    {
        const auto& list = p.getDesigners().getCurve ((CurveSlot) slot).points;
        // ASSERT rather than EXPECT, because front() and back() below are undefined on an empty
        // list.
        ASSERT_GE (list.size(), 2u);
        EXPECT_EQ (list.front().segType, 0);
        EXPECT_EQ (list.front().pointX, 0.0f);
        EXPECT_EQ (list.back().segType, 2);
        EXPECT_EQ (list.back().pointX, 1023.0f);
        for (const auto& pt : list)
        {
            EXPECT_TRUE (pt.pointX >= 0.0f && pt.pointX <= 1023.0f);
            EXPECT_TRUE (pt.pointY >= 0.0f && pt.pointY <= 399.0f);
            EXPECT_TRUE (pt.curveRate >= 1 && pt.curveRate <= 6);
            EXPECT_TRUE (pt.segType >= 0 && pt.segType <= 3);
        }
    }

    // Returning at the first bad sample keeps a wholly non-finite frame from adding 2048 failures.
    for (int source = 0; source < DesignerSet::numDesigners; ++source)
        for (float s : p.getDesigners().get (source).getOutput())
            if (! std::isfinite (s)) { ADD_FAILURE() << "non-finite designer sample"; return; }
    for (const auto& frame : bank.getFrames())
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
        // The last argument lets setenv replace a HOME that is already set. The old value is
        // copied beforehand, since the pointer from getenv may not survive this call.
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTempHome()
    {
        // HOME goes back first, so that it does not name a deleted folder.
        setenv ("HOME", previous.c_str(), 1);
        folder.deleteRecursively();
    }

    juce::File documents() const { return folder.getChildFile ("Documents"); }
    const juce::File folder;

private:
    std::string previous;
};
} // namespace velmora::testing
