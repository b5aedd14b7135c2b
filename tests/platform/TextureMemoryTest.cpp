#include "platform/Image.h"
#include "platform/SceneRenderer.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Platform;
using TestSupport::TestApp;

namespace {

// Left half red, right half blue, so a picture read back wrongly (flipped, blank) shows.
std::shared_ptr<Texture> TwoColours(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels[static_cast<std::size_t>(y * w + x)] = x < w / 2 ? 0xffd01010u : 0xff1010d0u;
        }
    }
    return std::make_shared<Texture>(w, h, pixels.data());
}

Image& Show(TestApp& app, const std::shared_ptr<Texture>& texture, Vec2 size) {
    auto& image = app.Root().Add<Image>("Picture", texture);
    image.SetAnchor({0, 0});
    image.SetSize(size);
    image.SetAnchoredPosition({100, 100});
    return image;
}

} // namespace

TEST(TextureMemory, AnUploadedPictureIsHeldOnlyByTheRendererAndSurvivesItsRendererGoing) {
    auto texture = TwoColours(64, 64);
    const std::size_t bytes = 64 * 64 * 4;
    EXPECT_EQ(texture->HeldBytes(), bytes);
    std::optional<std::uint32_t> left, right;
    {
        TestApp first(1280, 720);
        Show(first, texture, {600, 600});
        first.Step();
        EXPECT_EQ(texture->HeldBytes(), 0u);
        left = first.ColorAt({200, 400});
        right = first.ColorAt({600, 400});
        EXPECT_NE(*left, *right);
    }
    // A cache outliving the program's renderer keeps the picture, and a new renderer draws it alike.
    EXPECT_EQ(texture->HeldBytes(), bytes);
    TestApp second(1280, 720);
    Show(second, texture, {600, 600});
    second.Step();
    EXPECT_EQ(second.ColorAt({200, 400}), *left);
    EXPECT_EQ(second.ColorAt({600, 400}), *right);
    EXPECT_EQ(texture->HeldBytes(), 0u);
}

TEST(TextureMemory, AlphaSurvivesBeingTakenBack) {
    std::vector<std::uint32_t> pixels(16 * 16, 0x80400000u); // half-covered dark red, premultiplied
    auto texture = std::make_shared<Texture>(16, 16, pixels.data());
    std::uint32_t seen = 0;
    {
        TestApp first(640, 360);
        Show(first, texture, {300, 300});
        first.Step();
        seen = first.ColorAt({250, 250});
    }
    TestApp second(640, 360);
    Show(second, texture, {300, 300});
    second.Step();
    EXPECT_EQ(second.ColorAt({250, 250}), seen);
}

TEST(TextureMemory, StretchedCopiesStayBoundedWhileAPictureTakesManySizes) {
    TestApp app(1280, 720); // canvas scale 2/3
    auto texture = TwoColours(600, 400);
    auto& image = Show(app, texture, {1000, 700});
    const SceneRenderer& renderer = app.App().Renderer();
    for (int i = 0; i < 40; ++i) {
        const Vec2 size{1000.0f + 12.0f * static_cast<float>(i), 700.0f + 6.0f * static_cast<float>(i)};
        image.SetSize(size);
        app.Step();
        // Like a window scaling in: only the copy at this frame's size is kept, not one per step.
        const auto thisCopy = static_cast<std::size_t>(size.x * size.y * 4 * 4 / 9) + 4096;
        EXPECT_LE(renderer.StretchedBytes(), thisCopy) << "size " << i;
    }
    EXPECT_GT(renderer.StretchedBytes(), 0u);
    // The picture on screen is still drawn from its copy.
    EXPECT_NE(app.ColorAt({200, 400}), app.ColorAt({1000, 400}));
}

TEST(TextureMemory, AStretchedCopyGoesWithItsPicture) {
    TestApp app(1280, 720);
    auto texture = TwoColours(300, 200);
    auto& image = Show(app, texture, {1000, 700});
    app.Step();
    const SceneRenderer& renderer = app.App().Renderer();
    ASSERT_GT(renderer.StretchedBytes(), 0u);
    image.Destroy();
    texture.reset();
    app.Step(2); // the node goes at the end of the first frame; the renderer looks on the next
    EXPECT_EQ(renderer.StretchedBytes(), 0u);
}

TEST(TextureMemory, APlainShadeOverTheWindowIsFilledWithoutAStretchedCopy) {
    TestApp app(1920, 1080);
    auto& under = Show(app, TwoColours(64, 64), {600, 600});
    auto& shade = app.Root().Add<Image>("Shade", Texture::White());
    shade.SetAnchor({0, 0});
    shade.SetPivot({0, 0});
    shade.SetSize({1920, 1080});
    shade.SetAnchoredPosition({0, 0});
    shade.SetColor({20, 40, 60, 255});
    app.Step();
    // The shade makes no copy of its own; the small picture under it is not even drawn while the
    // opaque shade covers it, and has a copy at its size on screen once it shows through.
    const std::size_t underCopy = 600 * 600 * 4;
    const SceneRenderer& renderer = app.App().Renderer();
    EXPECT_EQ(renderer.StretchedBytes(), 0u);
    EXPECT_EQ(app.ColorAt({1500, 900}), 0x14283cu);
    EXPECT_EQ(app.ColorAt({50, 200}), 0x14283cu);

    // Half see-through, it tints what lies under it, the same in a redrawn region as in the whole frame.
    shade.SetColor({0, 0, 0, 128});
    app.Step();
    const std::uint32_t tintedRed = app.ColorAt({50, 200});
    const std::uint32_t tintedBlue = app.ColorAt({300, 200});
    EXPECT_NE(tintedRed, tintedBlue);
    EXPECT_LT((tintedRed >> 16) & 0xff, 0xd0u);
    EXPECT_GT((tintedRed >> 16) & 0xff, 0x40u);
    under.SetAnchoredPosition({110, 100});
    app.Step();
    EXPECT_EQ(app.ColorAt({60, 200}), tintedRed);
    EXPECT_EQ(renderer.StretchedBytes(), underCopy);
}
