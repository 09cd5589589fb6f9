#pragma once

// The wave editor, the slot strip and the frame slider against a real processor, wired as the main
// editor wires them; shared by the bank views' tests.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "MessagePump.h"
#include "processor/PluginProcessor.h"
#include "views/bank/WaveformSelector.h"
#include "views/bank/WaveTableCompo.h"

#include <cmath>
#include <functional>

namespace velmora::testing::bankViews
{
using namespace velmora;

/** A mouse event at pos, pressed there. */
inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods, bool dragged = false)
{
    return mouseEventOn (c, pos, mods, pos, dragged);
}

inline void pump (int ms = 20) { velmora::testing::runMessageLoopFor (ms); }

/** The wave editor, the slot strip and the frame slider wired as the main editor wires them. */
struct BankViews
{
    BankViews()
    {
        frameSlider.onValueChange = [this] { selector.selectFromFrameSlider(); };
        selector.menuPresenter = [this] (juce::PopupMenu&, std::function<void (int)> answer) { ++menusShown; answer (0); };
    }

    int menusShown = 0;

    /** Fills the bank with n frames, frame i a constant of (i + 1) / 100 plus a sine, and rebuilds. */
    void makeFrames (int n)
    {
        processor.getBank().resizeWavetable (n);
        for (int i = 0; i < n; ++i)
            processor.getBank().setFrame (i, frameWithLevel (i));
        selector.rebuildIcons();
        pump();
    }

    static WaveFrame frameWithLevel (int i)
    {
        WaveFrame f {};
        for (size_t n = 0; n < f.size(); ++n)
            f[n] = 0.5f * std::sin (juce::MathConstants<float>::twoPi * (float) n / 2048.0f) + (float) (i + 1) / 100.0f;
        return f;
    }

    /** Which of the frames built by makeFrames sits in slot i (-1 for anything else). */
    int levelIn (int slot) const
    {
        for (int i = 0; i < 200; ++i)
            if (processor.getBank().getFrame (slot) == frameWithLevel (i))
                return i;
        return -1;
    }

    void expectInStep (const char* when)
    {
        SCOPED_TRACE (when);
        const int n = processor.getBank().getNumFrames();
        ASSERT_EQ (processor.getBank().getNumFrames(), n);
        ASSERT_EQ (selector.getNumIcons(), n);
        EXPECT_EQ (selector.getWidth(), juce::jmax (1024, 52 * n + 4));
        EXPECT_EQ (frameSlider.getTextValueSuffix(), " / " + juce::String (n));
        EXPECT_EQ (frameSlider.isEnabled(), n > 1);
        EXPECT_EQ (frameSlider.getMaximum(), n > 1 ? (double) n : 2.0);
        EXPECT_EQ ((int) frameSlider.getValue(), processor.getBank().getIndex() + 1);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ (selector.getIcon (i)->isSelected, i == processor.getBank().getIndex()) << "icon " << i;
        EXPECT_EQ (editor.getCanvas().getSamples(), processor.getBank().getCurrentFrame());
    }

    VelmoraAudioProcessor processor;
    juce::Slider frameSlider { juce::Slider::LinearBar, juce::Slider::TextBoxLeft };
    WaveTableCompo editor { processor.getBankEdits(), processor.getWaveEditorSpectrum() };
    WaveformSelector selector { processor.getBankEdits(), processor.getDesigners(), processor.parameter (Param::oscView), frameSlider };
};
} // namespace velmora::testing::bankViews
