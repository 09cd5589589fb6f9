#pragma once

#include "MessagePump.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora::testing
{
/** Shows a component in a window of its own and feeds it mouse, modifier-key and key input through
    the window's peer, the way the windowing system does: the framework's own dispatch decides which
    child gets each event, tracks presses and drags, and builds the events' modifiers. Positions
    are in the shown component's coordinates.

    The system pointer is parked outside the window first, so no real pointer motion mixes in.
    Needs the window manager's atoms on the display (the test main creates them). */
class PeerMouse
{
public:
    explicit PeerMouse (juce::Component& shown) : component (shown)
    {
        juce::Desktop::setMousePosition ({ 1590, 1390 });
        component.setTopLeftPosition (0, 0);
        component.addToDesktop (0);
        component.setVisible (true);
        velmora::testing::runMessageLoopFor (50);
    }

    ~PeerMouse()
    {
        juce::ModifierKeys::currentModifiers = {};
        component.removeFromDesktop();
    }

    void move (juce::Point<float> p)                 { send (p, {}); }
    void press (juce::Point<float> p, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        held = button;
        send (p, button);
    }
    void drag (juce::Point<float> p)                 { send (p, held); }
    void release (juce::Point<float> p)
    {
        held = {};
        send (p, {});
    }
    /** A press and a release without movement. */
    void click (juce::Point<float> p)                { press (p); release (p); }

    void wheel (juce::Point<float> p, float deltaY)
    {
        juce::MouseWheelDetails details;
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        peer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p, nextTime(), details);
    }

    /** Holds or lets go of Shift / Ctrl, as a key event would, and tells the component under the
        pointer. */
    void setKeys (juce::ModifierKeys keys)
    {
        keyboard = keys;
        juce::ModifierKeys::currentModifiers = keyboard.withFlags (held.getRawFlags());
        peer().handleModifierKeysChange();
    }

    /** A key pressed and let go again, as the windowing system reports it: the key state changes
        (down), the press, the key state changes (up). The focused component gets it first. */
    void key (int keyCode, juce::ModifierKeys mods = {}, juce::juce_wchar character = 0)
    {
        keyDown (keyCode, mods, character);
        keyUp();
    }
    void keyDown (int keyCode, juce::ModifierKeys mods = {}, juce::juce_wchar character = 0)
    {
        // A printable key without Ctrl types its character, as the windowing system reports it.
        if (character == 0 && keyCode >= 32 && keyCode < 127 && ! mods.isCtrlDown() && ! mods.isCommandDown())
            character = (juce::juce_wchar) keyCode;
        juce::ModifierKeys::currentModifiers = mods.withFlags (held.getRawFlags());
        peer().handleKeyUpOrDown (true);
        peer().handleKeyPress (juce::KeyPress (keyCode, mods, character));
    }
    void keyUp()
    {
        peer().handleKeyUpOrDown (false);
        juce::ModifierKeys::currentModifiers = keyboard.withFlags (held.getRawFlags());
    }

    /** Types text into whatever has the keyboard focus, one key per character. */
    void type (const juce::String& text)
    {
        for (const auto c : text)
            key ((int) c, {}, c);
    }

    juce::ComponentPeer& peer() const { return *component.getPeer(); }

private:
    void send (juce::Point<float> p, juce::ModifierKeys buttons)
    {
        const auto mods = keyboard.withFlags (buttons.getRawFlags());
        juce::ModifierKeys::currentModifiers = mods;
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 nextTime());
    }

    juce::int64 nextTime() { return time += 100; }

    juce::Component& component;
    juce::ModifierKeys held, keyboard;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace velmora::testing
