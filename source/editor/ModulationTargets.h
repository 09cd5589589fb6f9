#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

#include "parameters/ModulationRanges.h"
#include "ui/ContextMenu.h"
#include "ui/RangeOverlay.h"

namespace velmora
{
/** The editor's controls that are destinations of the modulation matrix ("Position", "Cutoff",
    "Reso", "Amount", "Detune", "Width"). Each shows the span its live routes sweep from its current
    value (an arc on a knob, a bar on a value box) and, on the right button, offers
    "Modulate with" and the sources: choosing one fills the first empty slot of the matrix (source
    and destination "None") with that source, this destination and an amount of newRouteAmount.

    A timer follows the parameters while the editor is open (refresh() does it at once). Message
    thread. */
class ModulationTargets : private juce::MouseListener,
                          private juce::Timer
{
public:
    using ParameterOf = std::function<juce::RangedAudioParameter& (Param)>;

    struct Target
    {
        ModDestination destination;
        juce::Slider* control;
    };

    ModulationTargets (ParameterOf parameterOf, const std::vector<Target>& targets);
    ~ModulationTargets() override;

    /** Shows every target's span as the parameters now say. */
    void refresh();

    /** The overlay of a target's control (null for a destination that is not one). */
    RangeOverlay* overlayOf (ModDestination d) noexcept;

    /** The right-button menu of a target: "Modulate with" and a sub-menu of the sources (disabled,
        with the reason, when no slot is free). Item ids are sourceItemBase + the source. */
    juce::PopupMenu buildMenu() const;
    /** Fills the first empty slot with source, d and newRouteAmount; the slot's index, or -1 when
        every slot is in use (nothing changes then). */
    int modulate (ModDestination d, ModSource source);
    /** The first slot whose source and destination are "None", or -1. */
    int firstEmptySlot() const;

    /** Shows the menu (empty: at the pointer; tests answer through a stand-in). */
    MenuPresenter menuPresenter;
    /** The look-and-feel the menu is drawn with (not owned; null for the default). */
    juce::LookAndFeel* menuLookAndFeel = nullptr;

    static constexpr int sourceItemBase = 100;
    static constexpr float newRouteAmount = 0.5f;
    static constexpr int refreshHz = 15;

private:
    void mouseDown (const juce::MouseEvent&) override;
    void timerCallback() override { refresh(); }
    float value (Param p) const;

    struct Entry
    {
        ModDestination destination;
        juce::Slider* control;
        std::unique_ptr<RangeOverlay> overlay;
    };

    ParameterOf parameterOf;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE (ModulationTargets)
};
} // namespace velmora
