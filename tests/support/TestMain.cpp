// Test entry point: JUCE's message manager exists for the whole run, as in the plug-in.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#if VELMORA_GUI_TESTS
 #include <juce_gui_basics/juce_gui_basics.h>
 #include "WindowManagerAtoms.h"
#endif

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
#if VELMORA_GUI_TESTS
    velmora::testing::createWindowManagerAtoms(); // before JUCE looks them up
    juce::ScopedJuceInitialiser_GUI gui;
#else
    juce::MessageManager::getInstance();
#endif
    const int result = RUN_ALL_TESTS();
#if ! VELMORA_GUI_TESTS
    // The framework's own shutdown order: its singletons (the timer thread among them) stop before
    // the message queue they post to goes away.
    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
#endif
    return result;
}
