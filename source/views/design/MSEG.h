#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

#include "design/CurveEditModel.h"
#include "design/DesignerCurve.h"
#include "views/design/MarkerStamp.h"
#include "ui/SparseLayer.h"
#include "ui/ContextMenu.h"
#include "ui/UndoCommands.h"

namespace velmora
{
/** The multi-segment curve editor: a 1024 x 400 canvas over one designer curve. It turns the mouse
    into the gestures of its CurveEditModel (hover, click to insert an anchor, press-drag to insert
    a control point, second press to delete, drag with Shift constraints and Ctrl fine mode, wheel
    weights, a right-button menu) and paints the curve, the points and the active constraint's
    guide. Every change republishes the curve's values and calls the owner's change callback, so
    the designer's waveform follows the pointer. Message thread only. */
class MSEG : public juce::Component,
             public juce::SettableTooltipClient
{
public:
    /** Ids of the right-button menu. */
    enum MenuId { fixToXItem = 1, fixToYItem = 2, unjumpItem = 3, resetAllItem = 7, undoItem = 8, redoItem = 9 };

    static constexpr int canvasWidth = curveWidth;
    static constexpr int canvasHeight = 400;

    /** curve: the designer's curve (must outlive the editor); onChange: called after every
        recalculation (the owner recomputes its waveform); onEdit: called once after every finished
        edit with the points before it (the owner records it for undo; may be empty). The column
        table is built here without calling onChange. */
    MSEG (DesignerCurve& curve, std::function<void()> onChange,
          std::function<void (std::vector<MsegPoint> before)> onEdit = {});
    ~MSEG() override;

    /** Rasterises and publishes the curve, calls the change callback and repaints: after the
        point list was replaced from outside (preset or state load). */
    void recalculate();

    /** During a drag the change callback is called once per display frame and at the release;
        this calls it now if a change is still to be reported (an owner about to go calls it). */
    void flushChange();

    /** The background is filled unless the owner lays the editor over a waveform display. */
    void setBackgroundFilled (bool shouldFill);

    const CurveEditModel& getModel() const noexcept { return model; }

    /** The right-button menu, and the handling of its result (0 = dismissed). */
    juce::PopupMenu buildMenu() const;
    void handleMenuResult (int result);

    /** Shows the menu (empty: asynchronously at the pointer; tests answer through a stand-in). */
    MenuPresenter menuPresenter;

    /** The menu's "Undo" and "Redo" (empty: shown disabled). */
    UndoCommands undoCommands;

    /** The look-and-feel the menu is drawn with (not owned; null for the default). */
    void setMenuLookAndFeel (juce::LookAndFeel* laf) noexcept { menuLookAndFeel = laf; }

    /** paint draws the curve, the points and the guide, a steep curve from a layer that renders
        again only what changed; paintContent draws them directly (what the layer holds). */
    void paint (juce::Graphics&) override;
    void paintContent (juce::Graphics&);
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;

private:
    void showMenu();
    /** Hides the pointer and lets it move without bounds while a fine drag runs (wanted), and
        undoes both when it ends; turning it off puts the pointer back at its last position. */
    void followFineMode (const juce::MouseInputSource& source, bool wanted);
    /** Puts the system pointer exactly on the dragged (hovered) point. */
    void placePointerOnHoveredPoint();
    /** What the last repaint request showed: the next one repaints only what differs. */
    struct Painted
    {
        CurveColumns columns;
        std::vector<MsegPoint> points;
        int hovered;
        int mode;
    };
    /** The area that differs between two states' paints. */
    static juce::RectangleList<int> paintedArea (const Painted& before, const Painted& now);
    /** The active constraint's guide lines for the hovered point (none in free mode, or for an
        end point), and the areas they paint in a state. */
    static std::vector<juce::Line<float>> guideLines (const std::vector<MsegPoint>& points, int hovered, int mode);
    static std::vector<juce::Rectangle<int>> guideAreas (const Painted& state);
    /** Repaints the part of the curve, markers and guides that changed since the last call
        (everything the first time). */
    void repaintChanges();
    void paintGuide (juce::Graphics&) const;
    void paintPoints (juce::Graphics&);

    CurveEditModel model;
    /** The point markers, rendered once per pixel scale. */
    MarkerStamp anchorDot, highlightDot, ring;
    bool backgroundFilled = true;
    bool unbounded = false;
    std::optional<Painted> painted;
    SparseLayer layer;
    bool layered = false;
    std::function<void()> ownerChange;
    bool changePending = false;
    juce::VBlankAttachment frameSync { this, [this] { flushChange(); } };
    juce::LookAndFeel* menuLookAndFeel = nullptr;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MSEG)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MSEG)
};
} // namespace velmora
