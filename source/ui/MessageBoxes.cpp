#include "ui/MessageBoxes.h"

namespace velmora
{
namespace
{
void show (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message, juce::Component* associated)
{
    juce::AlertWindow::showMessageBoxAsync (icon, title, message, juce::translate ("OK"), associated);
}
} // namespace

void showWarningBox (const juce::String& title, const juce::String& message, juce::Component* associated)
{
    show (juce::MessageBoxIconType::WarningIcon, title, message, associated);
}

void showInfoBox (const juce::String& title, const juce::String& message, juce::Component* associated)
{
    show (juce::MessageBoxIconType::InfoIcon, title, message, associated);
}
} // namespace velmora
