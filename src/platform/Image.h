#pragma once

#include "platform/Node.h"
#include "platform/RenderContext.h"
#include "platform/Texture.h"

#include <memory>
#include <optional>

namespace Platform {

// Part of a texture, in texture pixels with the origin top-left.
struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const SpriteRect&) const = default;
};

// A texture (or, without one, a plain rectangle) stretched over the node's rect, tinted by its colour.
// Takes pointer hits unless told otherwise.
class Image : public Node {
public:
    explicit Image(std::string name = {}, std::shared_ptr<Texture> texture = {});

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> value);
    const std::optional<SpriteRect>& Sprite() const { return sprite; }
    void SetSprite(std::optional<SpriteRect> value);
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return static_cast<float>(color.a) / 255.0f; }
    void SetAlpha(float alpha);
    // Size in canvas units equal to the texture's (or sprite's) pixel size.
    void SetNativeSize();

    void CollectDrawItems(RenderContext& context, std::vector<DrawItem>& items) override;

private:
    std::shared_ptr<Texture> texture;
    std::optional<SpriteRect> sprite;
    Color color;
};

} // namespace Platform
