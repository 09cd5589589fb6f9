#pragma once

// What the designer views' tests compare with: curves point by point, and the frame a designer of
// the tests' own computes for the same curves.
#include "design/DesignerSet.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velmora::testing
{
using Points = std::vector<MsegPoint>;

inline bool samePoints (const Points& a, const Points& b)
{
    return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (const MsegPoint& p, const MsegPoint& q)
    {
        return p.segType == q.segType && p.pointX == q.pointX && p.pointY == q.pointY && p.curveRate == q.curveRate;
    });
}

inline std::string describe (const Points& points)
{
    std::string s;
    for (const auto& p : points)
        s += "{" + std::to_string (p.segType) + ", " + std::to_string (p.pointX) + ", " + std::to_string (p.pointY)
           + ", " + std::to_string (p.curveRate) + "} ";
    return s;
}

/** The designer's frame for these curves and rate, computed by a designer of its own. */
inline WaveFrame expectedFrame (int source, const std::vector<Points>& curves, float rate)
{
    juce::CriticalSection lock;
    DesignerSet designers (lock);
    auto& designer = designers.get (source);
    for (int i = 0; i < (int) curves.size(); ++i)
        designer.getCurve (i).points = curves[(size_t) i];
    designer.publishCurves();
    designer.recalculate (rate);
    return designer.getOutput();
}
} // namespace velmora::testing
