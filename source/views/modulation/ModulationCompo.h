#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

#include "ui/SliderWithLabel.h"
#include "ui/UndoCommands.h"
#include "views/modulation/LfoPanel.h"
#include "views/modulation/ModulationMatrix.h"
#include "views/modulation/ModulationPanelModel.h"

namespace velmora
{
/** The Modulation view (1074 x 720, in the place of the oscillator views): the three LFO panels
    across the top; below them the four macro knobs at the left and the modulation matrix.

    The editor binds parameterControls(). While the view shows, a timer calls refresh() (tests call
    it themselves): the LFO panels follow their parameters and the newest note's phases, the matrix
    its sources' live values. Message thread. */
class ModulationCompo : public juce::Component,
                        private juce::Timer
{
public:
    explicit ModulationCompo (ModulationPanelModel model);
    ~ModulationCompo() override;

    /** Every LFO panel's controls, the macros', then the matrix's, in the order they bind. */
    ParameterControls parameterControls();

    void refresh();
    /** Republishes and redraws the LFO curves (after a restore, a preset or an undo step). */
    void refreshCurves();
    /** Gives the curve editors' menus their "Undo" and "Redo". */
    void setUndoCommands (const UndoCommands& commands);

    LfoPanel& getLfoPanel (int lfo) noexcept { return *lfoPanels[(size_t) juce::jlimit (0, numLfos - 1, lfo)]; }
    SliderWithLabel& getMacroKnob (int macro) noexcept { return *macroKnobs[(size_t) juce::jlimit (0, numMacros - 1, macro)]; }
    ModulationMatrix& getMatrix() noexcept { return matrix; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void visibilityChanged() override;

    /** How often the view follows what it shows. */
    static constexpr int refreshHz = 30;

private:
    void timerCallback() override { refresh(); }

    ModulationPanelModel model;
    std::array<std::unique_ptr<LfoPanel>, numLfos> lfoPanels;
    juce::Label macroTitle, matrixTitle;
    std::array<std::unique_ptr<SliderWithLabel>, numMacros> macroKnobs;
    ModulationMatrix matrix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationCompo)
};
} // namespace velmora
