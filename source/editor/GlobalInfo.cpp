/*
 * Draws a dimming layer with an about panel on it and keeps the row of zoom buttons in step with
 * the editor's zoom. Buttons and zoom entries share one index, so a position in one array must
 * mean the same zoom in the other. The panel, a member, sets its own fixed size before the
 * overlay's constructor body runs, and the overlay only places it. showZoom rewrites the light,
 * mark and tooltip of every button on each call, so nothing from an earlier call remains.
 */
#include "editor/GlobalInfo.h"

#include "editor/ZoomEntries.h"
#include "state/ProductIdentity.h"
#include "ui/EditorArtwork.h"
#include "ui/EditorCanvas.h"
#include "ui/Palette.h"

namespace velmora
{
GlobalInfo::GlobalInfoWindow::GlobalInfoWindow()
{
    for (size_t i = 0; i < zoomButtons.size(); ++i)
    {
        auto& button = zoomButtons[i];
        button.setButtonText (zoomEntries[i].label);
        // Lit (the accent, dark text) for the zoom shown.
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (palette::accent));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (palette::darkBackground));
    }
    // No zoom is known yet: this leaves the buttons unlit but gives each its basic tooltip.
    showZoom (-1, -1);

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

void GlobalInfo::GlobalInfoWindow::showZoom (int shown, int chosen)
{
    // With shown 3 and chosen 7, button 3 is lit and explains the difference, button 7 gets the
    // faint mark and the long tooltip, and the rest stay plain. A shown of -1 lights none, and a
    // chosen of -1 or equal to shown means nothing is capped. Both must stay below the number of
    // buttons, as they index zoomEntries.
    const bool capped = chosen >= 0 && chosen != shown;
    for (int i = 0; i < (int) zoomButtons.size(); ++i)
    {
        auto& button = zoomButtons[(size_t) i];
        const juce::String label = zoomEntries[(size_t) i].label;
        juce::String tip = "Shows the editor at " + label;
        if (capped && i == chosen)
            tip = label + " is chosen, but the display has no room for it: the editor is shown at "
                + (shown >= 0 ? juce::String (zoomEntries[(size_t) shown].label) : juce::String ("the largest size that fits"))
                + ". On a larger display it opens at " + label + " again.";
        else if (capped && i == shown)
            tip = "Shown now: the chosen " + juce::String (zoomEntries[(size_t) chosen].label) + " does not fit this display";
        else if (i == shown)
            tip = "Shown now";

        // Without a notification, lighting a button here does not set off handlers attached to it,
        // so showing a zoom does not choose one.
        button.setToggleState (i == shown, juce::dontSendNotification);
        // The choice the display cannot show keeps a faint mark.
        if (capped && i == chosen)
            button.setColour (juce::TextButton::buttonColourId, juce::Colour (palette::accent).withAlpha (0.35f));
        else
            button.removeColour (juce::TextButton::buttonColourId);
        button.setTooltip (tip);
    }
}

void GlobalInfo::GlobalInfoWindow::resized()
{
    constexpr int buttonWidth = 60;
    constexpr int buttonHeight = 30;
    const auto count = (int) zoomButtons.size();
    const float gap = (float) (getWidth() - count * buttonWidth) / (float) (count + 1);
    const int y = getHeight() - buttonHeight - 20;

    // At 800 pixels ten buttons leave 200, so gap is 200 / 11 = 18.18. Each step restarts from the
    // truncated position: the buttons start at 18, 96, 174 and so on to 720, which ends the last
    // one at 780.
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
