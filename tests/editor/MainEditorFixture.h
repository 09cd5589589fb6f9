#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "MessagePump.h"
#include "editor/VelmoraEditorWrapper.h"
#include "processor/PluginProcessor.h"

namespace velmora::testing
{
/** A processor with its editor, a private HOME (so presets land in a scratch documents folder) and
    a scratch settings folder (so the zoom ratio never touches the real settings). */
class MainEditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scratch = juce::File::createTempFile ("velmora-editor-test");
        scratch.createDirectory();

        if (const char* home = std::getenv ("HOME"))
            previousHome = home;
        ::setenv ("HOME", scratch.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
        scratch.getChildFile ("home").createDirectory();

        VelmoraEditorWrapper::settingsFolderOverride = scratch.getChildFile ("settings").getFullPathName();
        processor = std::make_unique<VelmoraAudioProcessor>();
    }

    void TearDown() override
    {
        wrapper.reset();
        processor.reset();
        VelmoraEditorWrapper::settingsFolderOverride = {};
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        scratch.deleteRecursively();
    }

    VelmoraAudioProcessorEditor& openEditor()
    {
        wrapper = std::make_unique<VelmoraEditorWrapper> (*processor);
        return wrapper->getEditor();
    }

    void closeEditor() { wrapper.reset(); }

    /** Lets posted messages (asynchronous clicks and notifications) run. */
    static void pumpMessages (int milliseconds = 30)
    {
        velmora::testing::runMessageLoopFor (milliseconds);
    }

    juce::File settingsFile() const
    {
        return scratch.getChildFile ("settings").getChildFile ("Velmora.settings");
    }

    float rawParameter (Param id) const { return processor->parameterValue (id); }

    /** Every parameter whose row says its control does not bind it itself has one attachment, and
        no other has one. */
    static void expectEveryParameterAttached (const VelmoraAudioProcessorEditor& editor)
    {
        int attached = 0;
        for (const auto& spec : parameterTable)
        {
            EXPECT_EQ (editor.getBindings().isBound (spec.param), ! spec.boundByItsControl) << spec.id;
            attached += spec.boundByItsControl ? 0 : 1;
        }
        EXPECT_EQ (editor.getNumAttachments(), attached);
    }

    /** Whether this display has room for the window at ratio (else the wrapper shows less). */
    static bool displayHolds (double ratio)
    {
        return VelmoraEditorWrapper::ratioFittingArea (ratio, primaryArea()) == ratio;
    }

    /** The room the wrapper takes before it is on screen: the main display's, less a title bar. */
    static juce::Rectangle<int> primaryArea()
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        return display != nullptr ? display->userArea.withTrimmedTop (VelmoraEditorWrapper::titleBarMargin) : juce::Rectangle<int>();
    }

    juce::File scratch;
    juce::String previousHome;
    std::unique_ptr<VelmoraAudioProcessor> processor;
    std::unique_ptr<VelmoraEditorWrapper> wrapper;
};
} // namespace velmora::testing
