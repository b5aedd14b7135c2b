#pragma once
// The table's pictures: card faces, backs, backgrounds, the salute's suit sprites and the glow and
// blink veils, drawn as vectors at the pixel size the window needs. Each picture is drawn on first use
// and kept until the pixel size changes (a resize or a rotation), then drawn again.

#include "art/CardArt.h"
#include "art/CardEffects.h"
#include "platform/Texture.h"

#include <map>
#include <memory>
#include <tuple>

class ImageSettings {
public:
    ImageSettings();
    ~ImageSettings();
    ImageSettings(const ImageSettings&) = delete;
    ImageSettings& operator=(const ImageSettings&) = delete;

    // The registered sprite asset; raises "Asset can't found" when there is none.
    static ImageSettings& Instance();
    static bool HasInstance();

    // Pixel size of a card; a change drops every kept card picture.
    void SetCardPixelSize(int width, int height);
    int CardPixelWidth() const { return cardWidth; }
    int CardPixelHeight() const { return cardHeight; }

    // How faces are drawn; a change drops the kept faces. Answers whether it changed.
    bool SetFaceStyle(Art::FaceStyle style);
    Art::FaceStyle FaceStyle() const { return faceStyle; }

    int CardBackCount() const;
    int BackgroundCount() const;

    // suit 0..3 (diamonds, hearts, clubs, spades), rank index 0 (Ace) .. 12 (King).
    std::shared_ptr<Platform::Texture> Face(int suit, int rankIndex);
    // Raises "Card back index is out of range" for an index outside the card backs.
    std::shared_ptr<Platform::Texture> CardBack(int index);
    // A window larger than MAX_BACKGROUND_SIDE on a side gets a picture of that side, stretched.
    std::shared_ptr<Platform::Texture> Background(int index, int pixelWidth, int pixelHeight);
    static constexpr int MAX_BACKGROUND_SIDE = 8192;
    std::shared_ptr<Platform::Texture> Suit(int suit);
    std::shared_ptr<Platform::Texture> Glow();
    // Margin of the glow picture beyond each card edge, in pixels.
    int GlowMargin() const;
    std::shared_ptr<Platform::Texture> Blink();
    // A soft shadow the size of a card plus its blur margin (ShadowMargin pixels each side).
    std::shared_ptr<Platform::Texture> Shadow();
    int ShadowMargin() const;
    // The medal pictures of the calendar: -1 a month outside the tournament, 0 none .. 3 gold.
    std::shared_ptr<Platform::Texture> Medal(int medal);
    static constexpr int MEDAL_PIXELS = 256;
    // What an empty pile's place shows.
    std::shared_ptr<Platform::Texture> PileBase(Art::PileMark mark);

private:
    int cardWidth = 0;
    int cardHeight = 0;
    Art::FaceStyle faceStyle;
    std::map<std::pair<int, int>, std::shared_ptr<Platform::Texture>> faces;
    std::map<int, std::shared_ptr<Platform::Texture>> backs;
    std::map<std::tuple<int, int, int>, std::shared_ptr<Platform::Texture>> backgrounds;
    std::map<int, std::shared_ptr<Platform::Texture>> suits;
    std::map<int, std::shared_ptr<Platform::Texture>> pileBases;
    std::map<int, std::shared_ptr<Platform::Texture>> medals;
    std::shared_ptr<Platform::Texture> glow, blink, shadow;
    ImageSettings* previous = nullptr;
};
