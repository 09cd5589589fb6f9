#include "editor/GlobalInfo.h"

#include "editor/ZoomEntries.h"
#include "state/ProductIdentity.h"
#include "ui/EditorArtwork.h"
#include "ui/EditorCanvas.h"

namespace velmora
{
GlobalInfo::GlobalInfoWindow::GlobalInfoWindow()
{
    for (size_t i = 0; i < zoomButtons.size(); ++i)
        zoomButtons[i].setButtonText (zoomEntries[i].label);

    aboutImage = artwork::getAboutImage();
    setSize (800, 400);

    for (auto& button : zoomButtons)
        addAndMakeVisible (button);
}

void GlobalInfo::GlobalInfoWindow::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff3e4245));
    g.fillRoundedRectangle (bounds, 20.0f);

    g.setColour (juce::Colours::white);
    g.setFont (20.0f);
    const auto noJustification = juce::Justification (0);
    g.drawText (GlobalInfo::title, 30, 50, 600, 60, noJustification, true);
    g.drawText (GlobalInfo::credits, 30, 70, 600, 60, noJustification, true);
    g.drawText (GlobalInfo::notice, 30, 90, 600, 60, noJustification, true);

    if (aboutImage.isValid() && ! g.getClipBounds().isEmpty())
    {
        // The picture fills the right part of the panel; clipping it to the rounded outline keeps
        // the panel's top-right corner round where the picture covers it.
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path outline;
        outline.addRoundedRectangle (bounds, 20.0f);
        g.reduceClipRegion (outline);
        g.drawImageAt (aboutImage, getX() + getWidth() - 600, 0);
    }
}

void GlobalInfo::GlobalInfoWindow::resized()
{
    constexpr int buttonWidth = 60;
    constexpr int buttonHeight = 30;
    const auto count = (int) zoomButtons.size();
    const float gap = (float) (getWidth() - count * buttonWidth) / (float) (count + 1);
    const int y = getHeight() - buttonHeight - 20;

    float x = gap;
    for (auto& button : zoomButtons)
    {
        button.setBounds ((int) x, y, buttonWidth, buttonHeight);
        x = (float) (button.getX() + buttonWidth) + gap;
    }
}

//==================================================================================================
GlobalInfo::GlobalInfo()
{
    setSize (editorWidth, editorHeight);
    addAndMakeVisible (window);
}

void GlobalInfo::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x80000000));
}

void GlobalInfo::resized()
{
    window.setCentrePosition (getWidth() / 2, getHeight() / 2 - 100);
}

void GlobalInfo::mouseUp (const juce::MouseEvent&)
{
    setVisible (false);
}
} // namespace velmora
