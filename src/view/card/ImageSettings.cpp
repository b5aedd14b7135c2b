/*
 * Renders card artwork on demand and shares the textures through one cache per kind of picture. A
 * getter finds its slot, draws into it when empty and returns a shared pointer, so a texture
 * dropped from a cache lives on while someone still holds it. SetCardPixelSize belongs before the
 * first request for a card-sized picture, because both sides start at 0. The objects also form a
 * chain, of which Instance hands out the current one.
 */
#include "view/card/ImageSettings.h"

#include "art/CardArt.h"
#include "art/CardEffects.h"
#include "art/Medal.h"
#include "platform/ContractError.h"
#include "settings/records/GameSettings.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

ImageSettings* current = nullptr;

std::shared_ptr<Platform::Texture> ToTexture(const Art::Bitmap& bitmap) {
    return std::make_shared<Platform::Texture>(bitmap.width, bitmap.height, bitmap.pixels.data());
}

} // namespace

// Remembers the object that was current and takes its place; the destructor puts that one back.
// Instances must therefore be destroyed in reverse order of construction, or current would point
// to the wrong object.
ImageSettings::ImageSettings() : previous(current) {
    current = this;
}

ImageSettings::~ImageSettings() {
    current = previous;
}

ImageSettings& ImageSettings::Instance() {
    if (current == nullptr) {
        throw Platform::ContractError("Asset can't found");
    }
    return *current;
}

bool ImageSettings::HasInstance() {
    return current != nullptr;
}

void ImageSettings::SetCardPixelSize(int width, int height) {
    // The minimum is applied before the comparison: a repeated call with 0 x 0 becomes 2 x 2,
    // equals the stored size and keeps the caches.
    width = std::max(width, 2);
    height = std::max(height, 2);
    if (width == cardWidth && height == cardHeight) {
        return;
    }
    cardWidth = width;
    cardHeight = height;
    // Everything drawn from the card size goes. Backgrounds and medals stay, since their sizes do
    // not depend on it.
    faces.clear();
    backs.clear();
    suits.clear();
    glow.reset();
    blink.reset();
    shadow.reset();
    pileBases.clear();
}

// Stops the build when a back or a background is added on one side only.
static_assert(GameSettings::CARD_BACK_CHOICES == Art::CARD_BACK_COUNT &&
                  GameSettings::BACKGROUND_CHOICES == Art::BACKGROUND_COUNT,
              "the stored choices are checked against the artwork's counts");

bool ImageSettings::SetFaceStyle(Art::FaceStyle style) {
    if (style == faceStyle) {
        return false;
    }
    faceStyle = style;
    // The style is passed to the face drawing alone, so the other caches stay valid.
    faces.clear();
    return true;
}

int ImageSettings::CardBackCount() const {
    return Art::CARD_BACK_COUNT;
}
int ImageSettings::BackgroundCount() const {
    return Art::BACKGROUND_COUNT;
}

std::shared_ptr<Platform::Texture> ImageSettings::Face(int suit, int rankIndex) {
    // Indexing the map inserts an empty pointer for a new key; the reference lets the drawing
    // below fill that same entry.
    auto& kept = faces[{suit, rankIndex}];
    if (!kept) {
        // The artwork counts ranks from 1: the Ace, index 0, is passed as 1 and the King, index
        // 12, as 13.
        kept = ToTexture(Art::RenderCardFace(rankIndex + 1, suit, cardWidth, cardHeight, faceStyle));
    }
    return kept;
}

std::shared_ptr<Platform::Texture> ImageSettings::CardBack(int index) {
    // Checked before the map is touched, so a bad index leaves no empty entry behind.
    if (index < 0 || index >= CardBackCount()) {
        throw Platform::ContractError("Card back index is out of range");
    }
    auto& kept = backs[index];
    if (!kept) {
        kept = ToTexture(Art::RenderCardBack(index, cardWidth, cardHeight));
    }
    return kept;
}

std::shared_ptr<Platform::Texture> ImageSettings::Background(int index, int pixelWidth, int pixelHeight) {
    // Unlike a card back, an index out of range is not an error here: it moves to the nearest
    // background.
    index = std::clamp(index, 0, BackgroundCount() - 1);
    pixelWidth = std::max(pixelWidth, 1);
    pixelHeight = std::max(pixelHeight, 1);
    // Past the artwork's largest side the picture is drawn smaller, in the same shape, and stretched.
    if (const int side = std::max(pixelWidth, pixelHeight); side > MAX_BACKGROUND_SIDE) {
        // For example, 16384 x 4096 gives a shrink of 0.5 and a picture of 8192 x 2048. The lower
        // clamp keeps a very thin side from truncating to 0.
        const double shrink = static_cast<double>(MAX_BACKGROUND_SIDE) / side;
        pixelWidth = std::clamp(static_cast<int>(pixelWidth * shrink), 1, MAX_BACKGROUND_SIDE);
        pixelHeight = std::clamp(static_cast<int>(pixelHeight * shrink), 1, MAX_BACKGROUND_SIDE);
    }
    // The key holds the size after shrinking, so a window above the limit finds its reduced
    // picture again.
    const auto key = std::make_tuple(index, pixelWidth, pixelHeight);
    auto found = backgrounds.find(key);
    if (found == backgrounds.end()) {
        // Only the picture of the current window size is worth keeping.
        backgrounds.clear();
        found =
            backgrounds.emplace(key, ToTexture(Art::RenderBackground(index, pixelWidth, pixelHeight))).first;
    }
    return found->second;
}

std::shared_ptr<Platform::Texture> ImageSettings::Medal(int medal) {
    medal = std::clamp(medal, -1, 3);
    auto& kept = medals[medal];
    if (!kept) {
        kept = ToTexture(Art::RenderMedal(medal, MEDAL_PIXELS));
    }
    return kept;
}

std::shared_ptr<Platform::Texture> ImageSettings::Suit(int suit) {
    auto& kept = suits[suit];
    if (!kept) {
        // A third of the card's width but at least 8 pixels: a width of 90 gives 30, while 20
        // gives 6 and is raised to 8.
        kept = ToTexture(Art::RenderSuit(suit, std::max(8, cardWidth / 3)));
    }
    return kept;
}

std::shared_ptr<Platform::Texture> ImageSettings::Glow() {
    if (!glow) {
        glow = ToTexture(Art::RenderSelectionGlow(cardWidth, cardHeight));
    }
    return glow;
}

// Worked out from the current card size at each call, so it fits a glow fetched since the last
// size change.
int ImageSettings::GlowMargin() const {
    return Art::GlowMargin(cardWidth, cardHeight);
}

std::shared_ptr<Platform::Texture> ImageSettings::Blink() {
    if (!blink) {
        blink = ToTexture(Art::RenderHintBlink(cardWidth, cardHeight));
    }
    return blink;
}

int ImageSettings::ShadowMargin() const {
    return Art::ShadowMargin(cardWidth, cardHeight);
}

std::shared_ptr<Platform::Texture> ImageSettings::Shadow() {
    if (!shadow) {
        shadow = ToTexture(Art::RenderCardShadow(cardWidth, cardHeight));
    }
    return shadow;
}

std::shared_ptr<Platform::Texture> ImageSettings::PileBase(Art::PileMark mark) {
    auto& kept = pileBases[static_cast<int>(mark)];
    if (!kept) {
        kept = ToTexture(Art::RenderPileBase(mark, cardWidth, cardHeight));
    }
    return kept;
}
