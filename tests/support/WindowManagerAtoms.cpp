// Kept apart from the JUCE sources: Xlib's macros (None, Bool, Status...) clash with JUCE names.
#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace velmora::testing
{
void createWindowManagerAtoms()
{
    // Kept open for the life of the process (and reachable, so leak checkers know it is meant): a
    // virtual display that loses its last client resets and forgets every atom.
    static Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;

    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (display, name, False);

    XSync (display, False);
}
} // namespace velmora::testing
