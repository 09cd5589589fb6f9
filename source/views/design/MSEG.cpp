#include "views/design/MSEG.h"

#include "design/CurveRasteriser.h"
#include "ui/Palette.h"

namespace velmora
{
namespace
{
    constexpr juce::uint32 backgroundColour = 0xff12171a;
    constexpr juce::uint32 anchorColour = 0xffbfbfff;
    constexpr juce::uint32 ringColour = 0xffff3e42;
    /** Hovered anchors and every control point. */
    constexpr juce::uint32 highlightColour = 0xffff0000;
    constexpr juce::uint32 curveColour = palette::text;

    constexpr float dotDiameter = 8.0f;
    constexpr float ringDiameter = 20.0f;
    constexpr float ringThickness = 1.5f;
    constexpr float curveThickness = 2.5f;
    constexpr float guideThickness = 0.5f;

    CurvePosition positionOf (const juce::MouseEvent& e) noexcept
    {
        return { e.position.x, e.position.y };
    }
} // namespace

MSEG::MSEG (DesignerCurve& curve, std::function<void()> onChange, std::function<void (std::vector<MsegPoint>)> onEdit)
    : model (curve.points, curve.values, factorialTable()),
      anchorDot (dotDiameter, 0.0f, juce::Colour (anchorColour)),
      highlightDot (dotDiameter, 0.0f, juce::Colour (highlightColour)),
      ring (ringDiameter, ringThickness, juce::Colour (ringColour))
{
    model.onEdit = std::move (onEdit);
    setSize (canvasWidth, canvasHeight);
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    model.recalculate(); // the column table to paint; no callback yet
    model.onChange = std::move (onChange);
}

MSEG::~MSEG()
{
    if (unbounded)
        juce::Desktop::getInstance().getMainMouseSource().enableUnboundedMouseMovement (false);
}

void MSEG::recalculate()
{
    model.recalculate();
    repaint();
}

void MSEG::setBackgroundFilled (bool shouldFill)
{
    backgroundFilled = shouldFill;
    repaint();
}

//==================================================================================================
juce::PopupMenu MSEG::buildMenu() const
{
    const int chosen = model.getChosenMode();
    juce::PopupMenu menu;
    menu.addSectionHeader ("Shift + Drag");
    menu.addItem (fixToXItem, "Fix to X", true, chosen == CurveEditModel::fixToX);
    menu.addItem (fixToYItem, "Fix to Y", true, chosen == CurveEditModel::fixToY);
    menu.addItem (unjumpItem, "Unjump", true, chosen == CurveEditModel::unjump);
    menu.addSectionHeader ("Segment");
    menu.addItem (resetAllItem, "Reset all segment");
    menu.addSectionHeader ("Edit");
    undoCommands.addTo (menu, undoItem, redoItem);
    return menu;
}

void MSEG::handleMenuResult (int result)
{
    switch (result)
    {
        case fixToXItem:   model.chooseMode (CurveEditModel::fixToX); break;
        case fixToYItem:   model.chooseMode (CurveEditModel::fixToY); break;
        case unjumpItem:   model.chooseMode (CurveEditModel::unjump); break;
        case resetAllItem: model.resetAllSegments(); break;
        case undoItem:
        case redoItem:     undoCommands.handle (result, undoItem, redoItem); break;
        default:           return;
    }
    repaint();
}

void MSEG::showMenu()
{
    auto menu = buildMenu();
    menu.setLookAndFeel (menuLookAndFeel);
    auto onResult = [safe = juce::WeakReference<MSEG> (this)] (int result)
    {
        if (auto* editor = safe.get())
            editor->handleMenuResult (result);
    };
    showContextMenu (menu, menuPresenter, *this, std::move (onResult));
}

//==================================================================================================
void MSEG::mouseMove (const juce::MouseEvent& e)
{
    model.pointerMoved ((int) e.position.x, (int) e.position.y);
    repaint();
}

void MSEG::mouseExit (const juce::MouseEvent&)
{
    model.pointerExited();
    repaint();
}

void MSEG::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        showMenu();
        return;
    }
    if (! e.mods.isLeftButtonDown())
        return;

    model.leftPressed (positionOf (e));
    repaint();
}

void MSEG::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    model.dragged (positionOf (e), e.mods.isCtrlDown());
    followFineMode (e.source, model.isFineDrag());
    repaint();
}

void MSEG::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    if (model.leftReleased())
    {
        followFineMode (e.source, false);
        placePointerOnHoveredPoint();
    }
    repaint();
}

void MSEG::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    model.wheelMoved (wheel.deltaY, e.mods.isShiftDown());
    repaint();
}

void MSEG::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    model.shiftChanged (mods.isShiftDown());

    if (model.isDragging())
    {
        // The drag restarts with the pointer on the point, so a new divisor or constraint makes
        // nothing jump. Unbounded movement is switched first: switching it off puts the pointer
        // back at its last position, which would undo the placing.
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        followFineMode (source, mods.isCtrlDown());
        placePointerOnHoveredPoint();
        // The origin is where the pointer really is (whole pixels, or wherever the system left
        // it), since the next drag event is reported from there.
        const auto pointer = getLocalPoint (nullptr, source.getScreenPosition());
        model.fineModeChanged (mods.isCtrlDown(), { pointer.x, pointer.y });
    }
    repaint();
}

void MSEG::followFineMode (const juce::MouseInputSource& source, bool wanted)
{
    if (wanted == unbounded)
        return;
    unbounded = wanted;
    // Hides the pointer while enabled and shows it again when disabled.
    juce::MouseInputSource (source).enableUnboundedMouseMovement (wanted);
}

void MSEG::placePointerOnHoveredPoint()
{
    const auto point = model.getPoint (model.getHoveredIndex());
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (localPointToGlobal (juce::Point<float> (point.x, point.y)));
}

//==================================================================================================
void MSEG::paint (juce::Graphics& g)
{
    if (backgroundFilled)
        g.fillAll (juce::Colour (backgroundColour));

    paintGuide (g);

    const auto& columns = model.getColumns();
    const auto& points = model.getPoints();
    juce::Path curve;
    curve.preallocateSpace ((int) columns.size() * 3 + 3);
    curve.startNewSubPath (0.0f, points.empty() ? columns[0] : points.front().pointY);
    for (size_t i = 0; i < columns.size(); ++i)
        curve.lineTo ((float) i, columns[i]);
    g.setColour (juce::Colour (curveColour));
    g.strokePath (curve, juce::PathStrokeType (curveThickness));

    paintPoints (g);
}

void MSEG::paintGuide (juce::Graphics& g) const
{
    const int mode = model.getActiveMode();
    const int index = model.getHoveredIndex();
    const auto& points = model.getPoints();
    if (mode == CurveEditModel::freeMode || index <= 0 || index + 1 >= (int) points.size())
        return;

    const auto& p = points[(size_t) index];
    g.setColour (juce::Colour (curveColour));
    switch (mode)
    {
        case CurveEditModel::fixToX:
            g.drawLine (p.pointX + 0.5f, 0.0f, p.pointX + 0.5f, (float) canvasHeight, guideThickness);
            break;
        case CurveEditModel::fixToY:
            g.drawLine (0.0f, p.pointY + 0.5f, (float) canvasWidth, p.pointY + 0.5f, guideThickness);
            break;
        case CurveEditModel::unjump:
        {
            const float left = points[(size_t) index - 1].pointX + 1.5f;
            const float right = points[(size_t) index + 1].pointX - 0.5f;
            g.drawLine (left, 0.0f, left, (float) canvasHeight + 1.0f, guideThickness);
            g.drawLine (right, 0.0f, right, (float) canvasHeight + 1.0f, guideThickness);
            break;
        }
        default:
            break;
    }
}

void MSEG::paintPoints (juce::Graphics& g)
{
    const auto& points = model.getPoints();
    const int hovered = model.getHoveredIndex();
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto& p = points[i];
        const bool isHovered = (int) i == hovered;
        const juce::Point<float> centre (p.pointX, p.pointY);

        (p.isControl() || isHovered ? highlightDot : anchorDot).draw (g, centre);
        if (! p.isControl() || isHovered)
            ring.draw (g, centre);
    }
}
} // namespace velmora
