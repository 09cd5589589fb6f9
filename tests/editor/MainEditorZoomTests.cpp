// The zoom wrapper: ratio list, truncation, limits, and the ratio surviving a reopen. Every zoom
// is shown as chosen only on a display with room for the 200 % window (see PopupScaleTests.cpp for
// smaller ones), so these run under their own, larger virtual display.
#include "MainEditorFixture.h"

namespace velmora::testing
{
class ZoomTest : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        MainEditorFixture::SetUp();
        if (! displayHolds (2.0))
            GTEST_SKIP() << "needs a display with room for the 200 % window (its own ctest entry has one)";
    }
};

TEST_F (ZoomTest, OpensAtLogicalSizeWithoutSettings)
{
    openEditor();
    EXPECT_EQ (wrapper->getWidth(), 1074);
    EXPECT_EQ (wrapper->getHeight(), 1215);
    EXPECT_FLOAT_EQ (processor->getSizeRatio(), 1.0f);
}

TEST_F (ZoomTest, ZoomEntriesGiveTruncatedSizes)
{
    auto& editor = openEditor();
    const struct { int index, width, height; } cases[] {
        { 0, 537, 607 }, { 2, 751, 850 }, { 5, 1074, 1215 }, { 6, 1342, 1518 }, { 7, 1611, 1822 }, { 9, 2148, 2430 }
    };
    for (const auto& c : cases)
    {
        editor.setZoom (c.index);
        EXPECT_EQ (wrapper->getWidth(), c.width) << "zoom index " << c.index;
        EXPECT_EQ (wrapper->getHeight(), c.height) << "zoom index " << c.index;
        // The editor itself keeps its logical size and is drawn scaled.
        EXPECT_EQ (editor.getWidth(), 1074);
        EXPECT_EQ (editor.getHeight(), 1215);
        EXPECT_NEAR (editor.getTransform().mat00, (float) c.width / 1074.0f, 1e-6);
    }
}

TEST_F (ZoomTest, RatioSurvivesReopenAndRestart)
{
    openEditor().setZoom (7); // 150 %
    EXPECT_FLOAT_EQ (processor->getSizeRatio(), 1611.0f / 1074.0f);
    closeEditor();

    ASSERT_TRUE (settingsFile().existsAsFile());
    juce::PropertiesFile stored (settingsFile(), VelmoraEditorWrapper::settingsOptions());
    EXPECT_NEAR (stored.getDoubleValue ("sizeRatio"), 1.5, 0.001);

    // Reopen in the same processor (closing the window) ...
    openEditor();
    EXPECT_EQ (wrapper->getWidth(), 1611);
    EXPECT_EQ (wrapper->getHeight(), 1822);
    closeEditor();

    // ... and in a fresh one (restarting the application).
    processor = std::make_unique<VelmoraAudioProcessor>();
    openEditor();
    EXPECT_EQ (wrapper->getWidth(), 1611);
    EXPECT_EQ (wrapper->getHeight(), 1822);
}

TEST_F (ZoomTest, EveryZoomEntryReopensWithoutDrifting)
{
    for (int index = 0; index < 10; ++index)
    {
        openEditor().setZoom (index);
        const int width = wrapper->getWidth();
        const int height = wrapper->getHeight();
        closeEditor();

        // The stored ratio is width / 1074, so the width comes back exactly and the height
        // within a pixel; after that, reopening never changes the size again.
        openEditor();
        EXPECT_EQ (wrapper->getWidth(), width) << "zoom index " << index;
        EXPECT_NEAR (wrapper->getHeight(), height, 1) << "zoom index " << index;
        const auto reopened = wrapper->getBounds();
        for (int reopen = 0; reopen < 3; ++reopen)
        {
            closeEditor();
            openEditor();
            EXPECT_EQ (wrapper->getBounds(), reopened) << "zoom index " << index << ", reopen " << reopen;
        }
        closeEditor();
    }
}

TEST_F (ZoomTest, ConstrainerKeepsAspectAndLimits)
{
    openEditor();
    auto* constrainer = wrapper->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1074.0 / 1215.0);
    EXPECT_EQ (constrainer->getMinimumWidth(), 134);
    EXPECT_EQ (constrainer->getMinimumHeight(), 151);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2148);
    EXPECT_EQ (constrainer->getMaximumHeight(), 2430);

    // A drag far beyond the limits ends at the limit, keeping the aspect ratio.
    wrapper->setBoundsConstrained ({ 0, 0, 5000, 5000 });
    EXPECT_LE (wrapper->getWidth(), 2148);
    EXPECT_LE (wrapper->getHeight(), 2430);
    EXPECT_NEAR ((double) wrapper->getWidth() / wrapper->getHeight(), 1074.0 / 1215.0, 0.002);
}

TEST_F (ZoomTest, BrokenStoredRatioOpensAtAUsableSize)
{
    const struct { const char* stored; int width; } cases[] { { "1e30", 2148 }, { "-3", 1074 }, { "abc", 1074 }, { "0.5", 537 } };
    for (const auto& c : cases)
    {
        {
            juce::PropertiesFile stored (settingsFile(), VelmoraEditorWrapper::settingsOptions());
            stored.setValue ("sizeRatio", c.stored);
            ASSERT_TRUE (stored.save());
        }
        openEditor();
        EXPECT_EQ (wrapper->getWidth(), c.width) << c.stored;
        closeEditor();
    }
}
} // namespace velmora::testing
