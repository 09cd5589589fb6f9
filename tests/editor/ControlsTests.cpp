// Controls: curve squares, drag fields, knobs with captions, arrow buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ControlTestSupport.h"
#include "processor/PluginProcessor.h"
#include "ui/Button_ComboBoxChange.h"
#include "ui/CurveSlider.h"
#include "ui/SliderWithLabel.h"
#include "ui/ValueSlider.h"

using namespace velmora;
using namespace velmora::testing;
using SliderAttachment = juce::SliderParameterAttachment;

namespace
{
/** A curve square bound the way the editor binds it: amount through a slider attachment,
    type through the square's own attachment. */
struct BoundCurve
{
    // Members are initialised in declaration order, so the processor's parameters exist before the
    // curve and the attachment take references to them.
    BoundCurve (int direction, Param amountId, Param typeId)
        : curve (direction, processor.parameter (typeId)),
          amount (std::make_unique<SliderAttachment> (processor.parameter (amountId), curve, nullptr))
    {
        // Fills the preview for the starting amount, because a test such as
        // PaintsTheStraightPreviewCornerToCorner paints the square without ever setting a value.
        curve.updatePreview();
    }

    // The attachment refers to both the slider and the parameter, so it has to go before either of
    // them.
    ~BoundCurve() { amount.reset(); }

    VelmoraAudioProcessor processor;
    CurveSlider curve;
    std::unique_ptr<SliderAttachment> amount;
};

/** The stage shape the envelope uses, in closed form, for comparison with the incremental preview. */
float expectedPreview (float direction, int type, double amount, int i)
{
    // A rising stage starts at 0 and a falling one at 1; adding direction times the progress then
    // ends at 1 or 0.
    const float baseline = direction > 0 ? 0.0f : 1.0f;
    // Folding the direction into the sign makes a positive amount bow above the straight line for
    // falling stages as well as rising ones.
    const double s = direction * amount;
    const double t = i / 16.0;
    // At s = 0 the exponential formula below would divide zero by zero, so tiny amounts take the
    // straight line that both families approach.
    if (std::abs (s) < 0.0001)
        return (float) (baseline + direction * t);
    if (type == CurveSlider::expId)
    {
        // With direction 1 and amount 1, k is 12. At i = 1 the quotient is about 1 - e^-1.5 =
        // 0.78, while t = 0 gives exactly 0 and t = 1 exactly 1.
        const double k = s * 12.0;
        return (float) (baseline + direction * (std::exp (k) - std::exp (k - 2.0 * k * t)) / (std::exp (k) - std::exp (-k)));
    }
    // The exponent is 1 at s = 0, 1/64 at s = 1 and 64 at s = -1. Since t stays within 0 to 1, a
    // small exponent rises early and a large one late.
    return (float) (std::pow (t, std::pow (2.0, -s * 6.0)) * direction + baseline);
}
} // namespace

TEST (CurveSlider, PreviewMatchesTheEnvelopeCurveFamilies)
{
    // The three zero amounts take the straight branch; the others bend each family in both
    // directions, with positive and negative amounts among them.
    struct Case { int direction; Param amountId; Param typeId; int type; double amount; };
    const Case cases[] = {
        { 1, Param::ampAttackCurve, Param::ampAttackCurveType, CurveSlider::expId, 0.0 },
        { 1, Param::ampAttackCurve, Param::ampAttackCurveType, CurveSlider::powId, 0.0 },
        { -1, Param::ampDecayCurve, Param::ampDecayCurveType, CurveSlider::expId, 0.0 },
        { 1, Param::ampAttackCurve, Param::ampAttackCurveType, CurveSlider::expId, 1.0 },
        { 1, Param::ampAttackCurve, Param::ampAttackCurveType, CurveSlider::expId, -0.35 },
        { -1, Param::ampDecayCurve, Param::ampDecayCurveType, CurveSlider::expId, 0.6 },
        { -1, Param::filterReleaseCurve, Param::filterReleaseCurveType, CurveSlider::powId, 1.0 },
        { 1, Param::filterAttackCurve, Param::filterAttackCurveType, CurveSlider::powId, -0.5 },
    };

    for (const auto& c : cases)
    {
        // Each case gets its own processor, so no type or amount carries over from the case
        // before.
        BoundCurve bound (c.direction, c.amountId, c.typeId);
        bound.curve.chooseCurveType (c.type);
        // The synchronous notification redraws the preview before setValue returns. For the zero
        // amounts the slider already holds the value and sends nothing, so those cases check the
        // preview drawn earlier.
        bound.curve.setValue (c.amount, juce::sendNotificationSync);

        const auto& preview = bound.curve.getPreview();
        // Sixteen steps have seventeen points. This is an assertion that stops the test, because
        // the loop indexes all of them.
        ASSERT_EQ (preview.size(), 17u);
        for (int i = 0; i < 17; ++i)
            EXPECT_NEAR (preview[(size_t) i], expectedPreview ((float) c.direction, c.type, c.amount, i), 1.0e-4)
                << "direction " << c.direction << " type " << c.type << " amount " << c.amount << " point " << i;
    }
}

TEST (CurveSlider, PositiveAmountBowsAboveTheLineForRisingAndFallingStages)
{
    BoundCurve attack (1, Param::ampAttackCurve, Param::ampAttackCurveType);
    // Point 1 has t = 1/16 and k = 12, which gives about 0.78, clear of the 0.7 limit.
    attack.curve.setValue (1.0, juce::sendNotificationSync);
    // A rising exponential stage starts steeply: most of the rise happens in the first sixteenth.
    EXPECT_GT (attack.curve.getPreview()[1], 0.7f);

    BoundCurve decay (-1, Param::ampDecayCurve, Param::ampDecayCurveType);
    decay.curve.setValue (1.0, juce::sendNotificationSync);
    // Halfway along, a straight fall would be at 0.5. Amount 1 keeps the stage close to 1 there,
    // and amount -1 has already brought it close to 0.
    EXPECT_GT (decay.curve.getPreview()[8], 0.5f);
    decay.curve.setValue (-1.0, juce::sendNotificationSync);
    EXPECT_LT (decay.curve.getPreview()[8], 0.5f);
}

TEST (CurveSlider, CurveTypeMenuChoiceWritesTheParameterAndKeepsTheAmount)
{
    BoundCurve bound (1, Param::ampAttackCurve, Param::ampAttackCurveType);
    bound.curve.setValue (0.4, juce::sendNotificationSync);
    // Plain auto takes a copy, so the later redraws cannot alter the shape it is compared with.
    const auto expShape = bound.curve.getPreview();

    bound.curve.chooseCurveType (CurveSlider::powId);
    EXPECT_EQ (bound.curve.getCurveType(), CurveSlider::powId);
    // The parameter stores the menu id as a float: 1 for the exponential type, 2 for the power
    // type.
    EXPECT_FLOAT_EQ (bound.processor.parameterValue (Param::ampAttackCurveType), 2.0f);
    EXPECT_NEAR (bound.curve.getValue(), 0.4, 1.0e-6);
    EXPECT_NE (bound.curve.getPreview(), expShape);

    bound.curve.chooseCurveType (CurveSlider::expId);
    EXPECT_FLOAT_EQ (bound.processor.parameterValue (Param::ampAttackCurveType), 1.0f);
    EXPECT_NEAR (bound.curve.getValue(), 0.4, 1.0e-6);
    // Exact equality holds because the same type and amount go through the same arithmetic again;
    // nothing of the power shape may linger.
    EXPECT_EQ (bound.curve.getPreview(), expShape);

    // Dismissing the menu (result 0) changes nothing.
    bound.curve.chooseCurveType (0);
    EXPECT_EQ (bound.curve.getCurveType(), CurveSlider::expId);
    EXPECT_FLOAT_EQ (bound.processor.parameterValue (Param::ampAttackCurveType), 1.0f);
}

TEST (CurveSlider, TypeChangedElsewhereIsPickedUpButRedrawnOnlyAtTheNextAmountChange)
{
    BoundCurve bound (1, Param::ampAttackCurve, Param::ampAttackCurveType);
    bound.curve.setValue (0.5, juce::sendNotificationSync);
    const auto before = bound.curve.getPreview();

    // Writes the parameter directly, as automation or a preset would, without going through
    // chooseCurveType, which redraws at once.
    bound.processor.setParameterValue (Param::ampAttackCurveType, (float) (2));
    EXPECT_EQ (bound.curve.getCurveType(), CurveSlider::powId);
    EXPECT_EQ (bound.curve.getPreview(), before);

    // The nudge has to differ from 0.5, because a JUCE slider ignores being set to the value it
    // already has and would not redraw.
    bound.curve.setValue (0.5001, juce::sendNotificationSync);
    // At t = 0.25 the power shape is about 0.84 and the exponential one about 0.95, so the
    // tolerance cannot confuse the two.
    EXPECT_NEAR (bound.curve.getPreview()[4], expectedPreview (1.0f, CurveSlider::powId, 0.5001, 4), 1.0e-4);
}

TEST (CurveSlider, RightClickOpensTheMenuAndNeverMovesTheAmount)
{
    // Counts menu requests instead of opening a real menu window.
    struct MenuProbe : CurveSlider
    {
        using CurveSlider::CurveSlider;
        void showCurveTypeMenu() override { ++menusShown; }
        int menusShown = 0;
    };

    VelmoraAudioProcessor processor;
    // Built by hand instead of through BoundCurve, which holds a plain CurveSlider. Declaring the
    // attachment last destroys it first.
    MenuProbe curve (1, processor.parameter (Param::ampAttackCurveType));
    SliderAttachment amount (processor.parameter (Param::ampAttackCurve), curve, nullptr);

    // A left drag upwards raises the amount (this also leaves the framework's drag state armed).
    curve.mouseDown (mouseEventOn (curve, { 12, 12 }, leftButton, { 12, 12 }));
    // Component y grows downwards, so going from 12 to 2 is an upward drag.
    curve.mouseDrag (mouseEventOn (curve, { 12, 2 }, leftButton, { 12, 12 }, true));
    curve.mouseUp (mouseEventOn (curve, { 12, 2 }, {}, { 12, 12 }, true));
    const double afterLeftDrag = curve.getValue();
    EXPECT_GT (afterLeftDrag, 0.0);
    EXPECT_EQ (curve.menusShown, 0);

    curve.mouseDown (mouseEventOn (curve, { 12, 12 }, rightButton, { 12, 12 }));
    // Moves 12 pixels down, which would lower the amount if the slider took it for a drag.
    curve.mouseDrag (mouseEventOn (curve, { 12, 24 }, rightButton, { 12, 12 }, true));
    // The release carries no button flags, so the curve cannot tell from this event that the right
    // button was the one pressed.
    curve.mouseUp (mouseEventOn (curve, { 12, 24 }, {}, { 12, 12 }, true));
    // Runs whatever was posted, so that a late menu request or value change would show up in the
    // checks below.
    pumpMessages();

    EXPECT_EQ (curve.menusShown, 1);
    EXPECT_EQ (curve.getValue(), afterLeftDrag);
    EXPECT_FLOAT_EQ (processor.parameterValue (Param::ampAttackCurve), (float) afterLeftDrag);

    // The menu offers both kinds with the current one ticked.
    auto listItems = [&curve]
    {
        juce::StringArray items;
        // Builds a fresh menu on every call so the tick follows the current type, and keeps it in
        // a local because the iterator walks the menu's own items.
        auto menu = curve.createCurveTypeMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.add (juce::String (it.getItem().itemID) + it.getItem().text + (it.getItem().isTicked ? "*" : ""));
        return items.joinIntoString (" ");
    };
    EXPECT_EQ (listItems(), "1EXP* 2POW");
    curve.chooseCurveType (CurveSlider::powId);
    EXPECT_EQ (listItems(), "1EXP 2POW*");
}

TEST (CurveSlider, PaintsTheStraightPreviewCornerToCorner)
{
    // Nothing is set here, so the amount is still at its default of 0 and the preview is straight.
    BoundCurve bound (1, Param::ampAttackCurve, Param::ampAttackCurveType);
    const auto image = snapshot (bound.curve);

    EXPECT_EQ (argbAt (image, 2, 12), 0xff373737u);  // background
    EXPECT_EQ (argbAt (image, 0, 12), 0xff3c3c3cu);  // 1-pixel frame
    // The rising diagonal runs from (4.5, 20.5) to (20.5, 4.5): its middle is grey, the
    // opposite corners of the square stay background.
    EXPECT_GT (image.getPixelAt (12, 12).getBrightness(), 0.5f);
    // The diagonal is the line x + y = 25. These pixel centres sum to 13 and 37, one on each side
    // of it, and a preview falling by mistake would run through both.
    EXPECT_EQ (argbAt (image, 6, 6), 0xff373737u);
    EXPECT_EQ (argbAt (image, 18, 18), 0xff373737u);
}

//==================================================================================================
TEST (ValueSlider, HoverShowsTheDragHintArrows)
{
    ValueSlider slider (50, 18);
    slider.setRange (-24.0, 24.0, 1.0);
    // The pixel positions below hold for this size only, so another size ends the test here.
    ASSERT_EQ (slider.getBounds(), juce::Rectangle<int> (0, 0, 50, 18));

    auto image = snapshot (slider);
    // This pixel lies inside the area of the upward arrow, which must stay plain until the pointer
    // enters.
    EXPECT_EQ (argbAt (image, 44, 6), 0xff3c3c3cu);

    slider.mouseEnter (mouseEventOn (slider, { 10, 9 }));
    EXPECT_TRUE (slider.isHovered());
    image = snapshot (slider);
    // Inside the upward triangle (apex at (44, 4), base y 8) and the downward one (base y 11).
    const auto hint = juce::Colour (0xff3c3c3c).overlaidWith (juce::Colour (0x66a0a0a0));
    // The hint has alpha 0x66, or 0.4, so each channel becomes 60 + 0.4 * (160 - 60) = 100, give
    // or take the rounding that coloursNear allows.
    EXPECT_TRUE (coloursNear (image.getPixelAt (44, 7), hint));
    EXPECT_TRUE (coloursNear (image.getPixelAt (44, 12), hint));

    slider.mouseExit (mouseEventOn (slider, { 60, 9 }));
    EXPECT_FALSE (slider.isHovered());
    EXPECT_EQ (argbAt (snapshot (slider), 44, 7), 0xff3c3c3cu);
}

TEST (ValueSlider, ShowsItsValueInAReadOnlyCentredLabel)
{
    ValueSlider slider (40, 20);
    slider.setRange (1.0, 64.0, 1.0);
    slider.setTextValueSuffix ("x");
    slider.setValue (8.0);

    // The slider creates its text box itself, so the test looks for it among the children.
    juce::Label* label = nullptr;
    for (auto* child : slider.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            label = l;

    ASSERT_NE (label, nullptr);
    // An interval of 1 shows no decimals, so 8.0 reads as 8 followed by the suffix.
    EXPECT_EQ (label->getText(), "8x");
    EXPECT_EQ (label->getBounds(), slider.getLocalBounds());
    EXPECT_FALSE (label->isEditable());
    EXPECT_EQ (label->getFont().getHeight(), 14.0f);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xffa0a0a0));
}

TEST (ValueSlider, DragChangesTheValueAndReleasePutsThePointerBack)
{
    ValueSlider slider (50, 18);
    slider.setRange (-24.0, 24.0, 1.0);

    slider.mouseDown (mouseEventOn (slider, { 20, 9 }, leftButton, { 20, 9 }));
    // Seven events take the pointer from y = 8 to y = -40, well above the 18-pixel field, so the
    // drag must go on outside the component.
    for (int y = 8; y >= -40; y -= 8)
        slider.mouseDrag (mouseEventOn (slider, { 20, (float) y }, leftButton, { 20, 9 }, true));
    EXPECT_GT (slider.getValue(), 0.0);

    slider.mouseUp (mouseEventOn (slider, { 20, -40 }, {}, { 20, 9 }, true));
    EXPECT_FALSE (juce::Desktop::getInstance().getMainMouseSource().isUnboundedMouseMovementEnabled());
    // Synthetic events do not move the system pointer, so finding it at the press position shows
    // that the release handler put it there.
    EXPECT_EQ (juce::Desktop::getMousePosition(), slider.localPointToGlobal (juce::Point<int> (20, 9)));
}

//==================================================================================================
TEST (SliderWithLabel, LaysOutKnobAndCaptionAndShowsTheValueWhileTouched)
{
    VelmoraAudioProcessor processor;
    SliderWithLabel decay ("D");
    decay.knob.display.mode = ValueDispUtil::time;
    SliderAttachment attachment (processor.parameter (Param::ampDecay), decay.knob, nullptr);

    EXPECT_EQ (decay.getBounds(), juce::Rectangle<int> (0, 0, 105, 55));
    // The knob is centred, (105 - 45) / 2 = 30, and starts 5 pixels above the top edge. It ends at
    // y = 40, overlapping the caption, which starts at 37.
    EXPECT_EQ (decay.knob.getBounds(), juce::Rectangle<int> (30, -5, 45, 45));
    EXPECT_EQ (decay.caption.getBounds(), juce::Rectangle<int> (0, 37, 105, 20));
    EXPECT_TRUE (decay.caption.getFont().isBold());

    EXPECT_EQ (decay.caption.getText(), "D");
    decay.knob.mouseEnter (mouseEventOn (decay.knob, { 22, 22 }));
    EXPECT_EQ (decay.caption.getText(), "100 ms"); // default decay 0.1 s
    EXPECT_EQ (decay.caption.findColour (juce::Label::textColourId), juce::Colour (0xffff544f));

    decay.knob.mouseExit (mouseEventOn (decay.knob, { 60, 22 }));
    EXPECT_EQ (decay.caption.getText(), "D");
    EXPECT_EQ (decay.caption.findColour (juce::Label::textColourId), juce::Colour (0xffa0a0a0));

    // A layout pass run again leaves everything where it was.
    decay.resized();
    EXPECT_EQ (decay.caption.getBounds(), juce::Rectangle<int> (0, 37, 105, 20));
}

TEST (SliderWithLabel, DragShowsTheNewValueAndReleaseReturnsThePointer)
{
    VelmoraAudioProcessor processor;
    SliderWithLabel sustain ("S");
    sustain.knob.display.mode = ValueDispUtil::percent;
    SliderAttachment attachment (processor.parameter (Param::ampSustain), sustain.knob, nullptr);
    auto& knob = sustain.knob;

    const juce::Point<float> press { 22, 22 };
    knob.mouseDown (mouseEventOn (knob, press, leftButton, press));
    // No mouseEnter came first, so the press alone has to switch the caption to the value.
    EXPECT_EQ (sustain.caption.getText(), "100 %");
    // Ten steps of 6 pixels go down to y = 82. Sustain starts at 100 %, so the drag has to lower
    // it.
    for (int step = 1; step <= 10; ++step)
        knob.mouseDrag (mouseEventOn (knob, { 22, 22.0f + 6.0f * (float) step }, leftButton, press, true));

    EXPECT_LT (processor.parameterValue (Param::ampSustain), 1.0f);
    // A separate formatter renders the value the knob ended on, so the check does not depend on
    // how far one pixel of drag turns it.
    ValueDispUtil expected;
    expected.mode = ValueDispUtil::percent;
    EXPECT_EQ (sustain.caption.getText(), expected.toText (knob.getValue()));

    knob.mouseUp (mouseEventOn (knob, { 22, 82 }, {}, press, true));
    EXPECT_FALSE (juce::Desktop::getInstance().getMainMouseSource().isUnboundedMouseMovementEnabled());
    EXPECT_EQ (juce::Desktop::getMousePosition(), knob.localPointToGlobal (press.toInt()));
}

//==================================================================================================
TEST (Button_ComboBoxChange, ArrowLightsUpWhenHoveredOrPressed)
{
    // The constructor takes the direction as an int: 1 for the up arrow, 0 for the down arrow.
    for (int isUp : { 1, 0 })
    {
        Button_ComboBoxChange arrow (isUp);
        arrow.setSize (30, 15);
        EXPECT_EQ (arrow.getName(), "arrow");

        // The triangle's middle is at (15, 7.5) for both directions; the corners are background.
        auto image = snapshot (arrow);
        EXPECT_EQ (argbAt (image, 15, 7), 0xff373737u);
        EXPECT_EQ (argbAt (image, 2, 2), 0xff191919u);
        // The apex side: above the middle for the up arrow, below it for the down arrow.
        EXPECT_EQ (argbAt (image, 15, isUp == 1 ? 6 : 8), 0xff373737u);
        // The middle pixel is the same for both directions. On the apex side the triangle has
        // already narrowed, so 4 pixels left of centre is background.
        EXPECT_EQ (argbAt (image, 11, isUp == 1 ? 6 : 8), 0xff191919u);

        // Sets the state directly, so the painting is tested without any pointer events.
        arrow.setState (juce::Button::buttonOver);
        EXPECT_EQ (argbAt (snapshot (arrow), 15, 7), 0xff9d8df1u);

        arrow.setState (juce::Button::buttonDown);
        image = snapshot (arrow);
        EXPECT_EQ (argbAt (image, 15, 7), 0xff9d8df1u);
        // While pressed, the left edge is also painted lighter than the 0xff191919 background, and
        // the arrow keeps its hover colour.
        EXPECT_EQ (argbAt (image, 0, 7), 0xff646464u);
    }
}
