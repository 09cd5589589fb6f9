// Renders the whole editor off-screen at 100 % into PNG files: the wave editor view with a small
// bank, and the same with the about overlay open. Usage: velmora-screenshot <output folder>.
// The editor's settings file goes to a scratch folder, so the real settings are never touched.
#include "editor/view/VelmoraEditorWrapper.h"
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
            processor.getBank().appendFrame ();
        processor.getBank().setFrame (n, frame);
    }
    processor.getBank().selectFrame (2);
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
    {
        velmora::VelmoraAudioProcessor processor;
        fillDemoBank (processor);
        processor.apvts.getParameterAsValue (velmora::ids::oscView).setValue (3);
        processor.apvts.getParameterAsValue (velmora::ids::oscSelect).setValue (3);

        velmora::VelmoraEditorWrapper wrapper (processor, processor.apvts);
        auto& editor = wrapper.getEditor();
        editor.setZoom (5); // 100 %
        editor.refreshAll();

        const auto waveEditorShot = outDir.getChildFile ("editor-wave-table.png");
        const auto aboutShot = outDir.getChildFile ("editor-about.png");

        if (writePng (wrapper, waveEditorShot))
            std::cout << waveEditorShot.getFullPathName() << "\n";
        else
            ++failures;

        editor.aboutOverlay.setVisible (true);
        if (writePng (wrapper, aboutShot))
            std::cout << aboutShot.getFullPathName() << "\n";
        else
            ++failures;
    }

    scratch.deleteRecursively();
    return failures == 0 ? 0 : 1;
}
