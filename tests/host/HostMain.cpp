// The host test runs on JUCE's message thread, as a real host's plug-in scanner does.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "WindowManagerAtoms.h"

#include <cstdlib>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    // Under a bare virtual display (the editor cases), the atoms a window manager would create
    // must exist before JUCE, here or in the plug-in, opens a window.
    if (std::getenv ("DISPLAY") != nullptr)
        velmora::testing::createWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juceInit;
    return RUN_ALL_TESTS();
}
