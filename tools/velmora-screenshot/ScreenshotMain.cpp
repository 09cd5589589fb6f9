// Renders the whole editor off-screen at 100 % into PNG files: the three designer views with their
// default curves, the Arc Phase and Chirp Phase views with drawn curves, the wave editor view with a
// small bank, the same with the about overlay open, and the same again scanning the bank with the
// voice settings changed; then the pop-ups at 50 % and 200 % (a curve editor menu drawn where it opens,
// the preset save dialog), which needs a display with room for the 200 % window; and the about
// window when the display has no room for the zoom chosen, and the output clipping (the clip light);
// the preset browser's list opened on a changed factory preset, then filtered to its category;
// the sweep dialog of the Chirp Phase view, and the wave editor scanning the swept wavetable.
// Usage: velmora-screenshot <output folder>.
// The editor's settings file and the preset folders go to a scratch folder, so the real settings
// and presets are never touched.
#include "MessagePump.h"
#include "WindowManagerAtoms.h"
#include "design/DesignerSweep.h"
#include "editor/VelmoraEditorWrapper.h"
#include "factory/FactoryLibrary.h"
#include "processor/PluginProcessor.h"
#include "views/shared/PresetBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

bool writeImage (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

bool writePng (juce::Component& component, const juce::File& file)
{
    return writeImage (component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f), file);
}

/** The window on screen with the open menu window (a window of its own) drawn over it where it
    shows, both at their screen size. */
juce::Image windowWithMenu (juce::Component& window)
{
    auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* menu = desktop.getComponent (i);
        if (menu->getName() != "menu" || ! menu->isVisible())
            continue;
        const auto onScreen = menu->getScreenBounds();
        const float scale = (float) onScreen.getWidth() / (float) menu->getWidth();
        const auto menuImage = menu->createComponentSnapshot (menu->getLocalBounds(), true, scale);
        juce::Graphics g (image);
        g.drawImageAt (menuImage, onScreen.getX() - window.getScreenX(), onScreen.getY() - window.getScreenY());
    }
    return image;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: velmora-screenshot <output folder>\n";
        return 2;
    }

    velmora::testing::createWindowManagerAtoms(); // before JUCE looks them up
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File outDir = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    outDir.createDirectory();

    const auto scratch = juce::File::createTempFile ("velmora-screenshot-settings");
    scratch.createDirectory();
    velmora::VelmoraEditorWrapper::settingsFolderOverride = scratch.getFullPathName();
    scratch.getChildFile ("home").createDirectory();
    ::setenv ("HOME", scratch.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
    velmora::installFactoryContent();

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

    {
        // The Modulation view with routes in use and a note sounding: LFO 1 sweeps the cutoff with
        // the mod wheel as its via, LFO 2 plays a drawn shape into the position, LFO 3 is synced.
        using velmora::Param;
        using velmora::ModSource;
        using velmora::ModDestination;
        velmora::VelmoraAudioProcessor processor;
        fillDemoBank (processor);
        const auto& lfo2 = velmora::lfoParams[1];
        const auto& lfo3 = velmora::lfoParams[2];
        const std::pair<Param, float> settings[] {
            { Param::oscView, 3.0f }, { Param::oscSelect, 3.0f }, { Param::wtScan, 1.0f }, { Param::wtPosition, 0.3f },
            { Param::filterFreq, 2000.0f }, { Param::filterRes, 0.3f },
            { Param::lfo1Rate, 0.5f }, { lfo2.shape, (float) velmora::LfoShape::curve }, { lfo2.mode, (float) velmora::LfoMode::free },
            { lfo3.shape, (float) velmora::LfoShape::smoothRandom }, { lfo3.sync, 1.0f }, { lfo3.delay, 0.5f }, { lfo3.fade, 1.5f },
            { velmora::macroParams[0], 0.4f }, { velmora::macroParams[2], 0.75f },
            { velmora::routeParams[0].source, (float) ModSource::lfo1 }, { velmora::routeParams[0].destination, (float) ModDestination::cutoff },
            { velmora::routeParams[0].amount, 0.4f }, { velmora::routeParams[0].via, (float) ModSource::modWheel },
            { velmora::routeParams[1].source, (float) ModSource::lfo2 }, { velmora::routeParams[1].destination, (float) ModDestination::position },
            { velmora::routeParams[1].amount, 0.35f },
            { velmora::routeParams[2].source, (float) ModSource::velocity }, { velmora::routeParams[2].destination, (float) ModDestination::resonance },
            { velmora::routeParams[2].amount, 0.5f },
            { velmora::routeParams[3].source, (float) ModSource::macro1 }, { velmora::routeParams[3].destination, (float) ModDestination::width },
            { velmora::routeParams[3].amount, -0.6f },
        };
        for (const auto& [param, value] : settings)
            processor.setParameterValue (param, value);
        auto& curve = processor.getLfoCurves().getCurve (1);
        curve.points = { { 0, 0, 399, 1 }, { 3, 200, 0, 4 }, { 1, 400, 300, 6 }, { 1, 600, 100, 6 }, { 3, 820, 399, 2 }, { 2, 1023, 200, 1 } };
        processor.getLfoCurves().publish (1);
        processor.lfoCurveChanged (1);

        velmora::VelmoraEditorWrapper wrapper (processor);
        auto& editor = wrapper.getEditor();
        editor.setZoom (5); // 100 %
        editor.refreshAll();

        // A note and a mod wheel half up, played for a third of a second.
        processor.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 0);
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        for (int block = 0; block < 30; ++block)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
            midi.clear();
        }

        editor.modulationTargets.refresh();
        velmora::testing::runMessageLoopFor (50);
        shoot (wrapper, "editor-modulation-ranges.png");

        editor.modulationButton.triggerClick();
        editor.modulationPanel.refresh();
        velmora::testing::runMessageLoopFor (50);
        shoot (wrapper, "editor-modulation.png");

        // The effects: drive and delay (synced, ping-pong) and reverb on, the chorus off.
        const std::pair<Param, float> effects[] { { Param::fxDriveOn, 1.0f }, { Param::fxDrive, 18.0f }, { Param::fxDelayOn, 1.0f },
                                                  { Param::fxDelayPingPong, 1.0f }, { Param::fxReverbOn, 1.0f }, { Param::fxReverbSize, 0.7f } };
        for (const auto& [param, value] : effects)
            processor.setParameterValue (param, value);
        editor.effectsButton.triggerClick();
        velmora::testing::runMessageLoopFor (50);
        editor.effectsPanel.refresh();
        shoot (wrapper, "editor-effects.png");
    }

    {
        // 200 % chosen on a display with room for 100 % only: the about window lights "100%",
        // marks "200%" and says why in its tooltip, shown here as the pointer would show it.
        velmora::VelmoraEditorWrapper::availableAreaOverride = { 0, 40, 1300, 1300 };
        velmora::VelmoraAudioProcessor processor;
        velmora::VelmoraEditorWrapper wrapper (processor);
        auto& editor = wrapper.getEditor();
        editor.setZoom (9);
        editor.aboutOverlay.setVisible (true);
        auto& capped = editor.aboutOverlay.window.zoomButtons[9];
        const auto tipAt = editor.getLocalPoint (&capped, capped.getLocalBounds().getCentre());
        velmora::testing::runMessageLoopFor (50);
        // Shown after the pump: the tooltip window's timer hides a tip shown by hand as soon as no
        // component is under the (virtual display's idle) pointer. The tip is a child of the
        // editor, so the snapshot holds it without a paint of the screen.
        editor.tooltipWindow.displayTip (editor.localPointToGlobal (tipAt), capped.getTooltip());
        shoot (wrapper, "editor-about-capped.png");
        editor.tooltipWindow.hideTip();
        velmora::VelmoraEditorWrapper::availableAreaOverride = {};
    }

    {
        // Four notes of the default sound go far above full scale: the clip light is lit.
        velmora::VelmoraAudioProcessor processor;
        velmora::VelmoraEditorWrapper wrapper (processor);
        auto& editor = wrapper.getEditor();
        editor.setZoom (5);
        processor.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer chord;
        for (const int note : { 48, 55, 64, 67 })
            chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        for (int block = 0; block < 20; ++block)
        {
            processor.processBlock (buffer, chord);
            chord.clear();
        }
        editor.levelMeter.timerCallback();
        editor.clipLight.timerCallback();
        velmora::testing::runMessageLoopFor (50);
        shoot (wrapper, "editor-clip.png");
    }

    {
        // The browser: two presets of the user's, then the factory presets by category; a factory
        // preset loaded and changed (the marker), the list opened, then filtered to the preset's category.
        velmora::VelmoraAudioProcessor processor;
        const auto folder = processor.getPresetStore().getFolder (velmora::mainPresetKind);
        for (const char* name : { "My Bass", "Evening Pad" })
            processor.savePreset (velmora::mainPresetKind, folder.getChildFile (juce::String (name) + ".velmora"));
        const auto& library = velmora::FactoryLibrary::get();
        int shown = 0;
        while (shown + 1 < library.getNumPresets() && library.getPresetInfo (shown).category != "Pad")
            ++shown;
        processor.loadFactoryPreset (shown);
        processor.setParameterValue (velmora::Param::filterFreq, 1200.0f);

        velmora::VelmoraEditorWrapper wrapper (processor);
        auto& editor = wrapper.getEditor();
        editor.setZoom (5);
        wrapper.setTopLeftPosition (0, 0);
        wrapper.addToDesktop (0);
        wrapper.setVisible (true);
        velmora::testing::runMessageLoopFor (600); // the marker's poll

        // The list as it opens (drawn at once: a menu of a window without focus closes soon), then
        // the same filtered to the category of the loaded preset.
        const auto& categories = velmora::factoryCategories;
        const int category = (int) (std::find_if (categories.begin(), categories.end(), [] (const char* c) { return juce::String (c) == "Pad"; })
                                    - categories.begin());
        for (const auto& [filter, name] : { std::pair<int, const char*> { velmora::PresetBar::allFilter, "editor-browser.png" },
                                            { velmora::PresetBar::firstCategoryFilter + category, "editor-browser-category.png" } })
        {
            editor.mainPresetBar.handleFilterMenuResult (velmora::PresetBar::filterMenuBase + filter);
            velmora::testing::runMessageLoopFor (50);
            juce::Desktop::setMousePosition (editor.presetBox.getScreenBounds().getCentre());
            velmora::testing::runMessageLoopFor (50);
            editor.presetBox.showPopup();
            velmora::testing::runMessageLoopFor (5);
            const auto file = outDir.getChildFile (name);
            if (writeImage (windowWithMenu (wrapper), file))
                std::cout << file.getFullPathName() << "\n";
            else
                ++failures;
            juce::PopupMenu::dismissAllActiveMenus();
            velmora::testing::runMessageLoopFor (100);
        }
        wrapper.removeFromDesktop();
    }

    {
        // A swept wavetable: the Chirp Phase designer with a drawn curve, its sweep dialog, then the
        // wave editor scanning the 32 frames it made.
        velmora::VelmoraAudioProcessor processor;
        drawDemoCurves (processor);
        processor.initialiseDesigners();
        velmora::VelmoraEditorWrapper wrapper (processor);
        auto& editor = wrapper.getEditor();
        editor.setZoom (5);
        editor.viewButtons[1].triggerClick();
        editor.chirpPhasePanel.showSweepDialog();
        velmora::testing::runMessageLoopFor (50);
        shoot (wrapper, "editor-sweep-dialog.png");
        if (auto* dialog = editor.chirpPhasePanel.getSweepDialog())
        {
            // A ratio that ends far from where it starts, so the frames differ at a glance.
            dialog->endField.setText ("12", false);
            dialog->okButton.triggerClick();
        }
        velmora::testing::runMessageLoopFor (50);

        processor.setParameterValue (velmora::Param::wtPosition, 0.45f);
        processor.getBank().selectFrame (14);
        editor.viewButtons[3].triggerClick();
        editor.slotSelector.setScanPositionSource ([] { return 0.45f; });
        velmora::testing::runMessageLoopFor (50);
        shoot (wrapper, "editor-sweep.png");
    }

    // The pop-ups follow the zoom: a menu and the save dialog at 50 % and 200 %.
    for (const auto& [zoomIndex, name] : { std::pair<int, const char*> { 0, "50" }, { 9, "200" } })
    {
        velmora::VelmoraAudioProcessor processor;
        velmora::VelmoraEditorWrapper wrapper (processor);
        auto& editor = wrapper.getEditor();
        editor.setZoom (zoomIndex);
        wrapper.setTopLeftPosition (0, 0);
        wrapper.addToDesktop (0);
        wrapper.setVisible (true);
        velmora::testing::runMessageLoopFor (100);

        auto& curve = editor.arcPhasePanel.getCurveEditor (0);
        const auto at = curve.localPointToGlobal (juce::Point<int> (300, 150));
        juce::Desktop::setMousePosition (at);
        velmora::testing::runMessageLoopFor (50);
        const auto now = juce::Time::getCurrentTime();
        curve.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 300.0f, 150.0f },
                                           juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                                           juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                           &curve, &curve, now, { 300.0f, 150.0f }, now, 1, false));
        velmora::testing::runMessageLoopFor (5); // drawn as soon as it shows
        const auto menuFile = outDir.getChildFile (juce::String ("editor-menu-") + name + ".png");
        if (writeImage (windowWithMenu (wrapper), menuFile))
            std::cout << menuFile.getFullPathName() << "\n";
        else
            ++failures;
        juce::PopupMenu::dismissAllActiveMenus();
        velmora::testing::runMessageLoopFor (100);

        editor.saveAsButton.triggerClick();
        velmora::testing::runMessageLoopFor (200);
        shoot (wrapper, (juce::String ("editor-file-dialog-") + name + ".png").toRawUTF8());
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        velmora::testing::runMessageLoopFor (100);
        wrapper.removeFromDesktop();
    }

    scratch.deleteRecursively();
    return failures == 0 ? 0 : 1;
}
