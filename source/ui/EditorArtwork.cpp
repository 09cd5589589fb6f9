/*
 * Turns resources compiled into the binary into drawables, paths and an image: each public
 * function hands one resource's bytes to a decoder, and only the image is shared between calls.
 */
#include "ui/EditorArtwork.h"

#include <VelmoraBinaryData.h>

namespace velmora::artwork
{
namespace
{
std::unique_ptr<juce::Drawable> drawableFromSvg (const char* data, int size)
{
    // Malformed text makes parseXML return null, which falls through to the empty result.
    if (auto xml = juce::parseXML (juce::String::fromUTF8 (data, size)))
        return juce::Drawable::createFromSVG (*xml);
    return {};
}

juce::Path pathFromData (const char* data, int size)
{
    juce::Path path;
    // The bytes must be in JUCE's own binary path format, not SVG path text.
    path.loadPathFromData (data, (size_t) size);
    return path;
}
} // namespace

std::unique_ptr<juce::Drawable> createLogo()
{
    return drawableFromSvg (VelmoraBinaryData::logo_Velmora_svg, VelmoraBinaryData::logo_Velmora_svgSize);
}

std::unique_ptr<juce::Drawable> createMenuIcon()
{
    return drawableFromSvg (VelmoraBinaryData::DropMenu_Button_svg, VelmoraBinaryData::DropMenu_Button_svgSize);
}

juce::Image getAboutImage()
{
    // The returned image shares its pixels with the cached one, so drawing into it would change
    // what later callers get.
    return juce::ImageCache::getFromMemory (VelmoraBinaryData::logo_studiomark_png,
                                            VelmoraBinaryData::logo_studiomark_pngSize);
}

juce::Path powerIconPath()
{
    return pathFromData (VelmoraBinaryData::icon_power_path, VelmoraBinaryData::icon_power_pathSize);
}

juce::Path saveIconPath()
{
    return pathFromData (VelmoraBinaryData::icon_save_path, VelmoraBinaryData::icon_save_pathSize);
}

juce::Path phaseInvertIconPath()
{
    return pathFromData (VelmoraBinaryData::icon_phase_invert_path, VelmoraBinaryData::icon_phase_invert_pathSize);
}
} // namespace velmora::artwork
