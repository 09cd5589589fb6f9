#include "engine/PluginProcessor.h"

#include "design/model/ArcPhaseDesigner.h"
#include "design/model/ChirpPhaseDesigner.h"
#include "design/model/CurveRasteriser.h"
#include "design/model/SineDesigner.h"

namespace velmora
{
// Publishes the four curves and computes the three designer frames, so the instrument sounds
// (the default sawtooth on the Arc Phase output) before any editor window has been opened.
void VelmoraAudioProcessor::initialiseDesigners()
{
    for (size_t slot = 0; slot < curvePointLists.size(); ++slot)
        CurveRasteriser::render (*curvePointLists[slot], factorialTable, curveValues[slot]);

    ArcPhaseDesigner().recalculate (*this);
    ChirpPhaseDesigner().recalculate (*this);
    SineDesigner().recalculate (*this);
}
} // namespace velmora
