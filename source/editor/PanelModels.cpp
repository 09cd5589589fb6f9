/*
 * Builds the sets of callbacks and references through which the editor's panels reach the
 * processor. Every lambda holds the processor by reference, so the processor must outlive each
 * model and whatever panel keeps it. The source number is captured by value instead, since a
 * function's own argument is gone once it returns.
 */
#include "editor/PanelModels.h"

#include "processor/PluginProcessor.h"

namespace velmora
{
PresetBar::Actions presetActions (VelmoraAudioProcessor& p)
{
    return { [&p] (int kind, int itemIndex) { return p.loadPreset (kind, itemIndex); },
             [&p] (int kind, const juce::File& file) { return p.savePreset (kind, file); } };
}

PresetBar::Browser presetBrowser (VelmoraAudioProcessor& p)
{
    // The callbacks are matched by position, so their order must follow the order Browser expects.
    return { [&p] (int index) { return p.loadFactoryPreset (index); },
             [&p] { return p.revertMainPreset(); },
             [&p] { return p.getLoadedMainPreset(); },
             [&p] { return p.isMainPresetModified(); },
             [&p] { return p.getPresetFilter(); },
             [&p] (int filter) { p.setPresetFilter (filter); } };
}

DesignerPanelModel designerPanelModel (VelmoraAudioProcessor& p, int source)
{
    return { p.getDesigners().get (source), source, p.getBankEdits(), p.getPresetStore(), presetActions (p),
             [&p, source] { p.recalculateDesigner (source); },
             [&p, source] (int curveIndex, std::vector<MsegPoint> before) { p.recordCurveEdit (source, curveIndex, std::move (before)); },
             [&p, source] (float endValue, int numFrames, bool append) { return p.sweepToBank (source, endValue, numFrames, append); } };
}

ModulationPanelModel modulationPanelModel (VelmoraAudioProcessor& p)
{
    return { p.getLfoCurves(),
             [&p] (int lfo) { p.lfoCurveChanged (lfo); },
             [&p] (int lfo, std::vector<MsegPoint> before) { p.recordLfoCurveEdit (lfo, std::move (before)); },
             [&p] (int lfo) { return p.getLfoDisplayPhase (lfo); },
             [&p] (ModSource s) { return p.getLiveSourceValue (s); },
             [&p] (Param param) { return p.parameterValue (param); } };
}
} // namespace velmora
