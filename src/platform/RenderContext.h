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

    // The world matrix and size of the node whose items are being filled, from the renderer's walk down
    // the tree (see Node::DrawingWorld); a node asked on its own has none and works them out itself.
    void SetNodeFrame(const Affine& world, Vec2 size) {
        nodeWorld = world;
        nodeSize = size;
        hasNodeFrame = true;
    }
    bool HasNodeFrame() const { return hasNodeFrame; }
    const Affine& NodeWorld() const { return nodeWorld; }
    Vec2 NodeSize() const { return nodeSize; }

private:
    float pixelsPerUnit;
    FontCache* fonts;
    Affine nodeWorld;
    Vec2 nodeSize;
    bool hasNodeFrame = false;
};

} // namespace Platform
