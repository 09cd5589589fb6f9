#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "parameters/ParameterTable.h"

namespace velmora
{
/** A control that shows a parameter, as a panel lists the ones it shows for the editor to bind. */
struct ParameterControl
{
    Param param;
    juce::Component* control;
};

using ParameterControls = std::vector<ParameterControl>;
} // namespace velmora
