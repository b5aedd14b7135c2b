/*
 * Turns a texture, a part of one or a plain colour into at most one draw item per collection,
 * placed by the node's own rectangle and transform.
 */
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Image::Image(std::string name, std::shared_ptr<Texture> tex)
    : Node(std::move(name)), texture(std::move(tex)) {
    SetTakesHits(true);
}

void Image::SetTexture(std::shared_ptr<Texture> value) {
    texture = std::move(value);
}

void Image::SetSprite(std::optional<SpriteRect> value) {
    sprite = value;
}

// Out-of-range values are clamped, then rounded to a byte: 0.5 gives 127.5, stored as 128, so
// Alpha returns about 0.502.
void Image::SetAlpha(float alpha) {
    color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

void Image::SetNativeSize() {
    // The sprite takes precedence over the whole texture; with neither, the size stays as it is.
    if (sprite) {
        SetSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
    } else if (texture) {
        SetSize({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
    }
}

void Image::CollectDrawItems(RenderContext& context, std::vector<DrawItem>& items) {
    if (color.a == 0) {
        return;
    }
    DrawItem item;
    // A raw pointer: the item does not keep the texture alive, this image does.
    item.texture = texture.get();
    if (sprite) {
        item.sourceX = sprite->x;
        item.sourceY = sprite->y;
        item.sourceWidth = sprite->width;
        item.sourceHeight = sprite->height;
    }
    item.local = DrawingRect(context);
    item.world = DrawingWorld(context);
    item.color = color;
    items.push_back(item);
}

} // namespace Platform
