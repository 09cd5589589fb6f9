#pragma once

namespace velmora
{
/** The editor's fixed logical canvas, which the window scales to the zoom ratio: every layout is in
    these pixels. The oscillator views (the three designers and the wave editor) each fill a panel
    of the canvas's width. */
inline constexpr int editorWidth = 1074;
inline constexpr int editorHeight = 1215;
inline constexpr int panelWidth = editorWidth;
inline constexpr int panelHeight = 720;
} // namespace velmora
