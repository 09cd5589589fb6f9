// Pop-ups at the editor's zoom: menus, combo box lists, message boxes and file dialogs. And the
// window kept within the display, whatever zoom is stored.
#include "ControlTestSupport.h"
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "editor/ZoomEntries.h"

#include <map>

namespace velmora::testing
{
namespace
{
constexpr int zoom50 = 0;
constexpr int zoom100 = 5;
constexpr int zoom200 = 9;

/** The framework's open menu window ("menu"), if any. */
juce::Component* openMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c->getName() == "menu" && c->isVisible())
            return c;
    return nullptr;
}

template <typename Type>
Type* findOnDesktop()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = dynamic_cast<Type*> (desktop.getComponent (i)))
            return c;
    return nullptr;
}

template <typename Type>
Type* findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* c = dynamic_cast<Type*> (child))
            return c;
    return nullptr;
}

/** A menu window's size on screen and that of its first item, in screen pixels. */
struct MenuOnScreen
{
    int width = 0, itemHeight = 0;
};

MenuOnScreen measureOpenMenu()
{
    auto* window = openMenuWindow();
    if (window == nullptr || window->getNumChildComponents() == 0)
        return {};
    return { window->getScreenBounds().getWidth(), window->getChildComponent (0)->getScreenBounds().getHeight() };
}

/** Puts the pointer over c, where a user opening its menu would have it. */
void pointAt (juce::Component& c, juce::Point<int> local)
{
    juce::Desktop::setMousePosition (c.localPointToGlobal (local));
    runMessageLoopFor (30);
}

void closeMenus()
{
    juce::PopupMenu::dismissAllActiveMenus();
    runMessageLoopFor (50);
}
} // namespace

class PopupScaleTest : public MainEditorFixture
{
protected:
    void TearDown() override
    {
        closeMenus();
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        runMessageLoopFor (50);
        if (wrapper != nullptr)
            wrapper->removeFromDesktop();
        MainEditorFixture::TearDown();
    }

    /** Opens the editor in a window of its own at a zoom entry. */
    VelmoraAudioProcessorEditor& showAtZoom (int index)
    {
        auto& editor = wrapper != nullptr ? wrapper->getEditor() : openEditor();
        editor.setZoom (index);
        if (! wrapper->isOnDesktop())
        {
            wrapper->setTopLeftPosition (0, 0);
            wrapper->addToDesktop (0);
            wrapper->setVisible (true);
        }
        runMessageLoopFor (50);
        return editor;
    }

    void SetUp() override
    {
        MainEditorFixture::SetUp();
        if (! displayHolds (2.0))
            GTEST_SKIP() << "needs a display with room for the 200 % window (its own ctest entry has one)";
    }
};

TEST_F (PopupScaleTest, MenusAndListsScaleWithTheZoom)
{
    // Each pop-up the editor opens at the pointer or below a box, measured at three zooms.
    const std::map<std::string, std::function<void (VelmoraAudioProcessorEditor&)>> openers {
        { "curve editor", [] (VelmoraAudioProcessorEditor& e)
          {
              auto& curve = e.arcPhasePanel.getCurveEditor (0);
              pointAt (curve, { 100, 100 });
              curve.mouseDown (mouseEventOn (curve, { 100.0f, 100.0f }, rightButton));
          } },
        { "wavetable menu", [] (VelmoraAudioProcessorEditor& e)
          {
              pointAt (e.wavetableMenuButton, e.wavetableMenuButton.getLocalBounds().getCentre());
              e.wavetableMenuButton.triggerClick();
          } },
        { "preset list", [] (VelmoraAudioProcessorEditor& e)
          {
              pointAt (e.presetBox, e.presetBox.getLocalBounds().getCentre());
              e.presetBox.showPopup();
          } },
    };

    for (const auto& [name, open] : openers)
    {
        std::map<int, MenuOnScreen> measured;
        for (const int zoom : { zoom100, zoom50, zoom200 })
        {
            auto& editor = showAtZoom (zoom);
            // Measured as soon as it shows (a click's menu opens on a posted message). On a loaded
            // virtual display the framework can dismiss a fresh menu when it briefly sees no
            // window of the app focused: it is then opened again (its size is what is tested).
            for (int attempt = 0; attempt < 3 && measured[zoom].itemHeight <= 0; ++attempt)
            {
                open (editor);
                for (int wait = 0; wait < 200 && measureOpenMenu().itemHeight <= 0; ++wait)
                    runMessageLoopFor (5);
                measured[zoom] = measureOpenMenu();
                closeMenus();
            }
            ASSERT_GT (measured[zoom].itemHeight, 0) << name << ", zoom " << zoomEntries[(size_t) zoom].label;
        }

        EXPECT_NEAR (measured[zoom200].itemHeight, 2 * measured[zoom100].itemHeight, 1) << name;
        EXPECT_NEAR (measured[zoom50].itemHeight * 2, measured[zoom100].itemHeight, 1) << name;
        EXPECT_NEAR (measured[zoom200].width, 2 * measured[zoom100].width, 4) << name;
        EXPECT_NEAR (measured[zoom50].width * 2, measured[zoom100].width, 4) << name;
        // At 50 % the menu is narrower than the half-size window.
        EXPECT_LT (measured[zoom50].width, wrapper->getWidth()) << name;
        closeEditor();
    }
}

TEST_F (PopupScaleTest, FileDialogOpensInsideTheEditorAtItsZoom)
{
    for (const int zoom : { zoom50, zoom200 })
    {
        auto& editor = showAtZoom (zoom);
        const double ratio = (double) zoomEntries[(size_t) zoom].ratio;
        editor.saveAsButton.triggerClick();
        runMessageLoopFor (50);

        auto* dialog = findChild<juce::FileChooserDialogBox> (editor);
        ASSERT_NE (dialog, nullptr) << zoomEntries[(size_t) zoom].label;
        const auto onScreen = dialog->getScreenBounds();
        EXPECT_TRUE (wrapper->getScreenBounds().contains (onScreen)) << onScreen.toString();
        EXPECT_NEAR (onScreen.getWidth(), dialog->getWidth() * ratio, 2);
        EXPECT_NEAR (onScreen.getHeight(), dialog->getHeight() * ratio, 2);
        closeEditor();
    }
}

TEST_F (PopupScaleTest, MessageBoxesTakeTheEditorsZoom)
{
    for (const int zoom : { zoom50, zoom200 })
    {
        auto& editor = showAtZoom (zoom);
        editor.mainPresetBar.showMessage ("Title", "Message");
        runMessageLoopFor (50);

        auto* box = findOnDesktop<juce::AlertWindow>();
        ASSERT_NE (box, nullptr);
        EXPECT_NEAR (static_cast<juce::Component*> (box)->getDesktopScaleFactor(), zoomEntries[(size_t) zoom].ratio, 0.01);
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        runMessageLoopFor (50);
        closeEditor();
    }
}

//==================================================================================================
TEST (DisplayFit, RatioFittingAnArea)
{
    // 200 % is 2148 x 2430, 150 % 1611 x 1822, 125 % 1342 x 1518, 100 % 1074 x 1215.
    const struct { double chosen; juce::Rectangle<int> area; double shown; } cases[] {
        { 2.0, { 0, 40, 3000, 2500 }, 2.0 },   // room for it
        { 2.0, { 0, 40, 1600, 1360 }, 1.0 },   // 1600 x 1400 less a title bar: 125 % is too tall
        { 2.0, { 0, 40, 1700, 1900 }, 1.5 },
        { 1.37, { 0, 0, 1600, 1700 }, 1.37 },  // a dragged size that fits stays
        { 1.37, { 0, 0, 1400, 1600 }, 1.25 },  // one that doesn't falls to an entry below it
        { 0.9, { 0, 0, 900, 900 }, 0.7 },
        { 1.0, { 0, 0, 300, 300 }, 0.5 },      // nothing fits: the smallest entry
        { 2.0, {}, 2.0 },                      // no display known
    };
    for (const auto& c : cases)
        EXPECT_NEAR (VelmoraEditorWrapper::ratioFittingArea (c.chosen, c.area), c.shown, 1.0e-6)
            << c.chosen << " in " << c.area.toString();
}

using DisplayFitTest = MainEditorFixture;

TEST_F (DisplayFitTest, LargeStoredZoomOpensWithinTheDisplayAndKeepsTheSetting)
{
    if (displayHolds (2.0))
        GTEST_SKIP() << "needs a display smaller than the 200 % window";

    {
        juce::PropertiesFile stored (settingsFile(), VelmoraEditorWrapper::settingsOptions());
        stored.setValue ("sizeRatio", 2.0);
        ASSERT_TRUE (stored.save());
    }

    const auto area = primaryArea();
    const auto expectFits = [&] (const char* when)
    {
        EXPECT_LE (wrapper->getWidth(), area.getWidth()) << when;
        EXPECT_LE (wrapper->getHeight(), area.getHeight()) << when;
        // The about window's zoom buttons lie within the window.
        auto& about = wrapper->getEditor().aboutOverlay.window;
        for (auto& button : about.zoomButtons)
            EXPECT_TRUE (wrapper->getLocalBounds().contains (wrapper->getLocalArea (&button, button.getLocalBounds()))) << when;
    };

    auto& editor = openEditor();
    expectFits ("opened");
    EXPECT_DOUBLE_EQ (wrapper->getChosenRatio(), 2.0);

    editor.setZoom (zoom200);
    expectFits ("200 % chosen");
    editor.setZoom (zoom50);
    EXPECT_EQ (wrapper->getWidth(), 537);
    editor.setZoom (zoom200);
    closeEditor();

    // The choice stays stored for a display with room for it.
    juce::PropertiesFile stored (settingsFile(), VelmoraEditorWrapper::settingsOptions());
    EXPECT_DOUBLE_EQ (stored.getDoubleValue ("sizeRatio"), 2.0);
    openEditor();
    expectFits ("reopened");
    EXPECT_DOUBLE_EQ (processor->getSizeRatio(), 2.0f);
}

TEST_F (DisplayFitTest, CornerStopsAtTheDisplay)
{
    openEditor();
    const auto area = primaryArea();
    wrapper->setBoundsConstrained ({ 0, 0, 5000, 5000 });
    EXPECT_LE (wrapper->getWidth(), juce::jmin (area.getWidth(), 2148));
    EXPECT_LE (wrapper->getHeight(), juce::jmin (area.getHeight(), 2430));
    EXPECT_NEAR ((double) wrapper->getWidth() / wrapper->getHeight(), 1074.0 / 1215.0, 0.002);
}
} // namespace velmora::testing

namespace velmora::testing
{
// The about window lights the zoom the editor is shown at; a chosen zoom the display has no room
// for keeps a mark of its own, and its tooltip says what is shown instead. Chosen through real
// clicks on the logo and the zoom buttons.
TEST_F (DisplayFitTest, AboutWindowMarksTheZoomShownAndSaysWhyAChosenOneIsNot)
{
    auto& editor = openEditor();
    PeerMouse mouse (*wrapper);
    auto& about = editor.aboutOverlay.window;
    const auto clickOn = [&] (juce::Component& c)
    {
        const auto centre = wrapper->getLocalPoint (&c, c.getLocalBounds().getCentre().toFloat());
        mouse.move (centre);
        mouse.click (centre);
        runMessageLoopFor (100);
    };
    const auto lit = [&]
    {
        std::vector<int> on;
        for (int i = 0; i < (int) about.zoomButtons.size(); ++i)
            if (about.zoomButtons[(size_t) i].getToggleState())
                on.push_back (i);
        return on;
    };

    /** The zoom entry this display shows for the one chosen. */
    const auto shownFor = [&] (int chosen)
    {
        const double shown = VelmoraEditorWrapper::ratioFittingArea ((double) zoomEntries[(size_t) chosen].ratio, wrapper->availableArea());
        for (int i = 0; i < (int) zoomEntries.size(); ++i)
            if ((double) zoomEntries[(size_t) i].ratio == shown)
                return i;
        return -1;
    };

    clickOn (editor.logoButton);
    ASSERT_TRUE (editor.aboutOverlay.isVisible());
    EXPECT_EQ (lit(), std::vector<int> { shownFor (zoom100) });
    EXPECT_EQ (about.zoomButtons[(size_t) zoom100].getTooltip().contains ("no room"), shownFor (zoom100) != zoom100);

    // 200 % straight away (on a small display the window keeps its size), then from 50 %.
    for (const int before : { -1, zoom50 })
    {
        if (before >= 0)
        {
            clickOn (about.zoomButtons[(size_t) before]);
            EXPECT_EQ (lit(), std::vector<int> { before });
        }
        clickOn (about.zoomButtons[(size_t) zoom200]);
        EXPECT_EQ (lit(), std::vector<int> { shownFor (zoom200) });
        EXPECT_EQ (about.zoomButtons[(size_t) zoom200].getTooltip().contains ("no room"), shownFor (zoom200) != zoom200);
    }
    const int shownIndex = shownFor (zoom200);
    ASSERT_GE (shownIndex, 0);
    const auto chosenTip = about.zoomButtons[(size_t) zoom200].getTooltip();
    if (shownIndex == zoom200)
    {
        EXPECT_EQ (chosenTip, "Shown now");
    }
    else
    {
        EXPECT_TRUE (chosenTip.contains ("no room")) << chosenTip;
        EXPECT_TRUE (chosenTip.contains (zoomEntries[(size_t) shownIndex].label)) << chosenTip;
        EXPECT_TRUE (about.zoomButtons[(size_t) shownIndex].getTooltip().contains ("200%"));
        EXPECT_NE (about.zoomButtons[(size_t) zoom200].findColour (juce::TextButton::buttonColourId),
                   about.zoomButtons[(size_t) zoom50].findColour (juce::TextButton::buttonColourId));
    }
    EXPECT_DOUBLE_EQ (wrapper->getChosenRatio(), 2.0);
}
} // namespace velmora::testing
