#pragma once
// Draws a scene with an SDL renderer. The finished frame is kept in a target texture; each frame only
// the regions whose pictures changed (moved, changed, appeared, vanished or changed drawing order) are
// drawn again, so a table where one card moves costs about one card, not the whole table. Within a region,
// what an opaque picture above covers is left out (a card under the next one shows only its strip), and
// with the software renderer a picture's opaque inside is copied and only its edges are blended.

#include "platform/FontCache.h"
#include "platform/RenderContext.h"
#include "platform/Scene.h"
#include "platform/Texture.h"

#include <SDL.h>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Platform {

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Brings the kept frame up to date and, when it changed, copies it to the window (the caller
    // presents). Returns whether it changed: false means the window already shows this frame.
    bool Render(Scene& scene);
    // The window pixels the last Render changed (what a window needs to show anew).
    const std::vector<SDL_Rect>& ChangedRegions() const { return changedRegions; }
    // Whether Render copies only the changed regions to the window, which then keeps the rest (a software
    // window surface does; the buffers of a graphics card do not).
    bool copyChangedOnly = false;
    // Forgets the kept frame: the next Render draws everything.
    void Invalidate() { fullRedraw = true; }
    // For measuring and checking only: draws the scene as a plain renderer would, every picture whole
    // and blended, into a frame of its own; the kept frame and what it knows stay as they were.
    // Returns the pixels it drew.
    long long RenderPlain(Scene& scene);
    // The last rendered frame (or the last plain one) as straight-alpha ARGB pixels.
    bool ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height, bool plain = false);
    Color clearColor{0, 0, 0, 255};
    // Whether the pictures outlive this renderer (see Texture::Retire).
    bool keepPicturesOnClose = true;

    struct Stats {
        int items = 0;
        int regions = 0;
        int drawn = 0;
        // Pictures left out where they are covered, and pixels drawn (copied or blended).
        int hidden = 0;
        long long pixels = 0;
        // Something changed place or look, drawn or by less than a pixel: more of it is likely to come
        // (not after a change of a node that paces itself).
        bool moved = false;
    };
    const Stats& LastStats() const { return stats; }
    // Bytes held in stretched copies; at most STRETCH_KEEP_BYTES beyond what the last frame drew.
    std::size_t StretchedBytes() const { return stretchedBytes; }
    static constexpr std::size_t STRETCH_KEEP_COUNT = 64;
    static constexpr std::size_t STRETCH_KEEP_BYTES = 12u << 20;

private:
    struct Placed {
        const Node* owner = nullptr;
        int sub = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t textureId = 0;
        bool opaque = false;
        SDL_Rect source{0, 0, 0, 0};
        bool wholeSource = true;
        SDL_FRect destination{0, 0, 0, 0};
        // Where the picture lies before rounding to whole pixels.
        SDL_FRect exact{0, 0, 0, 0};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        Color color;
        // A one-pixel picture: filled as a rectangle of this colour, never stretched.
        bool solid = false;
        Color solidColor;
        SDL_Rect bounds{0, 0, 0, 0};
        // Window pixels this picture paints fully opaque (empty when it is not known to): what lies under
        // it is not drawn there, and it is copied there without blending.
        SDL_Rect cover{0, 0, 0, 0};
        bool SameLook(const Placed& o) const;
    };
    struct Key {
        const Node* owner;
        int sub;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.owner) ^
                   (static_cast<std::size_t>(k.sub) * 0x9e3779b97f4a7c15ull);
        }
    };

    // The parent's frame comes down the walk, so no node climbs to the root for its own.
    void Collect(Node& node, const Node::Frame& parentFrame, RenderContext& context, std::vector<DrawItem>& scratch,
                 float scale, int screenHeight, std::vector<Placed>& out);
    void CollectScene(Scene& scene, std::vector<Placed>& out);
    SDL_Texture* MakeTarget(SDL_Texture* old, int width, int height);
    std::optional<Placed> Place(const DrawItem& item, float scale, int screenHeight);
    void EnsureTarget(int width, int height);
    std::vector<SDL_Rect> DirtyRegions(int width, int height, bool& moved);
    void DrawRegion(const SDL_Rect& region);
    // Draws p within clip: its opaque band copied, the rest blended.
    void DrawClipped(const Placed& p, const SDL_Rect& clip);
    void Draw(const Placed& p, bool copyOnly);
    void SetLook(SDL_Texture* texture, const Placed& p, bool copyOnly);
    void FindCover(Placed& p, const Texture& texture) const;
    // The software renderer cannot clip a stretched copy exactly, so stretched pictures are drawn from a
    // copy made once at their size on screen.
    SDL_Texture* Stretched(const Placed& p, int width, int height);
    void TrimStretched();

    SDL_Renderer* renderer;
    std::shared_ptr<RenderDevice> device;
    std::unique_ptr<FontCache> fonts;
    std::shared_ptr<Texture> white;
    SDL_Texture* target = nullptr;
    SDL_Texture* plainTarget = nullptr;
    int targetWidth = 0;
    int targetHeight = 0;
    bool fullRedraw = true;
    // Set while RenderPlain draws.
    bool naive = false;
    // Splitting a picture into a copied band and blended edges pays where pixels are blended by the CPU.
    bool softwareBlending = false;
    // The rectangles of a picture that are still to be drawn within a region.
    struct Pieces {
        std::array<SDL_Rect, 8> rects;
        int count = 0;
        bool Add(const SDL_Rect& r) {
            if (r.w <= 0 || r.h <= 0) {
                return true;
            }
            if (count == static_cast<int>(rects.size())) {
                return false;
            }
            rects[static_cast<std::size_t>(count++)] = r;
            return true;
        }
    };
    std::vector<std::size_t> inRegion;
    std::vector<Pieces> visible;
    std::vector<Placed> current;
    std::vector<Placed> previous;
    std::vector<SDL_Rect> changedRegions;
    Stats stats;
    struct StretchKey {
        std::uint64_t textureId;
        int x, y, w, h, width, height;
        auto operator<=>(const StretchKey&) const = default;
    };
    struct StretchEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0;
    };
    static std::size_t StretchBytes(const StretchKey& key);
    std::map<StretchKey, StretchEntry> stretched;
    std::size_t stretchedBytes = 0;
    std::uint64_t frame = 0;
    SDL_Rect currentRegion{0, 0, 0, 0};
};

} // namespace Platform
