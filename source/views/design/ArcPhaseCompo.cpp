/*
 * Builds the shared designer view with a 10-pixel drag range.
 */
#include "views/design/ArcPhaseCompo.h"

namespace velmora
{
ArcPhaseCompo::ArcPhaseCompo (DesignerPanelModel model)
    : DesignerCompo (std::move (model), 10)
{
    finishConstruction();
}
} // namespace velmora
