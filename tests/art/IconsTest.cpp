/*
 * Renders each icon through Art::RenderIcon and checks that it has a sensible amount of ink,
 * differs from the others, takes the requested colour and refuses bad arguments.
 */
#include "art/Icons.h"

#include "Pixels.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using namespace ArtTest;

TEST(Icons, EveryIconIsDrawnAndDistinct) {
    std::vector<Art::Bitmap> icons;
    for (int i = 0; i < Art::ICON_COUNT; ++i) {
        icons.push_back(Art::RenderIcon(static_cast<Art::Icon>(i), 48));
        ASSERT_EQ(icons.back().width, 48);
        ASSERT_EQ(icons.back().height, 48);
        const int ink = Count(icons.back(), 0, 0, 48, 48, [](Rgba c) { return c.a > 128; });
        // Of the 2304 pixels, more than 92 and fewer than 1536 must be over half opaque, which
        // rules out both a blank and a nearly solid icon.
        EXPECT_GT(ink, 48 * 48 / 25) << "icon " << i;
        EXPECT_LT(ink, 48 * 48 * 2 / 3) << "icon " << i;
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        for (std::size_t j = i + 1; j < icons.size(); ++j) {
            EXPECT_NE(icons[i].pixels, icons[j].pixels) << i << " " << j;
        }
    }
}

TEST(Icons, TakeTheirColourAndRefuseBadArguments) {
    const Art::Bitmap gold = Art::RenderIcon(Art::Icon::Pause, 32, 0xFFFFC000u);
    // The probe has to hit solid ink: at alpha 255 the stored channels equal the straight colour.
    const Rgba c = At(gold, 10, 16);
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 0xC0, 2);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(At(gold, 0, 0).a, 0);
    EXPECT_THROW(Art::RenderIcon(static_cast<Art::Icon>(Art::ICON_COUNT), 32), std::invalid_argument);
    EXPECT_THROW(Art::RenderIcon(Art::Icon::Play, 0), std::invalid_argument);
}

} // namespace
