/*
 * Shows the modulation routes as a table, one row each, with boxes for source, via and
 * destination, an amount and a live meter. The boxes and the amount are bound from outside through
 * parameterControls(). The meters are fed by setSourceValues(), which looks at the source selected
 * in each row's box and asks the given function for its value. NaN stands for "nothing to show" on
 * the way from there to the meter's paint().
 */
#include "views/modulation/ModulationMatrix.h"

#include <cmath>

#include "parameters/ModulationRanges.h"
#include "parameters/ParameterTable.h"
#include "ui/ControlStyle.h"
#include "ui/Palette.h"

namespace velmora
{
namespace
{
constexpr int numberWidth = 28, sourceWidth = 150, amountWidth = 64, destinationWidth = 170, meterWidth = 120, gap = 12;
constexpr int controlHeight = 22;

} // namespace

//==================================================================================================
void ModulationMatrix::SourceMeter::setValue (float newValue, bool isBipolar)
{
    // NaN never equals itself, so without the first test an empty meter would repaint on every
    // refresh. A change of bipolar alone is ignored while empty; the next number stores both.
    const bool same = (std::isnan (newValue) && std::isnan (value)) || (newValue == value && isBipolar == bipolar);
    if (same)
        return;
    value = newValue;
    bipolar = isBipolar;
    repaint();
}

void ModulationMatrix::SourceMeter::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (1.0f, 4.0f);
    g.setColour (juce::Colour (palette::tableBackground));
    g.fillRect (area);
    if (std::isnan (value))
        return;

    // A bar 120 wide has an area from 1 to 119 with its centre at 60. A bipolar -0.5 fills 30.5 to
    // 60, a unipolar 0.5 fills 1 to 60.
    const float v = juce::jlimit (bipolar ? -1.0f : 0.0f, 1.0f, value);
    const float zero = bipolar ? area.getCentreX() : area.getX();
    const float end = bipolar ? area.getCentreX() + v * area.getWidth() * 0.5f : area.getX() + v * area.getWidth();
    g.setColour (juce::Colour (palette::accent));
    // A negative value puts end to the left of zero; ordering the two keeps the width from turning
    // negative.
    g.fillRect (juce::Rectangle<float>::leftTopRightBottom (juce::jmin (zero, end), area.getY(), juce::jmax (zero, end), area.getBottom()));
    if (bipolar)
    {
        g.setColour (juce::Colour (palette::midGrey));
        g.drawVerticalLine ((int) zero, area.getY(), area.getBottom());
    }
}

//==================================================================================================
ModulationMatrix::ModulationMatrix()
{
    // The first route's labels stand for the whole column. The order has to match headingColumns
    // in resized(), which is matched by index.
    const std::array<const char*, 5> headingTexts { specOf (routeParams[0].source).labelText(), specOf (routeParams[0].via).labelText(),
                                                    specOf (routeParams[0].amount).labelText(),
                                                    specOf (routeParams[0].destination).labelText(), "Value" };
    for (size_t i = 0; i < headings.size(); ++i)
    {
        styleLabel (headings[i], headingTexts[i]);
        headings[i].setFont (juce::Font (13.0f, juce::Font::bold));
        addAndMakeVisible (headings[i]);
    }

    boxLookAndFeel.fontHeight = 14;
    for (size_t k = 0; k < rows.size(); ++k)
    {
        // The row lives on the heap, so its controls keep their addresses when the pointer moves
        // into rows after they were added as children.
        auto row = std::make_unique<Row>();
        styleLabel (row->number, juce::String ((int) k + 1));
        row->number.setJustificationType (juce::Justification::centred);
        addChoiceItems (row->source, modSourceNames);
        addChoiceItems (row->via, modSourceNames);
        addChoiceItems (row->destination, modDestinationNames);
        for (auto* box : { &row->source, &row->via, &row->destination })
        {
            box->setLookAndFeel (&boxLookAndFeel);
            addAndMakeVisible (*box);
        }
        row->amount.setTextValueSuffix ({});
        // A press leaves the amount where it is; the drag then changes it from there instead of
        // jumping to the mouse.
        row->amount.setSliderSnapsToMousePosition (false);
        row->amount.setDragStyle (ValueSlider::DragStyle::linear);
        row->meter.setTooltip ("The live value of the route's source (for the newest note)");
        addAndMakeVisible (row->number);
        addAndMakeVisible (row->amount);
        addAndMakeVisible (row->meter);
        rows[k] = std::move (row);
    }
    setSize (width, height);
}

// Takes the shared look and feel off the boxes before any member is destroyed, so the order of the
// members doesn't matter.
ModulationMatrix::~ModulationMatrix()
{
    for (auto& row : rows)
        for (auto* box : { &row->source, &row->via, &row->destination })
            box->setLookAndFeel (nullptr);
}

// The order within a route is source, amount, destination, via, which differs from the columns on
// screen, where via is second.
ParameterControls ModulationMatrix::parameterControls()
{
    ParameterControls controls;
    for (size_t k = 0; k < rows.size(); ++k)
    {
        const auto& params = routeParams[k];
        auto& row = *rows[k];
        controls.push_back ({ params.source, &row.source });
        controls.push_back ({ params.amount, &row.amount });
        controls.push_back ({ params.destination, &row.destination });
        controls.push_back ({ params.via, &row.via });
    }
    return controls;
}

// The meter shows the source alone: neither via nor the amount scales it.
void ModulationMatrix::setSourceValues (const std::function<float (ModSource)>& valueOf)
{
    for (auto& row : rows)
    {
        // Is -1 when nothing is selected. The box's items must stand in the order of ModSource,
        // since the index is cast to it.
        const int index = row->source.getSelectedItemIndex();
        // The limit gives sourceSpan() below a valid source even for index -1; the test for index
        // < 0 still leaves that meter empty.
        const auto source = (ModSource) juce::jlimit (0, numModSources - 1, index);
        const float value = source == ModSource::none || index < 0 || valueOf == nullptr ? std::numeric_limits<float>::quiet_NaN()
                                                                                        : valueOf (source);
        // A source whose span starts below zero gets a meter that grows from the centre.
        row->meter.setValue (value, sourceSpan (source).lo < 0.0f);
    }
}

void ModulationMatrix::resized()
{
    int x = 0;
    const auto column = [&x] (int w)
    {
        const int left = x;
        x += w + gap;
        return left;
    };
    // Each call takes the next free place, so the order of these declarations is the order of the
    // columns: x is 0, 40, 202, 364, 440 and 622, and the meter ends at 742.
    const int numberX = column (numberWidth), sourceX = column (sourceWidth), viaX = column (sourceWidth), amountX = column (amountWidth),
              destinationX = column (destinationWidth), meterX = column (meterWidth);

    const std::array<std::pair<int, int>, 5> headingColumns { { { sourceX, sourceWidth }, { viaX, sourceWidth }, { amountX, amountWidth },
                                                               { destinationX, destinationWidth }, { meterX, meterWidth } } };
    for (size_t i = 0; i < headings.size(); ++i)
        headings[i].setBounds (headingColumns[i].first, 0, headingColumns[i].second, headingHeight);

    for (size_t k = 0; k < rows.size(); ++k)
    {
        auto& row = *rows[k];
        // Centres the controls in the row's stripe; paint() computes the stripes from the same
        // headingHeight and rowHeight, so the two stay aligned.
        const int y = headingHeight + (int) k * rowHeight + (rowHeight - controlHeight) / 2;
        row.number.setBounds (numberX, y, numberWidth, controlHeight);
        row.source.setBounds (sourceX, y, sourceWidth, controlHeight);
        row.via.setBounds (viaX, y, sourceWidth, controlHeight);
        row.amount.setBounds (amountX, y, amountWidth, controlHeight);
        row.destination.setBounds (destinationX, y, destinationWidth, controlHeight);
        row.meter.setBounds (meterX, y, meterWidth, controlHeight);
    }
}

void ModulationMatrix::paint (juce::Graphics& g)
{
    // Every other row a shade lighter, so a row reads across.
    g.setColour (juce::Colour (palette::panelBackground));
    // Starts with the row numbered 1, then 3, 5 and so on. The controls are children and are
    // painted over the stripes.
    for (int k = 0; k < numModulationSlots; k += 2)
        g.fillRect (0, headingHeight + k * rowHeight, getWidth(), rowHeight);
}
} // namespace velmora
