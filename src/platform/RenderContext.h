#pragma once

#include "platform/Math.h"

#include <memory>

namespace Platform {

class Texture;
class FontCache;

// One picture a node asks to draw: a texture (or a plain rectangle when none) stretched over a rect of
// the node's own frame.
struct DrawItem {
    const Texture* texture = nullptr;
    // Part of the texture in texture pixels (origin top-left); width 0 takes the whole texture.
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    Rect local;
    Affine world;
    Color color;
};

// What drawable nodes may use while they fill their items.
class RenderContext {
public:
    RenderContext(float pixelsPerUnit, FontCache* fonts) : pixelsPerUnit(pixelsPerUnit), fonts(fonts) {}
    // Window pixels per canvas unit.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Null when text cannot be drawn (no font system).
    FontCache* Fonts() const { return fonts; }

private:
    float pixelsPerUnit;
    FontCache* fonts;
};

} // namespace Platform
