#pragma once

namespace velmora::testing
{
/** Creates, on the display named by DISPLAY, the atoms a window manager would have created
    (WM_PROTOCOLS and friends). JUCE looks some of them up without creating them and then uses
    them unconditionally when it makes a window, so under a bare virtual display with no window
    manager the first real window would fail with BadAtom. Harmless when they exist already. */
void createWindowManagerAtoms();
} // namespace velmora::testing
