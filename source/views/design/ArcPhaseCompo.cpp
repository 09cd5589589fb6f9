#include "views/design/ArcPhaseCompo.h"

#include "design/WaveSource.h"

namespace velmora
{
ArcPhaseCompo::ArcPhaseCompo (VelmoraAudioProcessor& p)
    : DesignerCompo (p, arcPhaseSource, "Phase Cycle", 10)
{
    finishConstruction();
}
} // namespace velmora
