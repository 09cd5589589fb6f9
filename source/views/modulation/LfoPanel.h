#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/LAF_ComboBox.h"
#include "ui/LAF_Popupmenu.h"
#include "ui/ParameterControl.h"
#include "views/design/MSEG.h"
#include "views/modulation/LfoShapeDisplay.h"
#include "views/modulation/ModulationPanelModel.h"
#include "views/shared/ParameterBoxRow.h"

namespace velmora
{
/** One LFO's panel (333 x 322): its title and "Shape" box; the display of one cycle with the newest
    note's phase, under which the curve editor of its drawn shape lies while the shape is "Curve";
    the "Sync" switch with "Rate" (free) or the note value box (synced, in the same place) and the
    "Mode" box; then "Phase", "Delay" and "Fade In".

    The editor binds parameterControls(); refresh() (the owning view's timer) makes the panel follow
    them: which of rate and note value shows, the shape drawn, the curve editor shown, the dot.
    Message thread. */
class LfoPanel : public juce::Component
{
public:
    static constexpr int width = 333, height = 322;

    LfoPanel (int lfo, ModulationPanelModel& model);
    ~LfoPanel() override;

    /** Shape, rate, sync, note value, mode, phase, delay and fade in, in the order they bind. */
    ParameterControls parameterControls();

    /** Follows the parameters and the newest note's phase. */
    void refresh();
    /** Republishes and redraws the curve (after its points were replaced from outside). */
    void refreshCurve();

    void resized() override;
    void paint (juce::Graphics&) override;

    int getLfo() const noexcept { return lfo; }
    MSEG& getCurveEditor() noexcept { return curveEditor; }
    LfoShapeDisplay& getDisplay() noexcept { return display; }

    juce::Label title;
    juce::ComboBox shapeBox { "Shape" };
    juce::TextButton syncButton;
    juce::ComboBox divisionBox { "Note" };
    juce::ComboBox modeBox { "Mode" };
    ParameterBoxRow rateRow;
    ParameterBoxRow timeRow;

    /** Where the display lies, in the panel. */
    static const juce::Rectangle<int> displayArea;

private:
    const int lfo;
    ModulationPanelModel& model;
    LfoShapeDisplay display;
    MSEG curveEditor;
    LAF_ComboBox boxLookAndFeel;
    LAF_Popupmenu menuLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPanel)
};
} // namespace velmora
