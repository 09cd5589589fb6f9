#include "editor/VelmoraEditorWrapper.h"

#include "editor/ZoomEntries.h"
#include "processor/PluginProcessor.h"
#include "ui/Palette.h"

#include <cmath>

namespace velmora
{
namespace
{
    constexpr double maximumRatio = 2.0;
    constexpr double minimumRatio = 0.125;
    /** A window width names a zoom entry when width / 1074 lies this close to its ratio. */
    constexpr double ratioTolerance = 1.0e-3;

    /** The window's size at ratio. Truncated, but past the rounding error of the stored
        single-precision ratio (width / 1074): a bare truncation turns 751 / 1074 * 1074 into 750
        and shrinks the window by a pixel on every reopen. */
    juce::Point<int> windowSizeAt (double ratio)
    {
        constexpr double ratioError = 1.0e-3;
        return { (int) (editorWidth * ratio + ratioError), (int) (editorHeight * ratio + ratioError) };
    }
} // namespace

juce::String VelmoraEditorWrapper::settingsFolderOverride;
juce::Rectangle<int> VelmoraEditorWrapper::availableAreaOverride;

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
        // The corner drags up to twice the size, or as far as the display has room for.
        const auto area = availableArea();
        double largest = maximumRatio;
        if (! area.isEmpty())
            largest = juce::jlimit (minimumRatio, maximumRatio,
                                    juce::jmin ((double) area.getWidth() / editorWidth, (double) area.getHeight() / editorHeight));
        const auto largestSize = windowSizeAt (largest);
        constrainer->setFixedAspectRatio ((double) editorWidth / (double) editorHeight);
        constrainer->setSizeLimits (editorWidth / 8, editorHeight / 8, largestSize.x, largestSize.y);
    }

    // Without a settings file the processor's ratio still carries the zoom across a reopen.
    double ratio = (double) processor.getSizeRatio();
    if (auto* file = settingsFile())
        ratio = file->getDoubleValue ("sizeRatio", 1.0);

    // A corrupt or hand-edited value must not open an unusable window: keep it within the
    // limits the resize corner allows.
    if (! std::isfinite (ratio) || ratio <= 0.0)
        ratio = 1.0;
    chosenRatio = juce::jlimit (minimumRatio, maximumRatio, ratio);

    setResizable (true, true);
    // The stored choice stays as it is, even when this display shows a smaller zoom.
    showChosenRatio();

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

    // A size the user gave (the corner, or the host's window) is the new choice.
    if (! sizingForZoom)
    {
        chosenRatio = (double) ratio;
        storeChosenRatio();
    }

    editor->setTransform (juce::AffineTransform::scale (ratio));
    editor->setBounds (0, 0, editorWidth, editorHeight);
    showZoomInAboutWindow();
}

void VelmoraEditorWrapper::showZoomInAboutWindow()
{
    // The about window lights the zoom shown, and marks a chosen one the display cannot show.
    const auto entryOf = [] (double r)
    {
        for (size_t i = 0; i < zoomEntries.size(); ++i)
            if (std::abs ((double) zoomEntries[i].ratio - r) < ratioTolerance)
                return (int) i;
        return -1;
    };
    editor->aboutOverlay.window.showZoom (entryOf ((double) getWidth() / editorWidth), entryOf (chosenRatio));
}

void VelmoraEditorWrapper::setZoomRatio (double ratio)
{
    chosenRatio = juce::jlimit (minimumRatio, maximumRatio, ratio);
    storeChosenRatio();
    showChosenRatio();
}

void VelmoraEditorWrapper::storeChosenRatio()
{
    processor.setSizeRatio ((float) chosenRatio);

    if (auto* file = settingsFile())
        file->setValue ("sizeRatio", chosenRatio);
}

void VelmoraEditorWrapper::showChosenRatio()
{
    const auto size = windowSizeAt (ratioFittingArea (chosenRatio, availableArea()));
    const juce::ScopedValueSetter<bool> sizing (sizingForZoom, true);
    setSize (size.x, size.y);
    // (A choice shown at the size already there resizes nothing.)
    showZoomInAboutWindow();
}

double VelmoraEditorWrapper::ratioFittingArea (double chosen, juce::Rectangle<int> userArea)
{
    const auto fits = [userArea] (double ratio)
    {
        const auto size = windowSizeAt (ratio);
        return size.x <= userArea.getWidth() && size.y <= userArea.getHeight();
    };

    if (userArea.isEmpty() || fits (chosen))
        return chosen;

    for (auto entry = zoomEntries.rbegin(); entry != zoomEntries.rend(); ++entry)
        if ((double) entry->ratio < chosen && fits ((double) entry->ratio))
            return (double) entry->ratio;

    return (double) zoomEntries.front().ratio;
}

juce::Rectangle<int> VelmoraEditorWrapper::availableArea() const
{
    if (! availableAreaOverride.isEmpty())
        return availableAreaOverride;
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = getPeer() != nullptr ? displays.getDisplayForRect (getScreenBounds()) : nullptr;
    if (display == nullptr)
        display = displays.getPrimaryDisplay();

    return display != nullptr ? display->userArea.withTrimmedTop (titleBarMargin) : juce::Rectangle<int>();
}
} // namespace velmora
