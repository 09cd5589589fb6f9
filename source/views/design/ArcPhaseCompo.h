#pragma once

#include "views/design/DesignerCompo.h"

namespace velmora
{
/** The Arc Phase designer view: the sawtooth spectrum whose harmonic phases follow one curve
    ("MSEG_ARC") times the "Phase Cycle" knob (ARC_PHASE_HZ, 10 pixels of drag for its range). */
class ArcPhaseCompo : public DesignerCompo
{
public:
    explicit ArcPhaseCompo (DesignerPanelModel model);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArcPhaseCompo)
};
} // namespace velmora
