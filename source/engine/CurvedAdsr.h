#pragma once
// PLACEHOLDER: to be replaced by the real envelope.
namespace velmora
{
class CurvedAdsr
{
public:
    void setParameters (int, float, float, int, float, float, float, int, float, float) {}
    void checkStages() {}
    void noteOn() { stage = 1; }
    void noteOff() { stage = 0; }
    float nextValue() { return stage != 0 ? 1.0f : 0.0f; }
    void reset() { stage = 0; }
    void setSampleRate (double) { reset(); }
    int stage = 0;
};
} // namespace velmora
