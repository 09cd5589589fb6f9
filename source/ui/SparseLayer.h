#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace velmora
{
/** A mostly transparent layer of a component (a curve and its markers over another view) kept as
    an image at the physical pixel scale: a paint renders again only the parts invalidated since
    the last one, then copies only the tiles of the image that hold anything. Copying a whole
    layer over the view below blends every pixel, transparent or not; a curve and its markers
    touch a small part of the tiles. Message thread only. */
class SparseLayer
{
public:
    /** Physical pixels per side of a tile. */
    static constexpr int tileSize = 32;

    /** Marks an area (logical pixels of the owner) to be rendered again at the next paint. */
    void invalidate (juce::Rectangle<int> area);
    void invalidateAll();

    /** Paints the layer of a component of the given size into g (the owner's paint context):
        renders the invalid parts with render (into a context scaled like g, clipped to them,
        cleared first), then copies the occupied tiles that meet g's clip. */
    void paint (juce::Graphics& g, juce::Rectangle<int> bounds, const std::function<void (juce::Graphics&)>& render);

private:
    void markOccupiedTiles (juce::Rectangle<int> physicalArea);

    juce::Image image;
    float scale = 0.0f;
    bool allInvalid = true;
    juce::RectangleList<int> invalid;
    int tilesX = 0, tilesY = 0;
    std::vector<bool> occupied;
};
} // namespace velmora
