#include "ui/SparseLayer.h"

namespace velmora
{
void SparseLayer::invalidate (juce::Rectangle<int> area)
{
    if (! area.isEmpty())
        invalid.add (area);
}

void SparseLayer::invalidateAll()
{
    allInvalid = true;
}

void SparseLayer::paint (juce::Graphics& g, juce::Rectangle<int> bounds, const std::function<void (juce::Graphics&)>& render)
{
    const float newScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto physicalBounds = (bounds.toFloat() * newScale).getSmallestIntegerContainer();
    if (newScale != scale || image.isNull() || image.getBounds() != physicalBounds.withZeroOrigin())
    {
        scale = newScale;
        image = juce::Image (juce::Image::ARGB, std::max (1, physicalBounds.getWidth()), std::max (1, physicalBounds.getHeight()), true);
        tilesX = (image.getWidth() + tileSize - 1) / tileSize;
        tilesY = (image.getHeight() + tileSize - 1) / tileSize;
        occupied.assign ((size_t) (tilesX * tilesY), false);
        allInvalid = true;
    }

    // What to render again, in whole physical pixels, so that every pixel cleared is rendered.
    juce::RectangleList<int> physical;
    if (allInvalid)
        physical.add (image.getBounds());
    else
        for (const auto& area : invalid)
            physical.add ((area.toFloat() * scale).getSmallestIntegerContainer().getIntersection (image.getBounds()));
    allInvalid = false;
    invalid.clear();

    // Each area on its own: a clip of one rectangle keeps the renderer's work to that area.
    for (const auto& area : physical)
    {
        image.clear (area);
        {
            juce::Graphics layer (image);
            layer.reduceClipRegion (area);
            layer.addTransform (juce::AffineTransform::scale (scale));
            render (layer);
        }
        markOccupiedTiles (area);
    }

    // The occupied tiles in the clip, runs of neighbours in a row together, copied 1:1 in
    // physical pixels.
    const juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::scale (1.0f / scale));
    // Where the owner's origin falls between physical pixels, the copy lands on the nearest one
    // instead of being resampled.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    for (int ty = 0; ty < tilesY; ++ty)
    {
        int tx = 0;
        while (tx < tilesX)
        {
            const auto tile = [&] (int x) { return juce::Rectangle<int> (x * tileSize, ty * tileSize, tileSize, tileSize).getIntersection (image.getBounds()); };
            const auto wanted = [&] (int x) { return occupied[(size_t) (ty * tilesX + x)] && g.clipRegionIntersects (tile (x)); };
            if (! wanted (tx))
            {
                ++tx;
                continue;
            }
            int end = tx + 1;
            while (end < tilesX && wanted (end))
                ++end;
            const auto run = tile (tx).getUnion (tile (end - 1));
            g.drawImage (image, run.getX(), run.getY(), run.getWidth(), run.getHeight(),
                         run.getX(), run.getY(), run.getWidth(), run.getHeight());
            tx = end;
        }
    }
}

void SparseLayer::markOccupiedTiles (juce::Rectangle<int> physicalArea)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const int firstX = physicalArea.getX() / tileSize, lastX = (physicalArea.getRight() - 1) / tileSize;
    const int firstY = physicalArea.getY() / tileSize, lastY = (physicalArea.getBottom() - 1) / tileSize;
    for (int ty = firstY; ty <= lastY; ++ty)
        for (int tx = firstX; tx <= lastX; ++tx)
        {
            const auto tile = juce::Rectangle<int> (tx * tileSize, ty * tileSize, tileSize, tileSize).getIntersection (image.getBounds());
            // Premultiplied pixels: a transparent one is all zero.
            juce::uint32 any = 0;
            for (int y = tile.getY(); y < tile.getBottom() && any == 0; ++y)
            {
                const auto* line = reinterpret_cast<const juce::uint32*> (pixels.getLinePointer (y)) + tile.getX();
                for (int x = 0; x < tile.getWidth(); ++x)
                    any |= line[x];
            }
            occupied[(size_t) (ty * tilesX + tx)] = any != 0;
        }
}
} // namespace velmora
