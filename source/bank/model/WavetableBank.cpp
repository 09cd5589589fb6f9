// The wavetable bank operations of the processor. Each runs on the message thread and holds the
// callback lock from its first change until currentWave has been re-chosen, so a voice never reads
// through a pointer into storage that moved.
#include "engine/PluginProcessor.h"

#include <algorithm>

namespace velmora
{
namespace
{
    bool inRange (int index, const std::vector<WaveFrame>& frames) { return juce::isPositiveAndBelow (index, (int) frames.size()); }
}

// The lock keeps the audio callback from reading target while it is half copied.
void VelmoraAudioProcessor::writeFrameLocked (WaveFrame& target, const WaveFrame& source)
{
    const juce::ScopedLock lock (getCallbackLock());
    target = source;
}

// An index outside the bank keeps the old selection, but currentWave is still chosen again.
void VelmoraAudioProcessor::selectFrame (int index)
{
    const juce::ScopedLock lock (getCallbackLock());
    if (inRange (index, wavetable))
        wavetableIndex = index;
    updateCurrentWaveUnlocked();
}

void VelmoraAudioProcessor::appendFrame()
{
    const juce::ScopedLock lock (getCallbackLock());
    if (wavetableNums < wavetableMaxNums)
    {
        wavetable.push_back (WaveFrame {});
        wavetableNums = (int) wavetable.size();
    }
    // push_back may have reallocated the frames, which would leave the old currentWave pointing
    // into freed memory.
    updateCurrentWaveUnlocked();
}

// Refuses to empty the bank: the last remaining frame cannot be removed. With frames A B C D,
// removing A at index 1 leaves index 1, now on C; at index 3 the index drops to 2, still on D.
void VelmoraAudioProcessor::removeFrame (int index)
{
    const juce::ScopedLock lock (getCallbackLock());
    if (wavetableNums < 2 || ! inRange (index, wavetable))
        return;

    // Only the current index is looked at: it stays in range and keeps its slot position.
    if (wavetableIndex == wavetableNums - 1)
        --wavetableIndex;

    wavetable.erase (wavetable.begin() + index);
    wavetableNums = (int) wavetable.size();
    updateCurrentWaveUnlocked();
}

// With A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D. wavetableIndex is
// not adjusted, so the selection stays with the slot and not with the moved frame.
void VelmoraAudioProcessor::moveFrame (int from, int to)
{
    const juce::ScopedLock lock (getCallbackLock());
    if (! inRange (from, wavetable) || ! inRange (to, wavetable) || from == to)
    {
        updateCurrentWaveUnlocked();
        return;
    }

    // Rotate in place: the same result as erase-then-insert, without touching the allocation.
    if (from < to)
        std::rotate (wavetable.begin() + from, wavetable.begin() + from + 1, wavetable.begin() + to + 1);
    else
        std::rotate (wavetable.begin() + to, wavetable.begin() + from, wavetable.begin() + from + 1);
    updateCurrentWaveUnlocked();
}

// Only contents change and the vector keeps its size, so frame addresses hold and currentWave need
// not be chosen again. The same goes for the copying, pasting and clearing methods below.
void VelmoraAudioProcessor::swapFrames (int a, int b)
{
    const juce::ScopedLock lock (getCallbackLock());
    if (inRange (a, wavetable) && inRange (b, wavetable))
        std::swap (wavetable[(size_t) a], wavetable[(size_t) b]);
}

void VelmoraAudioProcessor::copyFrame (int from, int to)
{
    const juce::ScopedLock lock (getCallbackLock());
    if (inRange (from, wavetable) && inRange (to, wavetable))
        wavetable[(size_t) to] = wavetable[(size_t) from];
}

void VelmoraAudioProcessor::setFrame (int index, const WaveFrame& source)
{
    const juce::ScopedLock lock (getCallbackLock());
    if (inRange (index, wavetable))
        wavetable[(size_t) index] = source;
}

// Overwrites the selected slot; the lock and the range check come from setFrame.
void VelmoraAudioProcessor::sendToWavetable (const WaveFrame& source)
{
    setFrame (wavetableIndex, source);
}

// An index outside the bank leaves the earlier clipboard content in place.
void VelmoraAudioProcessor::copyFrameToClipboard (int index)
{
    const juce::ScopedLock lock (getCallbackLock());
    if (inRange (index, wavetable))
        clipboardWave = wavetable[(size_t) index];
}

void VelmoraAudioProcessor::pasteClipboardToFrame (int index)
{
    const juce::ScopedLock lock (getCallbackLock());
    if (inRange (index, wavetable))
        wavetable[(size_t) index] = clipboardWave;
}

// Silences the frames but keeps their count and the selected index.
void VelmoraAudioProcessor::initAllFrames()
{
    const juce::ScopedLock lock (getCallbackLock());
    for (auto& frame : wavetable)
        frame.fill (0.0f);
}

void VelmoraAudioProcessor::removeAllFrames()
{
    const juce::ScopedLock lock (getCallbackLock());
    wavetable.resize (1);
    wavetable[0].fill (0.0f);
    wavetableIndex = 0;
    wavetableNums = 1;
    updateCurrentWaveUnlocked();
}

// Clamps first, so a count of 0 still leaves one frame. Surviving frames keep their content and
// added ones are silent. Shrinking 8 frames to 3 with index 7 selected moves the index to 2.
void VelmoraAudioProcessor::resizeWavetable (int count)
{
    const juce::ScopedLock lock (getCallbackLock());
    count = juce::jlimit (1, wavetableMaxNums, count);
    wavetable.resize ((size_t) count, WaveFrame {});
    wavetableNums = count;
    wavetableIndex = juce::jlimit (0, count - 1, wavetableIndex);
    updateCurrentWaveUnlocked();
}
} // namespace velmora
