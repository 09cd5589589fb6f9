/*
 * Paints one slot of the strip and turns mouse, menu and drag events into calls on the owning
 * WaveformSelector, which does all the bank work. The icon itself holds only a fixed slot index
 * and some display state: hover and drag-over are set by the events here, while the strip sets the
 * selection mark and the wave colour. A press selects the slot first, then opens the menu or, as
 * the mouse moves, starts a drag that carries the slot index. The icon that receives the drop
 * reads that index back and passes both slots to the strip.
 */
#include "views/bank/WaveIcon.h"

#include "bank/WavetableBank.h"
#include "ui/Palette.h"
#include "views/bank/WaveformSelector.h"

namespace velmora
{
WaveIcon::WaveIcon (WaveformSelector& owner, int index)
    : selector (owner), slotIndex (index), slotNumber (index + 1), slotText (juce::String (index + 1))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setSize (48, 48);
    setTooltip ("Frame " + slotText + ": click to select it; drag it onto another frame to move, swap or copy it (the "
                "right-button menu chooses which); right-click: copy, paste, take the designer's waveform, remove; drop WAV "
                "files here to add their frames");
}

WaveIcon::~WaveIcon() = default;

void WaveIcon::setMenuLookAndFeel (std::unique_ptr<juce::LookAndFeel> laf)
{
    menuLookAndFeel = std::move (laf);
}

//==================================================================================================
void WaveIcon::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::tableBackground));

    const auto& bank = selector.getBank();
    // A slot past the bank's end gets no waveform, just background, number and border.
    if (juce::isPositiveAndBelow (slotIndex, bank.getNumFrames()))
    {
        // Read live: the icon stands for a slot, and shows whatever frame sits there now.
        const auto& s = bank.getFrame (slotIndex);
        juce::Path path;
        // A path element takes three values (a marker, x and y), so this covers one line per
        // sample plus the starting point.
        path.preallocateSpace ((int) s.size() * 3 + 3);
        // A sample of 1 lands at y = 2, 0 at y = 24 and -1 at y = 46, which leaves room for the
        // stroke. At 42 samples a pixel, sample 2016 reaches the right edge at x = 48.
        path.startNewSubPath (-1.0f, 24.0f - s[0] * 22.0f);
        for (size_t n = 0; n < s.size(); ++n)
            path.lineTo ((float) n / 42.0f, 24.0f - s[n] * 22.0f);
        g.setColour (waveColour);
        g.strokePath (path, juce::PathStrokeType (1.5f));
    }

    g.setColour (juce::Colour (palette::iconWave));
    g.setFont (12.0f);
    g.drawText (slotText, juce::Rectangle<int> (0, 15, 48, 48), juce::Justification::centred, true);

    juce::Colour border = isSelected ? juce::Colour (palette::accent) : juce::Colour (0x33ffffff);
    // Later tests win: a drop target outranks the selection, which outranks hovering.
    if (isHovered && ! isSelected)
        border = juce::Colour (palette::iconWave);
    if (isDragOver)
        border = juce::Colour (palette::dropTarget);
    g.setColour (border);
    g.drawRect (getLocalBounds(), 1);
}

//==================================================================================================
void WaveIcon::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    repaint();
}

void WaveIcon::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void WaveIcon::mouseDown (const juce::MouseEvent& e)
{
    selector.selectSlot (slotIndex);
    repaint();

    if (e.mods.isRightButtonDown())
        showMenu();
}

void WaveIcon::showMenu()
{
    auto menu = selector.fillIconMenu();
    menu.setLookAndFeel (menuLookAndFeel.get());
    const int index = slotIndex;
    // The answer can arrive after a rebuild has deleted this icon, so the callback captures the
    // index and a safe pointer to the strip instead of this.
    auto onResult = [safeSelector = juce::Component::SafePointer<WaveformSelector> (&selector), index] (int result)
    {
        if (auto* s = safeSelector.getComponent())
            s->handleMenuResult (result, index);
    };
    showContextMenu (menu, selector.menuPresenter, *this, std::move (onResult));
}

void WaveIcon::mouseDrag (const juce::MouseEvent& e)
{
    // Drag events keep coming while the mouse moves; the second test stops them from starting
    // another drag.
    if (! e.mods.isLeftButtonDown() || selector.isDragAndDropActive())
        return;
    selector.startDragging (juce::var (slotIndex), this, juce::ScaledImage(), false, nullptr, &e.source);
}

//==================================================================================================
void WaveIcon::itemDragEnter (const SourceDetails&)
{
    selector.showDragLabelOver (this);
    isDragOver = true;
    repaint();
}

void WaveIcon::itemDragExit (const SourceDetails&)
{
    selector.showDragLabelOver (nullptr);
    isDragOver = false;
    repaint();
}

void WaveIcon::itemDropped (const SourceDetails& details)
{
    // JUCE sends no itemDragExit when an item is dropped, so the highlight has to be cleared here.
    isDragOver = false;
    repaint();
    const int source = (int) details.description;
    if (source != slotIndex)
        selector.handleDrop (source, slotIndex);
}
//==================================================================================================
bool WaveIcon::isInterestedInFileDrag (const juce::StringArray& paths)
{
    return selector.isInterestedInFileDrag (paths);
}

void WaveIcon::filesDropped (const juce::StringArray& paths, int x, int y)
{
    const auto inStrip = selector.getLocalPoint (this, juce::Point<int> (x, y));
    selector.filesDropped (paths, inStrip.x, inStrip.y);
}
} // namespace velmora
