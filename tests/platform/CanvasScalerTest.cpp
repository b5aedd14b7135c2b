/*
 * Checks how a window size becomes a canvas scale and what the scene derives from it. The first
 * test asks a bare CanvasScaler for scales; the other two go through a Scene, whose canvas size,
 * point mapping and orientation event follow from its window size. After each change of the match
 * value the tests call ApplyScaler before they read the canvas.
 */
#include "platform/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;

TEST(CanvasScaler, MatchesWidthOrHeightInBothOrientations) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Landscape reference 1920x1080, portrait reference 1080x1920.
    const Case cases[] = {
        {1920, 1080, 0, 1.0f},    {1920, 1080, 1, 1.0f},       {960, 540, 0, 0.5f},
        {2400, 1080, 0, 1.25f},   {2400, 1080, 1, 1.0f},       {1080, 1920, 0, 1.0f},
        {1080, 2400, 0, 1.0f},    {1080, 2400, 1, 1.25f},      {1536, 2048, 0, 1.4222f},
        {2048, 1536, 1, 1.4222f}, {3840, 1080, 0.5f, 1.4142f}, // the log-space middle of 2 and 1
    };
    // Match 0 takes the width ratio and 1 the height ratio, against the reference of the window's
    // own orientation: 1536x2048 is portrait, so its scale at match 0 is 1536 / 1080 = 1.4222.
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFor(c.width, c.height), c.scale, 1e-3f)
            << c.width << "x" << c.height << " m" << c.match;
    }
}

TEST(CanvasScaler, TheCanvasFillsTheWindowAndPointsMapBothWays) {
    Scene scene(2400, 1080);
    scene.Scaler().SetMatchWidthOrHeight(1);
    scene.ApplyScaler();
    EXPECT_FLOAT_EQ(scene.CanvasScale(), 1.0f);
    EXPECT_FLOAT_EQ(scene.CanvasSize().x, 2400);
    EXPECT_FLOAT_EQ(scene.Root().Size().y, 1080);

    scene.Scaler().SetMatchWidthOrHeight(0);
    scene.ApplyScaler();
    // At match 0 the scale is 2400 / 1920 = 1.25, so the canvas height is 1080 / 1.25 = 864.
    EXPECT_FLOAT_EQ(scene.CanvasSize().x, 1920);
    EXPECT_FLOAT_EQ(scene.CanvasSize().y, 864);
    // Window pixels grow downwards, canvas units upwards.
    Vec2 canvas = scene.PixelToCanvas({0, 1080});
    EXPECT_FLOAT_EQ(canvas.x, 0);
    EXPECT_FLOAT_EQ(canvas.y, 0);
    Vec2 back = scene.CanvasToPixel(scene.PixelToCanvas({600, 200}));
    EXPECT_FLOAT_EQ(back.x, 600);
    EXPECT_FLOAT_EQ(back.y, 200);
}

TEST(CanvasScaler, TurningTheWindowRaisesTheOrientationEventOnce) {
    Scene scene(1920, 1080);
    std::vector<bool> seen;
    scene.onOrientationChanged.Add([&](bool portrait) { seen.push_back(portrait); });
    scene.SetScreenSize(1600, 1000); // still landscape
    scene.SetScreenSize(1000, 1600);
    // Portrait before and after, so this size adds no event.
    scene.SetScreenSize(900, 1600);
    scene.SetScreenSize(1600, 900);
    EXPECT_THAT(seen, ::testing::ElementsAre(true, false));
    EXPECT_FALSE(scene.IsPortrait());

    scene.SetScreenSize(1080, 1920);
    EXPECT_TRUE(scene.IsPortrait());
    // Both ratios are 1 here, so the result does not depend on the match value.
    EXPECT_FLOAT_EQ(scene.CanvasSize().x, 1080); // portrait reference
    EXPECT_FLOAT_EQ(scene.Screen().safeArea.width, 1080);
}
