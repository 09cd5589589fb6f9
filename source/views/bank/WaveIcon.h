#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/Palette.h"

namespace velmora
{
class WaveformSelector;

/** One 48 x 48 thumbnail of the slot strip, standing for a slot position (not for a frame): it
    paints whatever frame currently sits in its slot, read live from the processor at paint time.
    A click selects the slot, a right-click also opens the slot menu, a drag moves, swaps or copies
    frames onto another icon. WAV files dropped on it go to the strip, which appends their frames. */
class WaveIcon : public juce::Component,
                 public juce::SettableTooltipClient,
                 public juce::DragAndDropTarget,
                 public juce::FileDragAndDropTarget
{
public:
    static constexpr juce::uint32 normalColour = palette::accent;
    static constexpr juce::uint32 fadedColour = (palette::accent & 0x00ffffff) | 0x4c000000;

    /** owner: the strip that holds the icon; index: its 0-based slot. */
    WaveIcon (WaveformSelector& owner, int index);
    ~WaveIcon() override;

    int getSlotIndex() const noexcept { return slotIndex; }
    bool isSelected = false;
    bool isDragOver = false;
    bool isHovered = false;
    juce::Colour waveColour { normalColour };

    /** The look-and-feel of this icon's menu (owned here when one is given). */
    void setMenuLookAndFeel (std::unique_ptr<juce::LookAndFeel> laf);

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    bool isInterestedInFileDrag (const juce::StringArray& paths) override;
    void filesDropped (const juce::StringArray& paths, int x, int y) override;

private:
    void showMenu();

    WaveformSelector& selector;
    const int slotIndex;
    const int slotNumber;
    const juce::String slotText;
    std::unique_ptr<juce::LookAndFeel> menuLookAndFeel;

    JUCE_DECLARE_WEAK_REFERENCEABLE (WaveIcon)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveIcon)
};
} // namespace velmora
