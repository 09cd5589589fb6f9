/*
 * Watches a set of sliders that the modulation matrix can move, shows the span of each and lets a
 * right click add a route. The parameters hold the truth: refresh reads them again on every timer
 * tick, and modulate writes them and then refreshes. No route is stored here, so changes made
 * elsewhere show up at the next tick. The sliders are not owned and must outlive this object,
 * whose destructor detaches from them.
 */
#include "editor/ModulationTargets.h"

#include "ui/ParameterValues.h"

namespace velmora
{
ModulationTargets::ModulationTargets (ParameterOf p, const std::vector<Target>& targets) : parameterOf (std::move (p))
{
    for (const auto& target : targets)
    {
        entries.push_back ({ target.destination, target.control, std::make_unique<RangeOverlay> (*target.control) });
        target.control->addMouseListener (this, true); // a value box's label covers it
    }
    refresh();
    startTimerHz (refreshHz);
}

ModulationTargets::~ModulationTargets()
{
    stopTimer();
    for (auto& entry : entries)
        entry.control->removeMouseListener (this);
}

float ModulationTargets::value (Param p) const
{
    return plainValue (parameterOf (p));
}

void ModulationTargets::refresh()
{
    std::array<ModRoute, numModulationSlots> routes {};
    for (size_t k = 0; k < routes.size(); ++k)
    {
        const auto& params = routeParams[k];
        routes[k] = ModRoute::fromValues (value (params.source), value (params.amount), value (params.destination), value (params.via));
    }

    for (auto& entry : entries)
    {
        const auto sweep = routeSweep (routes, entry.destination);
        const auto param = destinationParameter (entry.destination);
        // An old span must be cleared explicitly, or it would stay after the last route to this
        // control is removed.
        if (! sweep || ! param)
        {
            entry.overlay->setSpan (std::nullopt);
            continue;
        }
        const auto span = sweptValues (entry.destination, value (*param), *sweep);
        entry.overlay->setSpan (juce::Range<double> ((double) span.lo, (double) span.hi));
    }
}

RangeOverlay* ModulationTargets::overlayOf (ModDestination d) noexcept
{
    for (auto& entry : entries)
        if (entry.destination == d)
            return entry.overlay.get();
    return nullptr;
}

int ModulationTargets::firstEmptySlot() const
{
    for (int k = 0; k < numModulationSlots; ++k)
    {
        const auto& params = routeParams[(size_t) k];
        // A half-filled slot, with a source but no destination, counts as in use, so a route being
        // set up is not overwritten.
        if ((int) value (params.source) == (int) ModSource::none && (int) value (params.destination) == (int) ModDestination::none)
            return k;
    }
    return -1;
}

juce::PopupMenu ModulationTargets::buildMenu() const
{
    const bool free = firstEmptySlot() >= 0;
    juce::PopupMenu sources;
    sources.setLookAndFeel (menuLookAndFeel);
    for (int s = 1; s < numModSources; ++s)
        sources.addItem (sourceItemBase + s, modSourceNames[(size_t) s], free);

    juce::PopupMenu menu;
    menu.setLookAndFeel (menuLookAndFeel);
    menu.addSubMenu (free ? "Modulate with" : "Modulate with (all eight slots are in use)", sources, free);
    return menu;
}

int ModulationTargets::modulate (ModDestination d, ModSource source)
{
    // Looked up again although the menu did so: another edit may have taken the last slot while
    // the menu was open.
    const int slot = firstEmptySlot();
    if (slot < 0 || source == ModSource::none || d == ModDestination::none)
        return -1;
    const auto& params = routeParams[(size_t) slot];
    setPlainValue (parameterOf (params.source), (float) source);
    setPlainValue (parameterOf (params.destination), (float) d);
    setPlainValue (parameterOf (params.amount), newRouteAmount);
    refresh();
    return slot;
}

void ModulationTargets::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    for (auto& entry : entries)
    {
        // The click may arrive from a child of the slider, such as a value box's label, so the
        // parent is tested too.
        if (e.eventComponent != entry.control && ! entry.control->isParentOf (e.eventComponent))
            continue;
        auto menu = buildMenu();
        const auto destination = entry.destination;
        // The menu may answer later, so the control is held weakly. Result 103 stands for source
        // 3; a dismissed menu gives 0, which is below the base and changes nothing.
        juce::Component::SafePointer<juce::Slider> control (entry.control);
        showContextMenu (menu, menuPresenter, *entry.control, [this, destination, control] (int result)
        {
            // The targets live as long as the editor, which owns the controls.
            if (control != nullptr && result > sourceItemBase)
                modulate (destination, (ModSource) (result - sourceItemBase));
        });
        return;
    }
}
} // namespace velmora
