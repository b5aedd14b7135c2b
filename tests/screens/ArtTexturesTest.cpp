#include "screens/ui/ArtTextures.h"

#include <gtest/gtest.h>

using namespace Screens;

// Sizes no screen uses, so what other tests asked for does not meet these.
TEST(ArtTextures, PicturesOfManyStylesAndSizesDoNotPileUp) {
    std::weak_ptr<Platform::Texture> first = BackgroundTexture(0, 641, 361);
    // Asked again at once, the picture is still kept: a screen opened again does not draw it again.
    EXPECT_FALSE(first.expired());
    EXPECT_EQ(BackgroundTexture(0, 641, 361).get(), first.lock().get());

    auto shown = CardBackTexture(2, 101, 141);
    for (int i = 0; i < 10; ++i) {
        const auto texture = BackgroundTexture(i % 5, 700 + i, 400);
        EXPECT_LE(KeptArtBytes(), ART_KEEP_BYTES) << "picture " << i;
    }
    EXPECT_TRUE(first.expired()) << "an old size nobody shows is still held";
    // A picture something still shows is shared, not drawn twice.
    EXPECT_EQ(CardBackTexture(2, 101, 141).get(), shown.get());
}

TEST(ArtTextures, ThePictureAskedForIsTheOneMade) {
    const auto face = CardFaceTexture(12, 1, 151, 211);
    const auto back = CardBackTexture(1, 151, 211);
    EXPECT_EQ(face->Width(), 151);
    EXPECT_EQ(face->Height(), 211);
    EXPECT_NE(face.get(), back.get());
    EXPECT_NE(CardFaceTexture(12, 2, 151, 211).get(), face.get());
    EXPECT_NE(CardFaceTexture(12, 1, 152, 211).get(), face.get());
}
