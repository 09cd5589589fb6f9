/*
 * Adds a second display, the chirp, beneath the waveform of the shared designer view, and a toggle
 * for each of the two. Hiding a display only sets the alpha of its path to zero, so it still
 * receives new samples and is up to date when shown again.
 */
#include "views/design/ChirpPhaseCompo.h"

#include "ui/Palette.h"

namespace velmora
{
ChirpPhaseCompo::ChirpPhaseCompo (DesignerPanelModel model, const ChirpPhaseDesigner& chirpDesigner)
    : DesignerCompo (std::move (model), 10),
      chirp (chirpDesigner)
{
    // From the bottom: the chirp, the result, the curve editor.
    chirpCanvas.setCentreLineShown (true);
    addAndMakeVisible (chirpCanvas);
    // The base constructor has already added the waveform and the curve editors, so without this
    // the chirp would lie on top of them.
    chirpCanvas.toBehind (&waveCanvas);
    waveCanvas.setCentreLineShown (false);

    for (auto* toggle : { &viewWaveButton, &viewChirpButton })
    {
        toggle->setClickingTogglesState (true);
        toggle->setToggleState (true, juce::dontSendNotification);
        toggle->setLookAndFeel (&buttonLookAndFeel);
        toggle->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        toggle->onClick = [this] { applyDisplayToggles(); };
        addAndMakeVisible (*toggle);
    }
    viewWaveButton.setTooltip ("Shows or hides the waveform");
    viewChirpButton.setTooltip ("Shows or hides the chirp the phases follow");
    // The toggles were switched on without a notification, so onClick has not run and the colours
    // are set here.
    applyDisplayToggles();

    finishConstruction();
}

ChirpPhaseCompo::~ChirpPhaseCompo()
{
    viewWaveButton.setLookAndFeel (nullptr);
    viewChirpButton.setLookAndFeel (nullptr);
}

void ChirpPhaseCompo::applyDisplayToggles()
{
    chirpCanvas.setPathColour (juce::Colour (chirpColour).withAlpha (viewChirpButton.getToggleState() ? chirpShownAlpha : 0.0f));
    waveCanvas.setPathColour (juce::Colour (palette::accent).withAlpha (viewWaveButton.getToggleState() ? waveShownAlpha : 0.0f));
}

void ChirpPhaseCompo::showResult()
{
    chirpCanvas.setSamples (chirp.getChirpSignal());
    chirpCanvas.repaint();
    DesignerCompo::showResult();
}

void ChirpPhaseCompo::resized()
{
    DesignerCompo::resized();
    chirpCanvas.setBounds (curveArea);
    placeToggle (viewWaveButton, leftToggleCentreX);
    placeToggle (viewChirpButton, rightToggleCentreX);
}
} // namespace velmora
