#pragma once

#include "design/ChirpPhaseDesigner.h"
#include "views/design/DesignerCompo.h"

namespace velmora
{
/** The Chirp Phase designer view: the sawtooth spectrum with the harmonic phases of a chirp whose
    frequency follows one curve ("MSEG_CHIRP") times the "Chirp Ratio" knob (CHIRP_PHASE_HZ, 10
    pixels of drag for its range). Under the result it shows the chirp itself; "View Wave" and
    "View Chirp" show or hide the two displays. */
class ChirpPhaseCompo : public DesignerCompo
{
public:
    /** model.designer: chirp, the Chirp Phase designer, whose chirp the view also shows. */
    ChirpPhaseCompo (DesignerPanelModel model, const ChirpPhaseDesigner& chirp);
    ~ChirpPhaseCompo() override;

    WaveDrawCanvas& getChirpCanvas() noexcept { return chirpCanvas; }
    juce::TextButton& getViewWaveButton() noexcept { return viewWaveButton; }
    juce::TextButton& getViewChirpButton() noexcept { return viewChirpButton; }

    void resized() override;

    /** Path colours of the two displays, and their alpha while shown. */
    static constexpr juce::uint32 chirpColour = 0xff808080;
    static constexpr float chirpShownAlpha = 0.5f;
    static constexpr float waveShownAlpha = 1.0f;

private:
    void showResult() override;
    void applyDisplayToggles();

    const ChirpPhaseDesigner& chirp;
    WaveDrawCanvas chirpCanvas;
    juce::TextButton viewWaveButton { "View Wave" };
    juce::TextButton viewChirpButton { "View Chirp" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChirpPhaseCompo)
};
} // namespace velmora
