#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "design/ValueTableEdits.h"
#include "ui/ContextMenu.h"
#include "ui/Palette.h"

namespace velmora
{
/** A bar graph of 512 values in [0, 1], one per harmonic: bin 1 at the left, bin 512 at the right.
    It shows and edits an array owned by the processor (the table holds a reference, never a copy).
    Editable tables draw bars with the mouse (Ctrl for a fine edit) and offer a clear/generate menu;
    read-only tables only follow the pointer with their value label.

    Every edit calls the change callback: true while a gesture is under way, false when it ends. */
class ValueTable : public juce::Component,
                   public juce::SettableTooltipClient
{
public:
    using Values = valueTableEdits::Values;
    using ChangeCallback = std::function<void (bool gestureUnderWay)>;

    /** data: the 512 values shown (owned by the caller, must outlive the table);
        height: full-scale bar height and component height; onChange: called after every edit. */
    ValueTable (Values& data, int height, ChangeCallback onChange);
    ~ValueTable() override;

    /** Recomputes every bar top from the data (phase tables first wrap values of 1 or more into
        0..1, writing them back) and repaints. Owners call it after every recomputation. */
    void refreshFromData();

    /** Positions and fills the value label for the hovered bin, if any. */
    void updateLabel();

    /** Bar width is 2 * zoom pixels; zoom is limited to 1..64. Also resizes the table. */
    void setZoom (int newZoom);
    int getZoom() const noexcept { return zoom; }

    /** The horizontal part of the table that its viewport shows; kept up to date by ValueTableView. */
    void setVisibleRange (float minX, float maxX) noexcept;

    void setPhaseMode (bool isPhaseTable) noexcept { phaseMode = isPhaseTable; }
    bool isPhaseMode() const noexcept { return phaseMode; }
    void setReadOnly (bool shouldBeReadOnly);
    bool isReadOnly() const noexcept { return readOnly; }
    void setBarColour (juce::Colour c) { barColour = c; repaint(); }

    /** Hovers a bin (0-based, -1 for none) and shows its label; designers hover bin 0 at start. */
    void setHoveredBin (int bin);
    int getHoveredBin() const noexcept { return hoveredBin; }

    /** The look-and-feel its popup menu is drawn with (not owned; null for the default). */
    void setMenuLookAndFeel (juce::LookAndFeel* laf) noexcept { menuLookAndFeel = laf; }

    /** Shows the menu (empty: asynchronously at the pointer; tests answer through a stand-in). */
    MenuPresenter menuPresenter;

    /** The clear/generate menu for the hovered bin, and the handling of its result (0 = dismissed). */
    juce::PopupMenu buildMenu() const;
    void handleMenuResult (int result);

    const juce::Label& getValueLabel() const noexcept { return valueLabel; }
    float getBarTop (int bin) const noexcept { return barTops[(size_t) bin]; }
    bool isFineEditActive() const noexcept { return fineEditActive; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;

private:
    int binUnder (float x, bool dragging) const noexcept;
    int tableWidth() const noexcept { return 1024 * zoom - 1; }
    void followPointer (juce::Point<float> position);
    void setBin (int bin, float y, double scale);
    void fineEditDrag (const juce::MouseEvent&);
    void endFineEdit();
    void notify (bool gestureUnderWay);

    Values& data;
    valueTableEdits::BarTops barTops {};
    float height;
    float inverseHeight;
    int zoom = 1;
    static constexpr int baseBarWidth = 2;
    float visibleMinX = 0.0f, visibleMaxX = 1024.0f;

    int hoveredBin = -1;
    juce::Point<float> lastPosition, previousPosition;

    bool phaseMode = false;
    bool readOnly = false;

    // Fine edit (Ctrl-drag): one ten-thousandth per pixel on the remembered bin, pointer hidden.
    bool ctrlDown = false;
    bool fineEditActive = false;
    int fineEditBin = 0;
    double fineEditStartValue = 0.0;
    juce::Point<float> fineEditStartScreen;

    bool menuOpen = false;
    bool ignoringGesture = false;
    juce::LookAndFeel* menuLookAndFeel = nullptr;

    juce::Label valueLabel;
    ChangeCallback onChange;

    juce::Colour backgroundColour { palette::tableBackground }, octaveColour { 0xff2c2c2c }, barColour { palette::accent },
                 dimmedBarColour { palette::buttonFace };

    JUCE_DECLARE_WEAK_REFERENCEABLE (ValueTable)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTable)
};
} // namespace velmora
