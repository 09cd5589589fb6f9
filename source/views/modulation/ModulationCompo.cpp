/*
 * Assembles the modulation view from the LFO panels, the macro knobs and the matrix, and joins
 * their controls into one list for binding. The view owns the model; the LFO panels refer to it,
 * and the matrix is handed the source function on each refresh. A timer polls only while the view
 * is showing, so a hidden view costs nothing.
 */
#include "views/modulation/ModulationCompo.h"

#include "ui/ControlStyle.h"
#include "ui/EditorCanvas.h"
#include "ui/Palette.h"

namespace velmora
{
namespace
{
// With three panels, (1074 - 50 - 999) / 2 = 12 in whole pixels; the lost half pixels leave the
// right margin one pixel wider than the left.
constexpr int margin = 25, top = 14, lfoGap = (panelWidth - 2 * margin - numLfos * LfoPanel::width) / (numLfos - 1);
constexpr int sectionTop = top + LfoPanel::height + 22, titleHeight = 24;
constexpr int macroColumnWidth = 230;
} // namespace

ModulationCompo::ModulationCompo (ModulationPanelModel m) : model (std::move (m))
{
    for (int n = 0; n < numLfos; ++n)
    {
        // Passes the member, not the argument m, which has been moved from and ends with the
        // constructor. The panels keep a reference, and model is declared before them, so it also
        // outlives them.
        lfoPanels[(size_t) n] = std::make_unique<LfoPanel> (n, model);
        addAndMakeVisible (*lfoPanels[(size_t) n]);
    }

    for (auto* title : { &macroTitle, &matrixTitle })
    {
        title->setFont (juce::Font (15.0f, juce::Font::bold));
        addAndMakeVisible (*title);
    }
    styleLabel (macroTitle, "M A C R O S");
    styleLabel (matrixTitle, "M A T R I X");

    for (int i = 0; i < numMacros; ++i)
    {
        macroKnobs[(size_t) i] = std::make_unique<SliderWithLabel> (macroParams[(size_t) i]);
        addAndMakeVisible (*macroKnobs[(size_t) i]);
    }
    addAndMakeVisible (matrix);
    // Has to follow the loops above: resized() dereferences each panel and knob.
    setSize (panelWidth, panelHeight);
}

ModulationCompo::~ModulationCompo()
{
    stopTimer();
}

ParameterControls ModulationCompo::parameterControls()
{
    ParameterControls controls;
    const auto add = [&controls] (const ParameterControls& more) { controls.insert (controls.end(), more.begin(), more.end()); };
    for (auto& panel : lfoPanels)
        add (panel->parameterControls());
    for (int i = 0; i < numMacros; ++i)
        controls.push_back ({ macroParams[(size_t) i], &macroKnobs[(size_t) i]->knob });
    add (matrix.parameterControls());
    return controls;
}

void ModulationCompo::refresh()
{
    for (auto& panel : lfoPanels)
        panel->refresh();
    // The function may be unset; the matrix then empties its meters.
    matrix.setSourceValues (model.sourceValue);
}

void ModulationCompo::refreshCurves()
{
    for (auto& panel : lfoPanels)
        panel->refreshCurve();
}

void ModulationCompo::setUndoCommands (const UndoCommands& commands)
{
    for (auto& panel : lfoPanels)
        panel->getCurveEditor().undoCommands = commands;
}

void ModulationCompo::visibilityChanged()
{
    if (isShowing())
    {
        // Shows current values at once instead of after the first tick.
        refresh();
        startTimerHz (refreshHz);
    }
    else
    {
        stopTimer();
    }
}

void ModulationCompo::resized()
{
    for (int n = 0; n < numLfos; ++n)
        lfoPanels[(size_t) n]->setTopLeftPosition (margin + n * (LfoPanel::width + lfoGap), top);

    macroTitle.setBounds (margin, sectionTop, macroColumnWidth, titleHeight);
    matrixTitle.setBounds (panelWidth - margin - ModulationMatrix::width, sectionTop, 200, titleHeight);

    // The macros two by two under their title.
    for (int i = 0; i < numMacros; ++i)
    {
        auto& knob = *macroKnobs[(size_t) i];
        // Column i % 2, row i / 2, spaced by the knob's own size: macro 3 is at the right of the
        // second row.
        knob.setTopLeftPosition (margin + (i % 2) * (knob.getWidth() + 10), sectionTop + titleHeight + 12 + (i / 2) * (knob.getHeight() + 24));
    }
    matrix.setTopLeftPosition (panelWidth - margin - ModulationMatrix::width, sectionTop + titleHeight + 4);
}

void ModulationCompo::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::darkBackground));
}
} // namespace velmora
