#include "editor/VelmoraEditorWrapper.h"

#include "processor/PluginProcessor.h"
#include "ui/Palette.h"

#include <cmath>

namespace velmora
{
juce::String VelmoraEditorWrapper::settingsFolderOverride;

juce::PropertiesFile::Options VelmoraEditorWrapper::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = productName;
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    // An absolute folder name replaces the platform folder (JUCE resolves it as a child path).
    options.folderName = settingsFolderOverride;
    return options;
}

VelmoraEditorWrapper::VelmoraEditorWrapper (VelmoraAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p)
{
    editor = std::make_unique<VelmoraAudioProcessorEditor> (*this, p);
    addAndMakeVisible (*editor);

    settings = std::make_unique<juce::ApplicationProperties>();
    settings->setStorageParameters (settingsOptions());

    if (auto* constrainer = getConstrainer())
    {
        constrainer->setFixedAspectRatio ((double) editorWidth / (double) editorHeight);
        constrainer->setSizeLimits (editorWidth / 8, editorHeight / 8, editorWidth * 2, editorHeight * 2);
    }

    // Without a settings file the processor's ratio still carries the zoom across a reopen.
    double ratio = (double) processor.getSizeRatio();
    if (auto* file = settingsFile())
        ratio = file->getDoubleValue ("sizeRatio", 1.0);

    // A corrupt or hand-edited value must not open an unusable window: keep it within the
    // limits the resize corner allows.
    if (! std::isfinite (ratio) || ratio <= 0.0)
        ratio = 1.0;
    ratio = juce::jlimit (0.125, 2.0, ratio);

    setResizable (true, true);
    // Truncated, but past the rounding error of the stored single-precision ratio (width / 1074):
    // a bare truncation turns 751 / 1074 * 1074 into 750 and shrinks the window by a pixel on
    // every reopen.
    constexpr double ratioError = 1.0e-3;
    setSize ((int) (editorWidth * ratio + ratioError), (int) (editorHeight * ratio + ratioError));

    if (resizableCorner != nullptr)
        resizableCorner->setLookAndFeel (&cornerLookAndFeel);
}

VelmoraEditorWrapper::~VelmoraEditorWrapper()
{
    if (resizableCorner != nullptr)
        resizableCorner->setLookAndFeel (nullptr);

    if (settings != nullptr)
        settings->saveIfNeeded();

    settings.reset();
    editor.reset();
}

juce::PropertiesFile* VelmoraEditorWrapper::settingsFile()
{
    if (settings == nullptr)
        return nullptr;

    auto* file = settings->getCommonSettings (true);
    return (file != nullptr && file->getFile() != juce::File()) ? file : nullptr;
}

void VelmoraEditorWrapper::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::separator));
}

void VelmoraEditorWrapper::resized()
{
    // Called from the base constructor's first layout too, before the children exist.
    if (editor == nullptr)
        return;

    const float ratio = (float) getWidth() / (float) editorWidth;
    processor.setSizeRatio (ratio);

    if (auto* file = settingsFile())
        file->setValue ("sizeRatio", (double) ratio);

    editor->setTransform (juce::AffineTransform::scale (ratio));
    editor->setBounds (0, 0, editorWidth, editorHeight);
}
} // namespace velmora
