#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>

#include "parameters/ModulationChoices.h"
#include "ui/LAF_ComboBox.h"
#include "ui/ParameterControl.h"
#include "ui/ValueSlider.h"

namespace velmora
{
/** The modulation matrix: a heading and eight rows, each a route's number, "Source", "Via",
    "Amount" and "Destination", and a meter of its source's live value (a bar from 0, to the right
    for positive values; empty while there is nothing to show).

    The editor binds parameterControls(); setSourceValues() (the owning view's timer) moves the
    meters. Message thread. */
class ModulationMatrix : public juce::Component
{
public:
    static constexpr int width = 764, rowHeight = 26, headingHeight = 24;
    static constexpr int height = headingHeight + numModulationSlots * rowHeight;

    /** A row's live value: a bar from the middle (for sources that go below 0) or the left. */
    class SourceMeter : public juce::Component,
                        public juce::SettableTooltipClient
    {
    public:
        /** value: NaN for none; bipolar: the source spans -1 .. 1. */
        void setValue (float value, bool bipolar);
        float getValue() const noexcept { return value; }
        void paint (juce::Graphics&) override;

    private:
        float value = std::numeric_limits<float>::quiet_NaN();
        bool bipolar = false;
    };

    struct Row
    {
        juce::Label number;
        juce::ComboBox source, via, destination;
        ValueSlider amount { 64, 22 };
        SourceMeter meter;
    };

    ModulationMatrix();
    ~ModulationMatrix() override;

    /** Each row's source, amount, destination and via, in the order they bind. */
    ParameterControls parameterControls();

    /** Moves every row's meter: valueOf (s) is source s's live value (NaN for none). */
    void setSourceValues (const std::function<float (ModSource)>& valueOf);

    Row& getRow (int slot) noexcept { return *rows[(size_t) slot]; }

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    std::array<juce::Label, 5> headings;
    std::array<std::unique_ptr<Row>, numModulationSlots> rows;
    LAF_ComboBox boxLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationMatrix)
};
} // namespace velmora
