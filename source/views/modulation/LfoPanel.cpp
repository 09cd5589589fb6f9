/*
 * Lays out and drives the controls of one LFO, whose index picks its parameters from lfoParams and
 * its curve from the shared model. State comes in by polling: refresh() reads the parameters and
 * the phase through the model's functions and decides which controls show. Edits of the drawn
 * shape go out through the two callbacks given to the curve editor. The model is held by
 * reference, so it has to outlive the panel, and its functions may be unset, so each is tested
 * before it is called.
 */
#include "views/modulation/LfoPanel.h"

#include "engine/LfoShapes.h"
#include "ui/ControlStyle.h"
#include "ui/Palette.h"

namespace velmora
{
namespace
{
constexpr int margin = 8, rowHeight = 22, boxFontHeight = 14;

ParameterBoxRow::Look rowLook()
{
    ParameterBoxRow::Look look;
    look.labelFont = juce::Font (13.0f);
    look.labelBorder = { 1, 0, 1, 0 };
    look.labelPadding = 2;
    look.labelToBox = 2;
    look.itemGap = 10;
    return look;
}
} // namespace

// Comes to x 8, y 36, 317 x 190; its bottom, 226, is where resized() starts the rows below.
const juce::Rectangle<int> LfoPanel::displayArea { margin, 36, width - 2 * margin, 190 };

// Members initialise in the order of their declaration: the two rows come before lfo, so they must
// index with the argument n, while curveEditor comes after model and can already use it.
LfoPanel::LfoPanel (int n, ModulationPanelModel& m)
    : rateRow ({ { lfoParams[(size_t) n].rate, 64, rowHeight } }, rowLook()),
      timeRow ({ { lfoParams[(size_t) n].phase, 50, rowHeight },
                 { lfoParams[(size_t) n].delay, 56, rowHeight },
                 { lfoParams[(size_t) n].fade, 56, rowHeight } },
               rowLook()),
      lfo (n),
      model (m),
      curveEditor (model.curves.getCurve (n), [this] { if (model.curveChanged != nullptr) model.curveChanged (lfo); },
                   [this] (std::vector<MsegPoint> before)
                   {
                       if (model.curveEdited != nullptr)
                           model.curveEdited (lfo, std::move (before));
                   })
{
    // This runs resized() at once, which works before anything is added because the controls are
    // members and already exist.
    setSize (width, height);
    const auto& params = lfoParams[(size_t) lfo];

    styleLabel (title, juce::String ("LFO ") + juce::String (lfo + 1));
    title.setFont (juce::Font (17.0f, juce::Font::bold));
    addAndMakeVisible (title);

    boxLookAndFeel.fontHeight = boxFontHeight;
    addChoiceItems (shapeBox, lfoShapeNames);
    addChoiceItems (divisionBox, noteDivisionNames);
    addChoiceItems (modeBox, lfoModeNames);
    for (auto* box : { &shapeBox, &divisionBox, &modeBox })
    {
        box->setLookAndFeel (&boxLookAndFeel);
        box->setScrollWheelEnabled (true);
        addAndMakeVisible (*box);
    }

    syncButton.setButtonText (specOf (params.sync).labelText());
    syncButton.setClickingTogglesState (true);
    syncButton.setTriggeredOnMouseDown (true);
    syncButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (syncButton);

    rateRow.addTo (*this);
    timeRow.addTo (*this);

    addAndMakeVisible (display);
    // The display keeps this pointer, not a copy, so the values must stay where they are for as
    // long as the display lives.
    display.setCurve (model.curves.getCurve (lfo).values.data());
    // The editor's 1024 x 400 canvas, scaled onto the display.
    display.addChildComponent (curveEditor);
    // The display paints the ground and the centre line beneath the editor; a filled background
    // would hide them.
    curveEditor.setBackgroundFilled (false);
    curveEditor.setMenuLookAndFeel (&menuLookAndFeel);
    curveEditor.setTooltip ("The LFO's drawn shape, one cycle from left to right: click to add a point, drag to move it or "
                            "bend the line, press a point twice to delete it; the wheel over a bend sets its weight");
}

LfoPanel::~LfoPanel()
{
    // Comes first, while the model and everything the editor's callbacks reach are still intact.
    curveEditor.flushChange();
    // Both look and feel objects are declared after the components that use them and so are
    // destroyed earlier; the links have to be cut here.
    curveEditor.setMenuLookAndFeel (nullptr);
    for (auto* box : { &shapeBox, &divisionBox, &modeBox })
        box->setLookAndFeel (nullptr);
}

ParameterControls LfoPanel::parameterControls()
{
    const auto& params = lfoParams[(size_t) lfo];
    return { { params.shape, &shapeBox },
             { params.rate, &rateRow.box (params.rate) },
             { params.sync, &syncButton },
             { params.division, &divisionBox },
             { params.mode, &modeBox },
             { params.phase, &timeRow.box (params.phase) },
             { params.delay, &timeRow.box (params.delay) },
             { params.fade, &timeRow.box (params.fade) } };
}

void LfoPanel::refresh()
{
    const auto& params = lfoParams[(size_t) lfo];
    // Without a parameterValue function the panel shows the parameters' defaults.
    const auto read = [this] (Param p) { return model.parameterValue != nullptr ? model.parameterValue (p) : specOf (p).defaultValue; };

    // The cast drops any fraction and the limit keeps the number inside the enum, so a value past
    // the end gives the last shape.
    const auto shape = (LfoShape) juce::jlimit (0, (int) LfoShape::count - 1, (int) read (params.shape));
    display.setShape (shape);
    curveEditor.setVisible (shape == LfoShape::curve);

    const bool synced = read (params.sync) != 0.0f;
    // The rate and the note value share one place, so exactly one of them may be visible; the
    // rate's label has to go with its box.
    rateRow.box (params.rate).setVisible (! synced);
    rateRow.label (params.rate).setVisible (! synced);
    divisionBox.setVisible (synced);

    // A negative phase means no dot, which is also the result when the model offers no phase.
    display.setPhase (model.lfoPhase != nullptr ? model.lfoPhase (lfo) : -1.0f);
}

// The display can't notice new values behind its pointer, and an unchanged phase doesn't repaint
// it, so the dot's new height needs the explicit repaint.
void LfoPanel::refreshCurve()
{
    curveEditor.recalculate();
    display.repaint();
}

void LfoPanel::resized()
{
    title.setBounds (margin - 2, 4, 80, 26);
    shapeBox.setBounds (width - margin - 150, 5, 150, 24);

    display.setBounds (displayArea);
    // The editor keeps its own canvas coordinates and only the transform shrinks it, by 317 / 1024
    // across and 190 / 400 down, so the canvas centre (512, 200) lands at (158.5, 95).
    curveEditor.setBounds (0, 0, MSEG::canvasWidth, MSEG::canvasHeight);
    curveEditor.setTransform (juce::AffineTransform::scale ((float) displayArea.getWidth() / (float) MSEG::canvasWidth,
                                                            (float) displayArea.getHeight() / (float) MSEG::canvasHeight));

    // The centre line of the row: 226 + 10 + 11 = 247, so the switch spans 236 to 258. The next
    // row follows at 247 + 22 + 14 = 283.
    const int row1 = displayArea.getBottom() + 10 + rowHeight / 2;
    syncButton.setBounds (margin, row1 - rowHeight / 2, 72, rowHeight);
    // The rate box and the note value share the place after the switch; one of them shows.
    rateRow.place (syncButton.getRight(), row1);
    divisionBox.setBounds (syncButton.getRight() + 10, row1 - rowHeight / 2, 100, rowHeight);
    modeBox.setBounds (width - margin - 112, row1 - rowHeight / 2, 112, rowHeight);

    const int row2 = row1 + rowHeight + 14;
    timeRow.place (margin - 10, row2);
}

void LfoPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (palette::panelBackground));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (juce::Colour (palette::faintFrame));
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 4.0f, 1.0f);
}
} // namespace velmora
