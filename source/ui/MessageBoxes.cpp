/*
 * Opens a warning box and returns at once, so callers continue before it is dismissed.
 */
#include "ui/MessageBoxes.h"

namespace velmora
{
void showWarningBox (const juce::String& title, const juce::String& message, juce::Component* associated)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message, juce::translate ("OK"), associated);
}
} // namespace velmora
