// Renders the envelope band and the small controls to PNG files for a visual check.
// Runs only when VELMORA_SHOTS_DIR names an output folder; otherwise it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ControlTestSupport.h"
#include "parameters/ParameterTable.h"
#include "processor/PluginProcessor.h"
#include "ui/ValueSlider.h"
#include "ui/VolumelMeter.h"
#include "views/voice/AdsrComponent.h"
#include "views/voice/FilterComponent.h"

using namespace velmora;

namespace
{
// Adds a setter that writes the inherited levelDb directly, so a chosen level can be drawn without
// any audio being processed.
struct ShotMeter : VolumelMeter
{
    using VolumelMeter::VolumelMeter;
    void show (float db) { levelDb = db; }
};

/** The envelope band and a bottom-strip sample, laid out as the editor lays them out. */
struct Band : juce::Component
{
    explicit Band (VelmoraAudioProcessor& p)
        : amp (ampEnvelopeParams, p.parameter (Param::ampAttackCurveType), p.parameter (Param::ampDecayCurveType),
               p.parameter (Param::ampReleaseCurveType)),
          filterEnvelope (filterEnvelopeParams, p.parameter (Param::filterAttackCurveType), p.parameter (Param::filterDecayCurveType),
                          p.parameter (Param::filterReleaseCurveType)),
          meter (p.getOutputMeter())
    {
        // The list names its element type because the pointers have different types and would not
        // deduce to a common one. Passing pointers leaves ownership with the members; Band only
        // becomes their parent.
        for (auto* c : std::initializer_list<juce::Component*> { &amp, &filterEnvelope, &filter, &meter, &transpose })
            addAndMakeVisible (c);
        amp.title.setText ("A M P", juce::dontSendNotification);
        filterEnvelope.title.setText ("F I L T E R", juce::dontSendNotification);
        transpose.setRange (-24.0, 24.0, 1.0);
        transpose.setValue (7.0);
        // Comes last because setSize calls resized() at once, which places the children. Without a
        // size there would be no area to snapshot.
        setSize (1074, 215);
    }

    void resized() override
    {
        // The filter shares the lower envelope's row and is added after it, so it draws on top
        // from x 519 to 1049. The meter ends at the same right edge: 913 + 136 = 1049.
        amp.setBounds (0, 8, 1074, 70);
        filterEnvelope.setBounds (0, 83, 1074, 70);
        filter.setBounds (519, 83, 530, 70);
        transpose.setBounds (105, 174, 50, 18);
        meter.setBounds (913, 184, 136, 6);
    }

    void paint (juce::Graphics& g) override
    {
        g.setGradientFill ({ juce::Colour (0xff262626), 0, 0, juce::Colour (0xff232323), (float) getWidth(), 0, false });
        g.fillRect (0, 0, getWidth(), 161);
        g.setColour (juce::Colour (0xff191919));
        g.fillRect (0, 161, getWidth(), 44);
    }

    AdsrComponent amp, filterEnvelope;
    FilterComponent filter;
    ShotMeter meter; // its timer only runs when messages are pumped, which this test never does
    ValueSlider transpose { 50, 18 };
};

// Returns void because the ASSERT macros need it. A failed one leaves this function only, and the
// calling test carries on.
void writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream starts at the end of an existing file, so an earlier picture has to go
    // first or the new PNG would be appended to it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
} // namespace

TEST (ControlShots, RenderTheEnvelopeBand)
{
    const char* dir = std::getenv ("VELMORA_SHOTS_DIR");
    // An empty value counts as unset. GTEST_SKIP returns from the test, so no folder or processor
    // is created.
    if (dir == nullptr || *dir == 0)
        GTEST_SKIP() << "set VELMORA_SHOTS_DIR to write the PNG files";

    const juce::File folder (dir);
    folder.createDirectory();

    VelmoraAudioProcessor processor;
    // Set before anything is bound: each attachment copies its parameter's current value into its
    // control on construction, so these values are what the picture shows.
    processor.setParameterValue (Param::ampAttack, (float) 0.05f);
    processor.setParameterValue (Param::ampAttackCurve, (float) 0.6f);
    processor.setParameterValue (Param::ampDecayCurve, (float) 0.5f);
    processor.setParameterValue (Param::ampReleaseCurve, (float) -0.4f);
    processor.setParameterValue (Param::ampReleaseCurveType, (float) 2);
    processor.setParameterValue (Param::filterType, (float) 19);
    processor.setParameterValue (Param::filterPower, (float) true);

    Band band (processor);
    using SA = juce::SliderParameterAttachment;
    // Held by pointer because attachments can be neither copied nor moved, which a growing vector
    // would require.
    std::vector<std::unique_ptr<SA>> sliders;
    auto bind = [&] (Param id, juce::Slider& s) { sliders.push_back (std::make_unique<SA> (processor.parameter (id), s, nullptr)); };
    bind (Param::ampAttack, band.amp.attackKnob.knob);
    bind (Param::ampDecay, band.amp.decayKnob.knob);
    bind (Param::ampSustain, band.amp.sustainKnob.knob);
    bind (Param::ampRelease, band.amp.releaseKnob.knob);
    bind (Param::ampAttackCurve, band.amp.attackCurve);
    bind (Param::ampDecayCurve, band.amp.decayCurve);
    bind (Param::ampReleaseCurve, band.amp.releaseCurve);
    bind (Param::filterAttack, band.filterEnvelope.attackKnob.knob);
    bind (Param::filterDecay, band.filterEnvelope.decayKnob.knob);
    bind (Param::filterSustain, band.filterEnvelope.sustainKnob.knob);
    bind (Param::filterRelease, band.filterEnvelope.releaseKnob.knob);
    bind (Param::filterFreq, band.filter.cutoffKnob.knob);
    bind (Param::filterRes, band.filter.resonanceKnob.knob);
    bind (Param::filterEnvAmt, band.filter.amountKnob.knob);
    // Done after binding, when the curve sliders already hold their parameters' values.
    for (auto* curve : { &band.amp.attackCurve, &band.amp.decayCurve, &band.amp.releaseCurve })
        curve->updatePreview();
    juce::ComboBoxParameterAttachment type (processor.parameter (Param::filterType), band.filter.typeBox, nullptr);
    juce::ButtonParameterAttachment power (processor.parameter (Param::filterPower), band.filter.bypassButton, nullptr);

    // One knob as if hovered, so the red read-out shows; the meter at -3 dB.
    band.amp.decayKnob.knob.showValue();
    band.meter.show (-3.0f);
    band.transpose.mouseEnter (velmora::testing::mouseEventOn (band.transpose, { 10, 9 }));

    // Drawn at twice the size, so 1074 x 215 becomes an image of 2148 x 430 pixels.
    auto image = band.createComponentSnapshot (band.getLocalBounds(), true, 2.0f);
    writePng (image, folder.getChildFile ("envelope-band.png"));

    // Attachments must let go of their sliders while these still exist. The type and power
    // attachments are declared after band, so they too are destroyed before it.
    sliders.clear();
}
