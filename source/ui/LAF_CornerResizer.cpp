#include "ui/LAF_CornerResizer.h"

namespace velmora
{
void LAF_CornerResizer::drawCornerResizer (juce::Graphics&, int, int, bool, bool)
{
    // Intentionally blank: the corner stays interactive but invisible.
}
} // namespace velmora
