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
    settings file (survives restarting the application). */
class VelmoraEditorWrapper : public juce::AudioProcessorEditor
{
public:
    explicit VelmoraEditorWrapper (VelmoraAudioProcessor& processor);
    ~VelmoraEditorWrapper() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    VelmoraAudioProcessorEditor& getEditor() noexcept { return *editor; }

    /** The settings file's options: application "Velmora", suffix "settings", all users. */
    static juce::PropertiesFile::Options settingsOptions();

    /** When not empty, the settings file lives in this folder instead of the platform's
        application-data folder. Tests and the screenshot tool point it at a scratch folder so
        they never read or write the real settings. */
    static juce::String settingsFolderOverride;


private:
    /** The file "sizeRatio" lives in: the all-users file if writable, else the user's; may be null. */
    juce::PropertiesFile* settingsFile();

    VelmoraAudioProcessor& processor;
    LAF_CornerResizer cornerLookAndFeel;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor;
    std::unique_ptr<juce::ApplicationProperties> settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraEditorWrapper)
};
} // namespace velmora
