/*
 * Turns a tree of nodes into SDL draw calls by comparing this frame's flat picture list with the
 * last one and repainting only the rectangles that differ. Render drives the steps: size the kept
 * texture, walk the nodes into current, derive dirty rectangles against previous, repaint each one
 * bottom to top, trim the stretched copies, then swap the lists. The order matters: the frame
 * counter must rise before drawing, because the cache of stretched copies uses it to tell what is
 * in use. RenderPlain reuses the same walk and Draw with the naive flag set, which turns off
 * covers and unblended copies.
 */
#include "platform/SceneRenderer.h"

#include "platform/ContractError.h"
#include "platform/Logger.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Platform {

namespace {

// Rectangles that only touch at an edge, or that are empty, do not count as overlapping.
bool Intersects(const SDL_Rect& a, const SDL_Rect& b) {
    return SDL_HasIntersection(&a, &b) == SDL_TRUE;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

bool IsEmpty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// No overlap gives an all-zero rectangle rather than whatever SDL left in r, so callers can test
// the result with IsEmpty alone.
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_IntersectRect(&a, &b, &r) != SDL_TRUE) {
        return {0, 0, 0, 0};
    }
    return r;
}

// Positions of the items, seen in the previous order, that keep their relative order: the longest
// increasing run. Every item outside it changed places with some other item.
std::vector<bool> KeptOrder(const std::vector<int>& previousIndex) {
    std::size_t n = previousIndex.size();
    // tails[k] is the smallest value that ends a run of length k + 1, and tailAt[k] is the
    // position it came from. back links each position to the one before it in its run.
    std::vector<int> tails;
    std::vector<int> tailAt;
    std::vector<int> back(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        int v = previousIndex[i];
        if (v < 0) {
            continue;
        }
        auto it = std::lower_bound(tails.begin(), tails.end(), v);
        std::size_t pos = static_cast<std::size_t>(it - tails.begin());
        if (it == tails.end()) {
            tails.push_back(v);
            tailAt.push_back(static_cast<int>(i));
        } else {
            *it = v;
            tailAt[pos] = static_cast<int>(i);
        }
        back[i] = pos > 0 ? tailAt[pos - 1] : -1;
    }
    std::vector<bool> kept(n, false);
    // The last tail ends the longest run; following the back links from it marks the members in
    // reverse.
    int at = tailAt.empty() ? -1 : tailAt.back();
    while (at >= 0) {
        kept[static_cast<std::size_t>(at)] = true;
        at = back[static_cast<std::size_t>(at)];
    }
    return kept;
}

// Appends the parts of r outside cover (up to four: above and below it across r, then beside it).
template <class Out> void Subtract(const SDL_Rect& r, const SDL_Rect& cover, Out&& out) {
    const SDL_Rect inside = Intersection(r, cover);
    if (IsEmpty(inside)) {
        out(r);
        return;
    }
    const int right = r.x + r.w, bottom = r.y + r.h;
    const int insideRight = inside.x + inside.w, insideBottom = inside.y + inside.h;
    const SDL_Rect parts[] = {{r.x, r.y, r.w, inside.y - r.y},
                              {r.x, insideBottom, r.w, bottom - insideBottom},
                              {r.x, inside.y, inside.x - r.x, inside.h},
                              {insideRight, inside.y, right - insideRight, inside.h}};
    for (const SDL_Rect& part : parts) {
        if (!IsEmpty(part)) {
            out(part);
        }
    }
}

} // namespace

// Compares what decides the drawn pixels. The unrounded place is left out on purpose: DirtyRegions
// looks at it separately, since a shift that rounds to the same pixels needs no repaint. The id is
// checked beside the pointer because a new SDL texture can get the address of a destroyed one.
bool SceneRenderer::Placed::SameLook(const Placed& o) const {
    return texture == o.texture && textureId == o.textureId && wholeSource == o.wholeSource &&
           (wholeSource || SDL_RectEquals(&source, &o.source)) && destination.x == o.destination.x &&
           destination.y == o.destination.y && destination.w == o.destination.w &&
           destination.h == o.destination.h && angle == o.angle && flip == o.flip && color == o.color;
}

SceneRenderer::SceneRenderer(SDL_Renderer* sdlRenderer)
    : renderer(sdlRenderer), device(std::make_shared<RenderDevice>()), white(Texture::White()) {
    device->renderer = sdlRenderer;
    SDL_RendererInfo info;
    // If the renderer can't be queried this stays false, and pictures are drawn in one piece each.
    softwareBlending =
        SDL_GetRendererInfo(sdlRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A failing font cache does not stop the renderer: fonts stays null and is handed to the
    // render context as null.
    try {
        fonts = std::make_unique<FontCache>();
    } catch (const std::exception& e) {
        LogError(e.what());
    }
}

SceneRenderer::~SceneRenderer() {
    // Pictures kept by caches outlive this renderer: take them back while it can still be read.
    try {
        Texture::Retire(*device, keepPicturesOnClose);
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    for (auto& [key, entry] : stretched) {
        SDL_DestroyTexture(entry.texture);
    }
    if (target != nullptr) {
        SDL_DestroyTexture(target);
    }
    if (plainTarget != nullptr) {
        SDL_DestroyTexture(plainTarget);
    }
}

// Destroys old before creating its replacement, so two frame-sized textures are not held at once.
// Throws IoError when SDL can't create the new one.
SDL_Texture* SceneRenderer::MakeTarget(SDL_Texture* old, int width, int height) {
    if (old != nullptr) {
        SDL_DestroyTexture(old);
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (made == nullptr) {
        throw IoError(std::string("Can't create the frame texture: ") + SDL_GetError());
    }
    // Without blending, copying the frame to the window replaces the pixels there instead of
    // mixing with them.
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    return made;
}

void SceneRenderer::EnsureTarget(int width, int height) {
    if (target != nullptr && width == targetWidth && height == targetHeight) {
        return;
    }
    target = MakeTarget(target, width, height);
    if (plainTarget != nullptr) {
        plainTarget = MakeTarget(plainTarget, width, height);
    }
    targetWidth = width;
    targetHeight = height;
    // A new texture has undefined contents, so comparing with the previous list would leave
    // garbage wherever nothing changed.
    fullRedraw = true;
}

// Converts one item to window pixels, with everything the later steps need to compare, clip and
// draw it. Returns nothing for an item squeezed to almost no width or height, such as one scaled
// to zero.
std::optional<SceneRenderer::Placed> SceneRenderer::Place(const DrawItem& item, float scale,
                                                          int screenHeight) {
    const Texture* texture = item.texture != nullptr ? item.texture : white.get();
    Placed p;
    p.texture = texture->Upload(device);
    p.textureId = texture->Id();
    p.opaque = texture->IsOpaque();
    // Without a positive source size the whole texture is meant, and source keeps its zeros; this
    // also gives whole pictures one common form in the key of the stretched copies.
    if (item.sourceWidth > 0 && item.sourceHeight > 0) {
        p.wholeSource = false;
        p.source = {item.sourceX, item.sourceY, item.sourceWidth, item.sourceHeight};
    }
    p.color = item.color;
    if (auto pixel = texture->SolidPixel(); pixel && p.wholeSource) {
        // Multiplies one 8-bit channel by its tint, with 127 added for rounding: a texel of 200
        // under a tint of 128 gives (25600 + 127) / 255 = 100, and a tint of 255 leaves it at 200.
        auto channel = [](std::uint32_t texel, int shift, std::uint8_t tint) {
            return static_cast<std::uint8_t>((((texel >> shift) & 0xff) * tint + 127) / 255);
        };
        p.solid = true;
        p.solidColor = {channel(*pixel, 16, item.color.r), channel(*pixel, 8, item.color.g),
                        channel(*pixel, 0, item.color.b), channel(*pixel, 24, item.color.a)};
    }
    // Corners in window pixels (y down).
    auto toPixel = [&](Vec2 local) {
        Vec2 w = item.world.Apply(local);
        // The scene's y axis points up and the window's down. With scale 2 and a screen height of
        // 600, the point (10, 20) lands on (20, 560).
        return Vec2{w.x * scale, static_cast<float>(screenHeight) - w.y * scale};
    };
    Vec2 bottomLeft = toPixel({item.local.x, item.local.y});
    Vec2 bottomRight = toPixel({item.local.x + item.local.width, item.local.y});
    Vec2 topLeft = toPixel({item.local.x, item.local.y + item.local.height});
    Vec2 topRight = toPixel({item.local.x + item.local.width, item.local.y + item.local.height});
    float width = Distance(topLeft, topRight);
    float height = Distance(topLeft, bottomLeft);
    if (width < 0.01f || height < 0.01f) {
        return std::nullopt;
    }
    // The middle of a diagonal stays put under rotation, and SDL turns a picture around the middle
    // of its destination. So the unrotated rectangle is centred here and the angle is applied when
    // drawing.
    Vec2 center = (topLeft + bottomRight) * 0.5f;
    p.exact = {center.x - width / 2, center.y - height / 2, width, height};
    Vec2 across = topRight - topLeft;
    double angle = std::atan2(across.y, across.x) * 180.0 / M_PI;
    // A mirrored map (negative scale on one axis) shows as a horizontal flip.
    float det = item.world.Determinant() * item.local.width * item.local.height;
    // SDL can't draw a negative size, so mirroring is expressed as flip plus angle. A map mirrored
    // top to bottom has its top edge still pointing right, angle 0; a horizontal flip turned by
    // 180 degrees shows the same picture.
    if (det < 0) {
        p.flip = SDL_FLIP_HORIZONTAL;
        angle += 180;
    }
    if (std::fabs(angle) < 0.01) {
        // Upright pictures land on whole pixels: sharp edges and text.
        float x = std::round(center.x - width / 2), y = std::round(center.y - height / 2);
        p.destination = {x, y, std::round(width), std::round(height)};
        p.angle = 0;
        p.bounds = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(p.destination.w),
                    static_cast<int>(p.destination.h)};
    } else {
        p.destination = {center.x - width / 2, center.y - height / 2, width, height};
        p.angle = angle;
        float minX = std::min({bottomLeft.x, bottomRight.x, topLeft.x, topRight.x});
        float maxX = std::max({bottomLeft.x, bottomRight.x, topLeft.x, topRight.x});
        float minY = std::min({bottomLeft.y, bottomRight.y, topLeft.y, topRight.y});
        float maxY = std::max({bottomLeft.y, bottomRight.y, topLeft.y, topRight.y});
        // The box around the turned corners, grown by two pixels on each side for softened edges.
        // From minX 10.9 to maxX 20.8 it starts at 8 and is 10 + 4 = 14 wide, ending at 22. Too
        // small a box would leave traces behind when the picture moves.
        p.bounds = {static_cast<int>(std::floor(minX)) - 2, static_cast<int>(std::floor(minY)) - 2,
                    static_cast<int>(std::ceil(maxX - minX)) + 4,
                    static_cast<int>(std::ceil(maxY - minY)) + 4};
    }
    FindCover(p, *texture);
    return p;
}

// Sets cover only where full opacity is certain; every early return leaves it empty. It must err
// on the small side, because DrawRegion leaves out what lies below it: one pixel too many would
// show stale contents.
void SceneRenderer::FindCover(Placed& p, const Texture& texture) const {
    if (naive || p.color.a != 255 || p.angle != 0 || p.flip != SDL_FLIP_NONE) {
        return;
    }
    // A solid picture has no see-through parts of its own, so its whole rectangle covers once the
    // tinted colour is fully opaque.
    if (p.solid) {
        if (p.solidColor.a == 255) {
            p.cover = p.bounds;
        }
        return;
    }
    const Texture::Area& band = texture.OpaqueBand();
    if (!p.wholeSource || band.Empty()) {
        return;
    }
    const SDL_Rect& d = p.bounds;
    // A stretched copy is filtered: next to a see-through neighbour its pixels may be see-through too.
    const bool stretched = d.w != texture.Width() || d.h != texture.Height();
    // Texture pixels from..to of one axis in window pixels, rounded inwards.
    const auto inward = [stretched](int from, int to, int length, int origin, int screenLength, int& lo,
                                    int& hi) {
        // The start is rounded up and the end down. Texels 10 to 90 of 100, drawn 50 pixels wide
        // from x = 200, give 205 to 245, and the two-pixel inset for filtering makes that 207 to
        // 243. The product is formed in 64 bits so large sizes can't overflow.
        lo = origin + static_cast<int>((static_cast<long long>(from) * screenLength + length - 1) / length);
        hi = origin + static_cast<int>(static_cast<long long>(to) * screenLength / length);
        if (stretched) {
            // No inset where the band reaches the texture's own edge: there is no see-through
            // neighbour on that side.
            lo += from > 0 ? 2 : 0;
            hi -= to < length ? 2 : 0;
        }
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    inward(band.x, band.x + band.width, texture.Width(), d.x, d.w, x0, x1);
    inward(band.y, band.y + band.height, texture.Height(), d.y, d.h, y0, y1);
    if (x1 > x0 && y1 > y0) {
        p.cover = {x0, y0, x1 - x0, y1 - y0};
    }
}

// Walks depth first, a node's own items before its children's, so the order of out is the drawing
// order from bottom to top. An inactive or destroyed node takes its whole subtree with it.
void SceneRenderer::Collect(Node& node, const Node::Frame& parentFrame, RenderContext& context,
                            std::vector<DrawItem>& scratch, float scale, int screenHeight, std::vector<Placed>& out) {
    if (!node.IsActive() || node.IsDestroyed()) {
        return;
    }
    const Node::Frame frame = node.FrameWithin(parentFrame);
    // One scratch list serves the whole walk. It is used up before the children are visited,
    // because each of them clears it again.
    scratch.clear();
    context.SetNodeFrame(frame.world, frame.size);
    node.CollectDrawItems(context, scratch);
    int sub = 0;
    for (const DrawItem& item : scratch) {
        if (auto placed = Place(item, scale, screenHeight)) {
            placed->owner = &node;
            // Counts only the items that were placed. Owner and sub together are the identity by
            // which DirtyRegions finds the same picture in the previous frame.
            placed->sub = sub++;
            out.push_back(*placed);
        }
    }
    for (const auto& child : node.Children()) {
        Collect(*child, frame, context, scratch, scale, screenHeight, out);
    }
}

void SceneRenderer::CollectScene(Scene& scene, std::vector<Placed>& out) {
    const float scale = scene.CanvasScale();
    // The scene may think of another size for a moment (a resize in flight): draw in its pixels.
    const int screenHeight = scene.Screen().height;
    out.clear();
    RenderContext context(scale, fonts.get());
    std::vector<DrawItem> scratch;
    Collect(scene.Root(), {}, context, scratch, scale, screenHeight, out);
}

// Compares current with previous and returns the rectangles to repaint, clipped to the screen, or
// the whole screen when piecemeal work would not pay. An empty result means the kept frame is
// still right. moved tells the caller whether to expect more changes soon.
std::vector<SDL_Rect> SceneRenderer::DirtyRegions(int width, int height, bool& moved) {
    SDL_Rect screen{0, 0, width, height};
    moved = true;
    if (fullRedraw) {
        return {screen};
    }
    bool movedWithinPixel = false;
    // Whether more changes are likely to follow: a change of look that asked for its own frame promises
    // none.
    bool motion = false;
    std::vector<SDL_Rect> dirty;
    std::unordered_map<Key, int, KeyHash> before;
    before.reserve(previous.size() * 2);
    for (std::size_t i = 0; i < previous.size(); ++i) {
        // Owners in previous are used as addresses only and never followed, since the node may no
        // longer exist by now. PacesItself is called only on owners from this frame's walk.
        before[{previous[i].owner, previous[i].sub}] = static_cast<int>(i);
    }
    std::vector<bool> seen(previous.size(), false);
    std::vector<int> previousIndex(current.size(), -1);
    for (std::size_t i = 0; i < current.size(); ++i) {
        const Placed& now = current[i];
        auto it = before.find({now.owner, now.sub});
        if (it == before.end()) {
            dirty.push_back(now.bounds);
            motion = true;
            continue;
        }
        const Placed& old = previous[static_cast<std::size_t>(it->second)];
        seen[static_cast<std::size_t>(it->second)] = true;
        previousIndex[i] = it->second;
        if (!now.SameLook(old)) {
            // Both places are needed: the old one to uncover what was behind the picture, the new
            // one to show it.
            dirty.push_back(old.bounds);
            dirty.push_back(now.bounds);
            motion = motion || !now.owner->PacesItself();
        } else if (now.exact.x != old.exact.x || now.exact.y != old.exact.y || now.exact.w != old.exact.w ||
                   now.exact.h != old.exact.h) {
            // The rounded pixels are the same, so nothing is repainted, yet a slow movement is
            // under way and must still be reported as moved.
            movedWithinPixel = true;
        }
    }
    // Whatever is added after this point comes from vanished or reordered pictures, which always
    // count as movement.
    const std::size_t looksChanged = dirty.size();
    for (std::size_t i = 0; i < previous.size(); ++i) {
        if (!seen[i]) {
            dirty.push_back(previous[i].bounds);
        }
    }
    std::vector<bool> kept = KeptOrder(previousIndex);
    for (std::size_t i = 0; i < current.size(); ++i) {
        // New pictures have no old position and are already dirty. Repainting only the pictures
        // outside the longest ordered run is enough: two pictures that swapped places can't both
        // be in it.
        if (previousIndex[i] >= 0 && !kept[i]) {
            dirty.push_back(current[i].bounds);
            dirty.push_back(previous[static_cast<std::size_t>(previousIndex[i])].bounds);
        }
    }

    moved = movedWithinPixel || motion || dirty.size() > looksChanged;
    // So many changes that sorting them out costs more than drawing everything.
    if (dirty.size() > 96) {
        return {screen};
    }
    // Clip to the screen, then merge overlapping regions so nothing is drawn twice.
    std::vector<SDL_Rect> regions;
    for (SDL_Rect r : dirty) {
        SDL_Rect clipped;
        if (SDL_IntersectRect(&r, &screen, &clipped) == SDL_TRUE) {
            regions.push_back(clipped);
        }
    }
    // Two overlapping regions become one only where that draws no more than the two apart: cards in
    // flight across the table overlap in chains, and their joined boxes would cover everything.
    const auto area = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
    const auto worthMerging = [&](const SDL_Rect& a, const SDL_Rect& b) {
        // Squares of 100 at (0, 0) and (50, 0) join, as 150 x 100 = 15000 is no more than 20000.
        // Moved to (50, 50), the second stays apart, as the joined box would be 22500.
        return Intersects(a, b) && area(Union(a, b)) <= area(a) + area(b);
    };
    // The search restarts after each merge, because the grown region may now overlap one already
    // checked. It ends because every merge removes a region.
    bool merged = true;
    while (merged && regions.size() > 1) {
        merged = false;
        for (std::size_t i = 0; i < regions.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                if (worthMerging(regions[i], regions[j])) {
                    regions[i] = Union(regions[i], regions[j]);
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    long long total = 0;
    for (const SDL_Rect& r : regions) {
        total += area(r);
    }
    // Above 70 percent of the screen everything is drawn in one go: for 1000 x 800 that means more
    // than 560000 pixels.
    if (regions.size() > 48 || total * 10 > static_cast<long long>(width) * height * 7) {
        return {screen};
    }
    return regions;
}

// Returns a copy of the picture at exactly width by height, made on first use and then shared by
// every draw of that size. Must run while currentRegion matches the active clip, which it
// restores. Returns null when the copy can't be created, and Draw then stretches the original.
SDL_Texture* SceneRenderer::Stretched(const Placed& p, int width, int height) {
    StretchKey key{p.textureId, p.source.x, p.source.y, p.source.w, p.source.h, width, height};
    if (auto it = stretched.find(key); it != stretched.end()) {
        it->second.lastUse = frame;
        return it->second.texture;
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) {
        return nullptr;
    }
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, copy);
    SDL_RenderSetClipRect(renderer, nullptr);
    // The copy takes the texels as they are, alpha included, and without tint: blending would mix
    // them with undefined contents, and the tint is applied by SetLook when the copy is drawn.
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(p.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(p.texture, 255);
    SDL_RenderCopy(renderer, p.texture, p.wholeSource ? nullptr : &p.source, nullptr);
    SDL_SetRenderTarget(renderer, previousTarget);
    // Changing targets drops the clip: put the current region's back.
    SDL_RenderSetClipRect(renderer, &currentRegion);
    // A picture that changes its size on screen (a window scaling in) would otherwise leave a copy for
    // every step of the animation: earlier sizes of it not drawn this frame go.
    for (auto it = stretched.lower_bound(
             StretchKey{p.textureId, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != stretched.end() && it->first.textureId == p.textureId;) {
        const StretchKey& other = it->first;
        const bool sameSource = other.x == key.x && other.y == key.y && other.w == key.w && other.h == key.h;
        // A copy used this frame is spared, as the same picture may be on screen in two sizes at
        // once.
        if (sameSource && it->second.lastUse != frame) {
            SDL_DestroyTexture(it->second.texture);
            stretchedBytes -= it->second.bytes;
            it = stretched.erase(it);
        } else {
            ++it;
        }
    }
    stretched[key] = {copy, frame, StretchBytes(key)};
    stretchedBytes += StretchBytes(key);
    return copy;
}

// Four bytes for each ARGB pixel: a 1000 x 500 copy counts as 2000000 bytes. Widening before
// multiplying avoids int overflow.
std::size_t SceneRenderer::StretchBytes(const StretchKey& key) {
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
}

// Runs after drawing, so that lastUse tells what this frame needed. A picture that stands still is
// not redrawn and its copy ages; if dropped, it is made again when next needed.
void SceneRenderer::TrimStretched() {
    // Copies of pictures that are gone (a closed window's, the splash's) would otherwise wait for the
    // bounds below to push them out.
    for (const std::uint64_t gone : device->released) {
        for (auto it = stretched.lower_bound(
                 StretchKey{gone, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
             it != stretched.end() && it->first.textureId == gone;) {
            SDL_DestroyTexture(it->second.texture);
            stretchedBytes -= it->second.bytes;
            it = stretched.erase(it);
        }
    }
    device->released.clear();
    // Copies of whole windows are megabytes each, so the count alone does not bound them. What this
    // frame drew stays, or it would be made again on the next.
    while (stretched.size() > STRETCH_KEEP_COUNT || stretchedBytes > STRETCH_KEEP_BYTES) {
        auto oldest = stretched.begin();
        for (auto it = stretched.begin(); it != stretched.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) {
                oldest = it;
            }
        }
        // If even the oldest copy was used this frame, all of them were, and the limits are
        // exceeded for now.
        if (oldest == stretched.end() || oldest->second.lastUse == frame) {
            return;
        }
        SDL_DestroyTexture(oldest->second.texture);
        stretchedBytes -= oldest->second.bytes;
        stretched.erase(oldest);
    }
}

// Blend mode and tint stay on an SDL texture between draws, and one texture can serve items of
// different colours, so this is set before each copy.
void SceneRenderer::SetLook(SDL_Texture* texture, const Placed& p, bool copyOnly) {
    // Opaque pictures are copied, which is much faster; a faded one needs blending all the same.
    const bool copy = !naive && (copyOnly || (p.opaque && p.color.a == 255));
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, p.color.r, p.color.g, p.color.b);
    SDL_SetTextureAlphaMod(texture, p.color.a);
}

// Expects the clip to be set already. copyOnly promises that the clipped part is fully opaque,
// which holds for the inside of cover.
void SceneRenderer::Draw(const Placed& p, bool copyOnly) {
    const SDL_Rect* source = p.wholeSource ? nullptr : &p.source;
    if (p.angle == 0 && p.flip == SDL_FLIP_NONE) {
        // These values were already rounded in Place, so the cast loses nothing.
        SDL_Rect d{static_cast<int>(p.destination.x), static_cast<int>(p.destination.y),
                   static_cast<int>(p.destination.w), static_cast<int>(p.destination.h)};
        int sourceW = 0, sourceH = 0;
        if (p.wholeSource) {
            SDL_QueryTexture(p.texture, nullptr, nullptr, &sourceW, &sourceH);
        } else {
            sourceW = p.source.w;
            sourceH = p.source.h;
        }
        if (p.solid) {
            // A stretched copy of a shade over the whole window would cost megabytes for one colour.
            const Color& c = p.solidColor;
            SDL_SetRenderDrawBlendMode(renderer,
                                       c.a == 255 && !naive ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &d);
            return;
        }
        SDL_Texture* texture = p.texture;
        // The size check keeps a picture that rounded to nothing from asking for an empty texture.
        if ((sourceW != d.w || sourceH != d.h) && d.w > 0 && d.h > 0) {
            if (SDL_Texture* copy = Stretched(p, d.w, d.h)) {
                texture = copy;
                source = nullptr;
            }
        }
        SetLook(texture, p, copyOnly);
        SDL_RenderCopy(renderer, texture, source, &d);
    } else {
        SetLook(p.texture, p, false);
        SDL_RenderCopyExF(renderer, p.texture, source, &p.destination, p.angle, nullptr, p.flip);
    }
}

// Repaints one region in three passes: find the pictures touching it, work out what of each
// remains visible, then draw the clear colour and the pictures from bottom to top.
void SceneRenderer::DrawRegion(const SDL_Rect& region) {
    inRegion.clear();
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (Intersects(current[i].bounds, region)) {
            inRegion.push_back(i);
        }
    }
    // What each picture shows once the opaque pictures above it are taken away; the clear colour is
    // the first "picture", under all of them. Walking down from the top keeps this to one pass over
    // the covers above.
    visible.assign(inRegion.size() + 1, Pieces{});
    visible[0].Add(region);
    for (std::size_t k = 0; k < inRegion.size(); ++k) {
        // Entry k + 1 belongs to picture k, as entry 0 is the clear colour.
        visible[k + 1].Add(Intersection(current[inRegion[k]].bounds, region));
    }
    if (!naive) {
        for (std::size_t k = inRegion.size(); k-- > 0;) {
            const SDL_Rect& cover = current[inRegion[k]].cover;
            if (IsEmpty(cover)) {
                continue;
            }
            // Through entry k means the clear colour and the pictures before k; a picture's own
            // entry is k + 1 and is not cut by its own cover.
            for (std::size_t below = 0; below <= k; ++below) {
                Pieces& pieces = visible[below];
                if (pieces.count == 0) {
                    continue;
                }
                Pieces rest;
                bool fits = true;
                for (int i = 0; i < pieces.count && fits; ++i) {
                    Subtract(pieces.rects[static_cast<std::size_t>(i)], cover,
                             [&](const SDL_Rect& part) { fits = rest.Add(part) && fits; });
                }
                // Too many pieces to be worth it: that picture is drawn over a little more than it shows.
                if (fits) {
                    pieces = rest;
                }
            }
        }
    }
    for (int i = 0; i < visible[0].count; ++i) {
        const SDL_Rect& clear = visible[0].rects[static_cast<std::size_t>(i)];
        currentRegion = clear;
        SDL_RenderSetClipRect(renderer, &clear);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderFillRect(renderer, &clear);
        stats.pixels += static_cast<long long>(clear.w) * clear.h;
    }
    for (std::size_t k = 0; k < inRegion.size(); ++k) {
        const Pieces& pieces = visible[k + 1];
        if (pieces.count == 0) {
            ++stats.hidden;
            continue;
        }
        if (softwareBlending) {
            for (int i = 0; i < pieces.count; ++i) {
                DrawClipped(current[inRegion[k]], pieces.rects[static_cast<std::size_t>(i)]);
            }
        } else {
            // A graphics card fills pixels for next to nothing; what costs there is each draw.
            DrawClipped(current[inRegion[k]], Intersection(current[inRegion[k]].bounds, region));
        }
        // Counted for each region, so a picture crossing two regions counts twice.
        ++stats.drawn;
    }
}

// Draws one picture inside one rectangle, in up to five draws when copying the opaque middle pays.
// For a clip of 100 x 100 with an inner part of 80 x 80 in its middle, 6400 pixels are copied and
// 3600 blended.
void SceneRenderer::DrawClipped(const Placed& p, const SDL_Rect& clip) {
    stats.pixels += static_cast<long long>(clip.w) * clip.h;
    const SDL_Rect inner = Intersection(clip, p.cover);
    // Below this many pixels a second copy costs more than the blending it saves.
    constexpr long long SPLIT_PIXELS = 2048;
    // Opaque pictures are copied whole by SetLook and solid ones are filled, so only pictures with
    // see-through edges gain from the split. An inner part of 64 x 32 just qualifies; 40 x 50 does
    // not.
    const bool split = softwareBlending && !p.opaque && !p.solid && !IsEmpty(inner) &&
                       static_cast<long long>(inner.w) * inner.h >= SPLIT_PIXELS;
    if (!split) {
        // currentRegion has to follow every clip change: Stretched may switch targets in the
        // middle of Draw and restores the clip from it.
        currentRegion = clip;
        SDL_RenderSetClipRect(renderer, &clip);
        Draw(p, false);
        return;
    }
    currentRegion = inner;
    SDL_RenderSetClipRect(renderer, &inner);
    Draw(p, true);
    // The see-through edges around the band: above and below it across the whole clip, then beside it.
    const int right = clip.x + clip.w, bottom = clip.y + clip.h;
    const int innerRight = inner.x + inner.w, innerBottom = inner.y + inner.h;
    const SDL_Rect edges[] = {{clip.x, clip.y, clip.w, inner.y - clip.y},
                              {clip.x, innerBottom, clip.w, bottom - innerBottom},
                              {clip.x, inner.y, inner.x - clip.x, inner.h},
                              {innerRight, inner.y, right - innerRight, inner.h}};
    for (const SDL_Rect& edge : edges) {
        if (!IsEmpty(edge)) {
            currentRegion = edge;
            SDL_RenderSetClipRect(renderer, &edge);
            Draw(p, false);
        }
    }
}

bool SceneRenderer::Render(Scene& scene) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // A window without any area has nothing to draw; the kept frame and the previous list stay
    // untouched.
    if (width <= 0 || height <= 0) {
        stats = {};
        return false;
    }
    EnsureTarget(width, height);
    ++frame;
    CollectScene(scene, current);

    bool moved = false;
    std::vector<SDL_Rect> regions = DirtyRegions(width, height, moved);
    // Set before drawing, because DrawRegion adds to the drawn, hidden and pixel counts.
    stats = {static_cast<int>(current.size()), static_cast<int>(regions.size()), 0, 0, 0, moved};
    if (!regions.empty()) {
        SDL_SetRenderTarget(renderer, target);
        for (const SDL_Rect& region : regions) {
            DrawRegion(region);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    fullRedraw = false;
    TrimStretched();
    // This frame's list becomes the one to compare with next time, and the old list's memory is
    // reused for the next walk.
    std::swap(previous, current);
    changedRegions = std::move(regions);
    if (changedRegions.empty()) {
        return false;
    }
    if (copyChangedOnly) {
        for (const SDL_Rect& region : changedRegions) {
            SDL_RenderCopy(renderer, target, &region, &region);
        }
    } else {
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
    }
    return true;
}

// Needs an earlier Render for the frame size and returns 0 without one. The count includes the
// clear: an 800 x 600 frame starts at 480000 before any picture.
long long SceneRenderer::RenderPlain(Scene& scene) {
    if (target == nullptr) {
        return 0;
    }
    if (plainTarget == nullptr) {
        plainTarget = MakeTarget(nullptr, targetWidth, targetHeight);
    }
    // Has to be set before the walk, since FindCover reads it during placing, and kept until the
    // last Draw, which then blends everything.
    naive = true;
    // A list of its own, so current and previous still describe the kept frame.
    std::vector<Placed> items;
    CollectScene(scene, items);
    const SDL_Rect screen{0, 0, targetWidth, targetHeight};
    SDL_SetRenderTarget(renderer, plainTarget);
    currentRegion = screen;
    SDL_RenderSetClipRect(renderer, &screen);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(renderer, &screen);
    long long pixels = static_cast<long long>(screen.w) * screen.h;
    for (const Placed& p : items) {
        Draw(p, false);
        const SDL_Rect shown = Intersection(p.bounds, screen);
        pixels += static_cast<long long>(shown.w) * shown.h;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    naive = false;
    // Nothing is shown from here: the plain frame only makes the renderer do the work.
    SDL_RenderFlush(renderer);
    return pixels;
}

// Returns false when the wanted frame has not been made yet, leaving the arguments as they were,
// or when SDL fails to read it.
bool SceneRenderer::ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height, bool plain) {
    SDL_Texture* source = plain ? plainTarget : target;
    if (source == nullptr) {
        return false;
    }
    width = targetWidth;
    height = targetHeight;
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // SDL reads from the current target, so the texture is bound for the read and the window is
    // restored afterwards.
    SDL_SetRenderTarget(renderer, source);
    int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    return result == 0;
}

} // namespace Platform
