#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmora
{
/** Shows a message box the way every part of the editor does: asynchronously, one "OK" button,
    centred on (and in the look of) the given component when there is one. */
void showWarningBox (const juce::String& title, const juce::String& message, juce::Component* associated = nullptr);

/** Where a view sends the messages it shows. Empty uses showWarningBox; tests put a stand-in here
    that records the message instead of opening a window. */
using MessagePresenter = std::function<void (const juce::String& title, const juce::String& message)>;
} // namespace velmora
