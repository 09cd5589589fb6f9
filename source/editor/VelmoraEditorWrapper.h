#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/VelmoraAudioProcessorEditor.h"
#include "ui/EditorCanvas.h"
#include "ui/LAF_CornerResizer.h"

namespace velmora
{
class VelmoraAudioProcessor;

/** The editor the host shows. It owns the real editor (a fixed 1074 x 1215 logical component)
    and draws it scaled by the zoom ratio, lets the window be resized at a fixed aspect ratio, and
    keeps the ratio both in the processor (survives closing the window) and in the "Velmora"
    settings file (survives restarting the application). The window never grows past the display:
    a chosen ratio too large for it is kept as the choice but shown at the largest zoom entry below
    it that fits. */
class VelmoraEditorWrapper : public juce::AudioProcessorEditor
{
public:
    explicit VelmoraEditorWrapper (VelmoraAudioProcessor& processor);
    ~VelmoraEditorWrapper() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    VelmoraAudioProcessorEditor& getEditor() noexcept { return *editor; }

    /** Makes ratio the chosen zoom (kept in the processor and the settings file) and sizes the
        window to it, or to what fits the display. */
    void setZoomRatio (double ratio);
    /** The zoom the user chose, which the window shows when the display has room for it. */
    double getChosenRatio() const noexcept { return chosenRatio; }

    /** The ratio shown for the chosen one within userArea: the chosen ratio when the whole window
        fits, else the largest zoom entry below it that fits, else the smallest entry. An empty
        area (no display known) limits nothing. */
    static double ratioFittingArea (double chosen, juce::Rectangle<int> userArea);

    /** The room the window may take: the user area of the display showing it (before it is on
        screen, the main display's), less a title bar. */
    juce::Rectangle<int> availableArea() const;
    /** Room left above the window for the title bar of the window holding it. */
    static constexpr int titleBarMargin = 40;

    /** The settings file's options: application "Velmora", suffix "settings", all users. */
    static juce::PropertiesFile::Options settingsOptions();

    /** When not empty, the settings file lives in this folder instead of the platform's
        application-data folder. Tests and the screenshot tool point it at a scratch folder so
        they never read or write the real settings. */
    static juce::String settingsFolderOverride;

    /** When not empty, the room the window may take instead of the display's (availableArea): the
        screenshot tool shows a display too small for the chosen zoom this way. */
    static juce::Rectangle<int> availableAreaOverride;


private:
    /** The file "sizeRatio" lives in: the all-users file if writable, else the user's; may be null. */
    juce::PropertiesFile* settingsFile();

    /** Sizes the window for the chosen ratio without taking the size as a new choice. */
    void showChosenRatio();
    void storeChosenRatio();
    /** Tells the about window which zoom is shown and which chosen. */
    void showZoomInAboutWindow();

    VelmoraAudioProcessor& processor;
    double chosenRatio = 1.0;
    bool sizingForZoom = false;
    LAF_CornerResizer cornerLookAndFeel;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor;
    std::unique_ptr<juce::ApplicationProperties> settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraEditorWrapper)
};
} // namespace velmora
