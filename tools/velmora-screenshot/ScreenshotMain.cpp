// Renders the whole editor off-screen at 100 % into PNG files: the three designer views with their
// default curves, the Arc Phase and Chirp Phase views with drawn curves, the wave editor view with a
// small bank, the same with the about overlay open, and the same again scanning the bank with the
// voice settings changed. Usage: velmora-screenshot <output folder>.
// The editor's settings file goes to a scratch folder, so the real settings are never touched.
#include "MessagePump.h"
#include "editor/VelmoraEditorWrapper.h"
#include "processor/PluginProcessor.h"

#include <cmath>
#include <iostream>

namespace
{
/** A few recognisable frames so the slot strip and the wave editor show something. */
void fillDemoBank (velmora::VelmoraAudioProcessor& processor)
{
    for (int n = 0; n < 5; ++n)
    {
        velmora::WaveFrame frame {};
        for (int i = 0; i < velmora::frameSize; ++i)
        {
            const double t = (double) i / velmora::frameSize;
            double value = 0.0;
            for (int k = 1; k <= 1 + n * 3; ++k)
                value += std::sin (2.0 * juce::MathConstants<double>::pi * k * t) / k;
            frame[(size_t) i] = (float) (value * 0.55);
        }
        if (n > 0)
            processor.getBank().appendFrame();
        processor.getBank().setFrame (n, frame);
    }
    processor.getBank().selectFrame (2);
}

/** Curves drawn by hand: anchors and weighted control points, as a user would leave them. */
void drawDemoCurves (velmora::VelmoraAudioProcessor& processor)
{
    using velmora::MsegPoint;
    auto& designers = processor.getDesigners();
    designers.getCurve (velmora::arcCurveSlot).points = {
        { MsegPoint::startPoint, 0.0f, 380.0f, 1 }, { MsegPoint::controlPoint, 180.0f, 20.0f, 3 },
        { MsegPoint::anchorPoint, 400.0f, 200.0f, 6 }, { MsegPoint::controlPoint, 620.0f, 390.0f, 2 },
        { MsegPoint::controlPoint, 800.0f, 60.0f, 1 }, { MsegPoint::endPoint, 1023.0f, 120.0f, 1 } };
    designers.getCurve (velmora::chirpCurveSlot).points = {
        { MsegPoint::startPoint, 0.0f, 0.0f, 1 }, { MsegPoint::anchorPoint, 300.0f, 150.0f, 6 },
        { MsegPoint::controlPoint, 650.0f, 390.0f, 4 }, { MsegPoint::endPoint, 1023.0f, 60.0f, 1 } };
}

bool writePng (juce::Component& component, const juce::File& file)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: velmora-screenshot <output folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File outDir = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    outDir.createDirectory();

    const auto scratch = juce::File::createTempFile ("velmora-screenshot-settings");
    scratch.createDirectory();
    velmora::VelmoraEditorWrapper::settingsFolderOverride = scratch.getFullPathName();

    int failures = 0;
    const auto shoot = [&] (juce::Component& component, const char* name)
    {
        const auto file = outDir.getChildFile (name);
        if (writePng (component, file))
            std::cout << file.getFullPathName() << "\n";
        else
            ++failures;
    };

    {
        velmora::VelmoraAudioProcessor processor;
        fillDemoBank (processor);
        velmora::VelmoraEditorWrapper wrapper (processor);
        auto& editor = wrapper.getEditor();
        editor.setZoom (5); // 100 %

        // The designer views, each also the sounding source, with their default curves.
        const std::array<const char*, 3> designerShots { "editor-arc-phase.png", "editor-chirp-phase.png", "editor-sine.png" };
        for (int view = 0; view < (int) designerShots.size(); ++view)
        {
            editor.viewButtons[(size_t) view].triggerClick();
            editor.sourceButtons[(size_t) view].triggerClick();
            velmora::testing::runMessageLoopFor (50);
            shoot (wrapper, designerShots[(size_t) view]);
        }

        // Hand-drawn curves on the Arc Phase and Chirp Phase views.
        drawDemoCurves (processor);
        editor.refreshAll();
        for (int view = 0; view < 2; ++view)
        {
            editor.viewButtons[(size_t) view].triggerClick();
            velmora::testing::runMessageLoopFor (50);
            shoot (wrapper, view == 0 ? "editor-arc-phase-drawn.png" : "editor-chirp-phase-drawn.png");
        }
    }

    {
        velmora::VelmoraAudioProcessor processor;
        fillDemoBank (processor);
        processor.setParameterValue (velmora::Param::oscView, (float) (3));
        processor.setParameterValue (velmora::Param::oscSelect, (float) (3));

        velmora::VelmoraEditorWrapper wrapper (processor);
        auto& editor = wrapper.getEditor();
        editor.setZoom (5); // 100 %
        editor.refreshAll();
        shoot (wrapper, "editor-wave-table.png");

        editor.aboutOverlay.setVisible (true);
        shoot (wrapper, "editor-about.png");
        editor.aboutOverlay.setVisible (false);

        // Scanning the bank, with the voice settings away from their defaults. Nothing plays here,
        // so a stand-in gives the slot strip the position a voice would play.
        using velmora::Param;
        const std::pair<Param, float> settings[] {
            { Param::wtScan, 1.0f }, { Param::wtPosition, 0.6f },    { Param::wtEnvAmt, -0.25f },  { Param::voices, 8.0f },
            { Param::unison, 3.0f }, { Param::unisonDetune, 12.5f }, { Param::unisonWidth, 0.8f }, { Param::velocity, 0.5f },
        };
        for (const auto& [param, value] : settings)
            processor.setParameterValue (param, value);
        editor.slotSelector.setScanPositionSource ([] { return 0.6f; });
        velmora::testing::runMessageLoopFor (50);
        shoot (wrapper, "editor-wave-table-scan.png");
    }

    scratch.deleteRecursively();
    return failures == 0 ? 0 : 1;
}
