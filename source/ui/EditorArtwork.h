#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmora::artwork
{
/** The built-in artwork of the editor, decoded from the binary resources on each call.
    Every function returns an empty result rather than failing when a resource cannot be decoded. */

/** The product logo drawing (single fill colour), image of the header's logo button. */
std::unique_ptr<juce::Drawable> createLogo();

/** The "Wavetables" menu icon drawing, 40 x 40 units. */
std::unique_ptr<juce::Drawable> createMenuIcon();

/** The 500 x 500 about picture, decoded once through the image cache. */
juce::Image getAboutImage();

/** The source ("power") icon outline, also used by the filter bypass button. */
juce::Path powerIconPath();

/** The "Save As" (floppy disk) icon outline. */
juce::Path saveIconPath();

/** The phase-invert icon outline. */
juce::Path phaseInvertIconPath();
} // namespace velmora::artwork
