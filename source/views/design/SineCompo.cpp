/*
 * Switches one curve area between the pitch and the amplitude editor, with the view parameter
 * deciding which is shown. A click writes the parameter and then runs the same routine the
 * constructor uses, which reads it back and sets the buttons and the editors' visibility to match.
 */
#include "views/design/SineCompo.h"

#include "design/SineDesigner.h"
#include "ui/ParameterValues.h"

namespace velmora
{
SineCompo::SineCompo (DesignerPanelModel model, juce::RangedAudioParameter& curveView)
    : DesignerCompo (std::move (model), 60),
      curveViewParameter (curveView)
{
    // A button's position here is the view number its click passes on, so the order must match the
    // parameter's values.
    const std::array<juce::TextButton*, 2> buttons { &pitchButton, &ampButton };
    for (int view = 0; view < (int) buttons.size(); ++view)
    {
        auto* button = buttons[(size_t) view];
        button->setRadioGroupId (curveButtonGroup);
        button->setClickingTogglesState (true);
        button->setLookAndFeel (&buttonLookAndFeel);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        // A radio button also reports a click when the group turns it off: only the one turned on acts.
        button->onClick = [this, view, button]
        {
            if (button->getToggleState())
                chooseCurveEditor (view);
        };
        addAndMakeVisible (*button);
    }
    pitchButton.setTooltip ("Draws the sine's pitch curve");
    ampButton.setTooltip ("Draws the sine's amplitude curve");
    showCurveEditorFromParameter();

    finishConstruction();
}

SineCompo::~SineCompo()
{
    pitchButton.setLookAndFeel (nullptr);
    ampButton.setLookAndFeel (nullptr);
}

void SineCompo::chooseCurveEditor (int view)
{
    // The write comes first because the next call takes the view from the parameter, not from the
    // argument.
    setPlainValue (curveViewParameter, (float) view);
    showCurveEditorFromParameter();
}

void SineCompo::showCurveEditorFromParameter()
{
    // Any value other than the amplitude view counts as pitch, so one editor is always chosen. The
    // button is set without notification, since a click callback would write the parameter again.
    const int view = (int) plainValue (curveViewParameter) == SineDesigner::ampCurve ? SineDesigner::ampCurve
                                                                                                 : SineDesigner::pitchCurve;
    (view == SineDesigner::ampCurve ? ampButton : pitchButton).setToggleState (true, juce::dontSendNotification);
    // A hidden component gets no mouse events: only the shown editor can be edited.
    for (int i = 0; i < getNumCurveEditors(); ++i)
        getCurveEditor (i).setVisible (i == view);
}

void SineCompo::resized()
{
    DesignerCompo::resized();
    placeToggle (pitchButton, leftToggleCentreX);
    placeToggle (ampButton, rightToggleCentreX);
}
} // namespace velmora
