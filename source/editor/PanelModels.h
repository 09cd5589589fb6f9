#pragma once

#include "views/design/DesignerCompo.h"
#include "views/modulation/ModulationPanelModel.h"
#include "views/shared/PresetBar.h"

namespace velmora
{
class VelmoraAudioProcessor;

/** How the preset bars load and save through the instrument. */
PresetBar::Actions presetActions (VelmoraAudioProcessor& processor);

/** What the main bar's browser asks of the instrument: factory presets, the loaded preset, its
    modified state and revert, the filter it keeps. */
PresetBar::Browser presetBrowser (VelmoraAudioProcessor& processor);

/** What the designer view of source 0..2 works on: the processor's designer, bank and preset
    files, its preset loading and saving, and its serialised recalculation of that designer. */
DesignerPanelModel designerPanelModel (VelmoraAudioProcessor& processor, int source);

/** What the Modulation view works on: the processor's LFO curves (their edits reach the voices
    and the undo history), its published phases and source values, its parameters. */
ModulationPanelModel modulationPanelModel (VelmoraAudioProcessor& processor);
} // namespace velmora
