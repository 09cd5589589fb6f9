#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

#include "engine/WaveFrame.h"
#include "ui/Palette.h"

namespace velmora
{
/** Display-only waveform view of the designers and the wave editor: 1024 x 400 pixels showing its own
    copy of one 2048-sample frame, full scale spanning y 1 to 399. It takes no mouse input; the owner
    copies new samples in with setSamples and repaints it. */
class WaveDrawCanvas : public juce::Component
{
public:
    WaveDrawCanvas();

    /** Copies the frame into the canvas (does not repaint). */
    void setSamples (const WaveFrame& frame) noexcept { samples = frame; }
    /** Copies the frame into the canvas and repaints where the waveform changed. */
    void showSamples (const WaveFrame& frame);
    const WaveFrame& getSamples() const noexcept { return samples; }

    void setCentreLineShown (bool shouldShow);
    void setPathColour (juce::Colour c)       { pathColour = c; repaint(); }
    juce::Colour getPathColour() const noexcept { return pathColour; }

    void paint (juce::Graphics&) override;

    /** Columns where the waveform turns faster than a stroked path can show (painted as the
        vertical span the stroke covers in each column rather than as a path). */
    static std::array<bool, frameSize / 2> findDenseColumns (const WaveFrame& frame) noexcept;

private:
    /** Fills the dense columns' spans [tops, bottoms], antialiased at their ends. */
    void paintSpans (juce::Graphics&, const std::array<bool, frameSize / 2>& dense, const std::array<float, frameSize / 2>& tops,
                     const std::array<float, frameSize / 2>& bottoms, int firstColumn, int lastColumn) const;

    WaveFrame samples {};
    bool centreLineShown = true;
    juce::Colour pathColour { palette::accent };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveDrawCanvas)
};
} // namespace velmora
