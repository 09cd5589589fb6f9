#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/shared/ValueTable.h"

namespace velmora
{
/** The spectrum view of one panel: a horizontally scrolling viewport (1024 x 164 visible) over the
    magnitude table (height 100) and, 103 pixels down, the phase table (height 50, phase mode). Both
    tables report through the same change callback. A 60 ms timer tells both tables which part of
    them the viewport shows, so bin lookup and label placement follow the scroll position. */
class ValueTableView : public juce::Viewport,
                       private juce::Timer
{
public:
    /** magnitudes, phases: the processor's 512-value arrays; onChange: the owner's change callback
        (designers pass one that does nothing). */
    ValueTableView (ValueTable::Values& magnitudes, ValueTable::Values& phases, ValueTable::ChangeCallback onChange);
    ~ValueTableView() override;

    ValueTable& getMagnitudeTable() noexcept { return magnitudeTable; }
    ValueTable& getPhaseTable() noexcept { return phaseTable; }

    /** Sets the zoom of both tables and lays the content out again (the editor's VT_RESIZE). */
    void setZoom (int zoom);

    /** Refreshes both tables from their data and updates their labels. */
    void refreshTables();

    /** Makes both tables read-only (designer views). */
    void setReadOnly (bool shouldBeReadOnly);

    /** Both tables' popup menus use this look-and-feel (not owned). */
    void setMenuLookAndFeel (juce::LookAndFeel* laf);

    void resized() override;

private:
    void timerCallback() override;

    juce::Component content;
    ValueTable magnitudeTable;
    ValueTable phaseTable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTableView)
};
} // namespace velmora
