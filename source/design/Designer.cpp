/*
 * Turns a designer's curve points into published values and swaps in its output frame under the
 * shared lock.
 */
#include "design/Designer.h"

#include "design/CurveRasteriser.h"

namespace velmora
{
// Held to 1..2 because the curves array has two elements.
Designer::Designer (const juce::CriticalSection& outputLock, int numberOfCurves)
    : lock (outputLock), numCurves (juce::jlimit (1, 2, numberOfCurves))
{
}

void Designer::publishCurves()
{
    for (int i = 0; i < numCurves; ++i)
        CurveRasteriser::render (curves[(size_t) i].points, factorialTable(), curves[(size_t) i].values);
}

void Designer::setOutput (const WaveFrame& frame)
{
    const juce::ScopedLock sl (lock);
    output = frame;
}
} // namespace velmora
