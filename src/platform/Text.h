#pragma once

#include "platform/Node.h"
#include "platform/RenderContext.h"
#include "platform/Texture.h"

#include <memory>
#include <string>

namespace Platform {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// What a line wider than its rect shows: all of it, its start ending in "…", or its end (where typing goes).
enum class Overflow { Show, Ellipsis, KeepEnd };

// A line (or, with wrapping, a block) of UTF-8 text placed inside the node's rect. The rendering is kept
// and redone only when the text, size, weight or pixel scale changes, at the exact pixel size on screen.
class Text : public Node {
public:
    explicit Text(std::string name = {}, std::string text = {}, float fontSize = 36);

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float canvasUnits);
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    bool Bold() const { return bold; }
    void SetBold(bool value);
    const std::string& FontFamily() const { return family; }
    void SetFontFamily(std::string value);
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
    HorizontalAlign Horizontal() const { return horizontal; }
    // Wraps at the rect's width; newlines always start a new line.
    void SetWrap(bool value);
    // For a line that does not wrap.
    void SetOverflow(Overflow value);
    // What the last rendering showed: the text, or the part of it that fits.
    const std::string& ShownText() const { return shown; }
    // The size of the last rendering in the node's own units (zero before the first draw).
    Vec2 RenderedSize() const { return renderedSize; }

    void CollectDrawItems(RenderContext& context, std::vector<DrawItem>& items) override;

private:
    void Render(RenderContext& context, int pixelSize, int wrapPixels, int fitPixels);

    std::string text;
    float fontSize;
    Color color{0, 0, 0, 255};
    bool bold = false;
    std::string family = "DejaVu Sans";
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = false;
    Overflow overflow = Overflow::Show;

    std::shared_ptr<Texture> rendered;
    std::string shown;
    int renderedFit = 0;
    bool stale = true;
    int renderedPixelSize = 0;
    int renderedWrap = 0;
    float renderedUnitsPerPixel = 1;
    Vec2 renderedSize;
};

} // namespace Platform
