#pragma once
// One fuzz input applied to a fresh processor; shared by the libFuzzer target and the test that
// replays the kept crash inputs. The first byte picks the reader: 0 the plug-in state, 1..4 the
// designer block of curve code 1, 2, 4 or 5; the rest is the block itself.

#include "processor/PluginProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace velmora::fuzz
{
inline bool invariantsHold (const VelmoraAudioProcessor& p)
{
    const auto& bank = p.getBank();
    if (bank.getNumFrames() < 1 || bank.getNumFrames() > maxFrames)
        return false;
    if (bank.getIndex() < 0 || bank.getIndex() >= bank.getNumFrames())
        return false;

    bool knownFrame = p.getCurrentWave() == &bank.getCurrentFrame();
    for (int source = 0; source < DesignerSet::numDesigners; ++source)
        knownFrame = knownFrame || p.getCurrentWave() == &p.getDesigners().get (source).getOutput();
    if (! knownFrame)
        return false;

    for (size_t slot = 0; slot < numCurveSlots; ++slot)
    {
        const auto& list = p.getDesigners().getCurve ((CurveSlot) slot).points;
        if (list.size() < 2 || list.front().segType != MsegPoint::startPoint || list.back().segType != MsegPoint::endPoint)
            return false;
        for (const auto& pt : list)
            if (! (pt.pointX >= 0.0f && pt.pointX <= 1023.0f && pt.pointY >= 0.0f && pt.pointY <= 399.0f
                   && pt.curveRate >= 1 && pt.curveRate <= 6))
                return false;
    }

    for (const auto& frame : bank.getFrames())
        for (float s : frame)
            if (! std::isfinite (s))
                return false;
    return true;
}

/** Applies the input; returns false when the processor is left in a state it promises never
    to be in (the fuzzer turns that into a crash report). */
inline bool applyInput (const uint8_t* data, size_t size)
{
    VelmoraAudioProcessor p;
    if (size == 0)
        return true;

    const int selector = data[0] % 5;
    const auto* block = data + 1;
    const int blockSize = (int) std::min<size_t> (size - 1, (size_t) std::numeric_limits<int>::max());

    if (selector == 0)
    {
        p.setStateInformation (block, blockSize);
    }
    else
    {
        constexpr int codes[] { 1, 2, 4, 5 };
        p.setDesignerState (block, blockSize, codes[selector - 1]);
    }

    if (! invariantsHold (p))
        return false;

    // What was loaded must save again and play through a block without trouble.
    juce::MemoryBlock saved;
    p.getStateInformation (saved);

    p.prepareToPlay (44100.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 1.0f), 0);
    p.processBlock (buffer, midi);
    return true;
}
} // namespace velmora::fuzz
