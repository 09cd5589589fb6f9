/*
 * Edits a curve amount by dragging and draws the shape it gives. The amount is the slider's own
 * value, while the curve type comes from a parameter through an attachment whose callback only
 * stores it; updatePreview combines both with the direction into a row of points that paint
 * strokes. Mouse presses are sorted first into menu, typing field or drag, and the flags set there
 * decide what the later drag, release and double-click may do.
 */
#include "ui/CurveSlider.h"

#include <cmath>
#include "ui/Palette.h"
#include "ui/PopupParent.h"

namespace velmora
{
// A rising stage starts from baseline 0 and adds the shape, a falling one starts from 1 and
// subtracts it.
CurveSlider::CurveSlider (int dir, juce::RangedAudioParameter& curveTypeParameter)
    : curveTypeAttachment (std::make_unique<juce::ParameterAttachment> (
          curveTypeParameter, [this] (float value) { curveType = (int) value; }, nullptr)),
      direction ((float) dir),
      baseline (dir == 1 ? 0.0f : 1.0f)
{

    setSize (25, 25);
    setSliderStyle (juce::Slider::LinearBarVertical);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setSliderSnapsToMousePosition (false);
    setVelocityBasedMode (true);
    setVelocityModeParameters (0.2, 1, 0.09, false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // The 25-pixel square less 4 on each side leaves 17 columns, so lastIndex is 16 and a straight
    // rise steps by 1/16.
    area = getLocalBounds().reduced (4);
    pointCount = area.getWidth();
    lastIndex = pointCount - 1;
    preview.assign ((size_t) pointCount, 0.0f);
    linearStep = direction / (float) lastIndex;
    positionStep = 1.0f / (float) lastIndex;

    onValueChange = [this] { updatePreview(); };
    // Fetches the current curve type before the first preview is computed, since the callback does
    // not redraw.
    curveTypeAttachment->sendInitialUpdate();
    updatePreview();
}

CurveSlider::~CurveSlider() = default;

void CurveSlider::updatePreview()
{
    // The direction flips the sign so that a positive amount bulges upwards in both directions:
    // with POW, 0.5 gives x^0.125 when rising and 1 - x^8 when falling.
    float s = (float) ((double) direction * getValue());
    // Amounts this close to zero are drawn straight, because the exponential form divides by e^k -
    // e^-k, which is 0 at k = 0.
    if (std::abs (s) < 0.0001f)
        s = 0.0f;

    if (s == 0.0f)
    {
        for (int i = 0; i < pointCount; ++i)
            preview[(size_t) i] = (float) i * linearStep + baseline;
    }
    else if (curveType == expId)
    {
        // Same family as the envelope's exponential stage, evaluated incrementally: only one
        // exponential per point.
        const float k = s * expScale;
        const float ek = std::exp (k);
        const float denominator = ek - std::exp (-k);
        // Each point is baseline + direction * (e^k - e^-g) / (e^k - e^-k). As g runs from -k to k
        // the fraction goes from 0 to 1, so both ends stay fixed and only the bend changes.
        const float offset = baseline + direction * ek / denominator;
        const float scale = direction / denominator;
        const float step = (float) (2.0 * (double) k / (double) lastIndex);
        float g = -k;
        for (int i = 0; i < pointCount; ++i)
        {
            preview[(size_t) i] = offset - std::exp (-g) * scale;
            g += step;
        }
    }
    else if (curveType == powId)
    {
        // The exponent is a power of two and so stays positive, which keeps the first point, x =
        // 0, on the baseline.
        const float exponent = std::pow (2.0f, -(s * powScale));
        float x = 0.0f;
        for (int i = 0; i < pointCount; ++i)
        {
            preview[(size_t) i] = std::pow (x, exponent) * direction + baseline;
            x += positionStep;
        }
    }

    repaint();
}

void CurveSlider::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::controlGrey));
    g.setColour (juce::Colour (palette::buttonFace));
    g.drawRect (getLocalBounds(), 1);

    // The vertical scale equals the horizontal one so the curve fills the square area.
    const float scale = (float) lastIndex;
    // With lastIndex 16 this is 20.5, so preview 0 lies at y = 20.5 and preview 1 at y = 4.5; the
    // half pixel puts the points on pixel centres.
    const float bottom = scale + 4.5f;

    juce::Path curve;
    curve.startNewSubPath (4.5f, bottom - scale * preview[0]);
    for (int i = 1; i < pointCount; ++i)
        curve.lineTo ((float) i + 4.5f, bottom - scale * preview[(size_t) i]);

    g.setColour (lineColour);
    g.strokePath (curve, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void CurveSlider::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
}

void CurveSlider::mouseExit (const juce::MouseEvent& e)
{
    wheelRun.end();
    juce::Slider::mouseExit (e);
}

void CurveSlider::mouseDown (const juce::MouseEvent& e)
{
    // Closes a wheel run still open before this press can start a drag gesture of its own.
    wheelRun.end();
    pressOpenedEntry = ValueEntry::isOpeningClick (e);
    // Set before the early returns below, so that mouseDrag and mouseUp also skip the slider for a
    // press it was not given.
    menuPress = e.mods.isPopupMenu() || pressOpenedEntry;
    if (e.mods.isPopupMenu())
    {
        showCurveTypeMenu();
        return;
    }
    if (pressOpenedEntry)
    {
        entry.show();
        return;
    }
    juce::Slider::mouseDown (e);
}

void CurveSlider::mouseDrag (const juce::MouseEvent& e)
{
    // The framework keeps its drag state from the previous left press, so a drag that started
    // with the right button would otherwise still move the amount.
    if (! menuPress)
        juce::Slider::mouseDrag (e);
}

void CurveSlider::mouseUp (const juce::MouseEvent& e)
{
    if (! menuPress)
        juce::Slider::mouseUp (e);
    // Only this flag is cleared here; pressOpenedEntry must last until mouseDoubleClick has read
    // it.
    menuPress = false;
}

void CurveSlider::parentHierarchyChanged()
{
    juce::Slider::parentHierarchyChanged();
    if (curveTypeAttachment != nullptr)
        curveTypeAttachment->sendInitialUpdate();
}

void CurveSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The framework's step, within one gesture for the whole run.
    if (! wheelRun.turnAsTheFrameworkDoes (e, wheel))
        juce::Component::mouseWheelMove (e, wheel);
}

void CurveSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    // A double-click whose second press opened the typing field, or the menu, resets nothing.
    if (! pressOpenedEntry && ! e.mods.isPopupMenu())
        juce::Slider::mouseDoubleClick (e);
}

juce::PopupMenu CurveSlider::createCurveTypeMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (expId, "EXP", true, curveType == expId);
    // Tested against expId rather than powId, so exactly one item is ticked whatever curveType
    // holds.
    menu.addItem (powId, "POW", true, curveType != expId);
    return menu;
}

void CurveSlider::showCurveTypeMenu()
{
    createCurveTypeMenu().showMenuAsync (menuOptionsAtPointer (*this),
                        [safeThis = juce::Component::SafePointer<CurveSlider> (this)] (int result)
                        {
                            // The menu answers asynchronously, and the slider may have been
                            // deleted while it was open.
                            if (safeThis != nullptr)
                                safeThis->chooseCurveType (result);
                        });
}

void CurveSlider::chooseCurveType (int typeId)
{
    if (typeId != expId && typeId != powId)
        return; // dismissed

    // Stored and redrawn directly, as the attachment's callback does not update the preview; the
    // parameter change is sent as one complete gesture.
    curveType = typeId;
    curveTypeAttachment->setValueAsCompleteGesture ((float) typeId);
    updatePreview();
}
} // namespace velmora
