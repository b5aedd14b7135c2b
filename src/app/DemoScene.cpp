/*
 * Builds a table with a title, a name box and seven random cards, then leaves the rest to
 * callbacks. Pointer events drag and flip the cards, the end of an edit saves the name, and a
 * change of window size redraws the pictures and lays out the cards nobody has moved. Nodes must
 * be in the scene before their Redraw, which does nothing without one. The callbacks keep
 * references to app, settings and the scene, so these must outlive them; random and clock are used
 * only while building.
 */
#include "app/DemoScene.h"

#include "art/CardArt.h"
#include "art/SoundSynth.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Logger.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace Quillmoor {

using namespace Platform;

namespace {

// In canvas units; PixelSize turns it into the pixels to draw.
constexpr Vec2 CARD_SIZE{150, 210};
const char* SUIT_NAMES[] = {"Diamonds", "Hearts", "Clubs", "Spades"};

std::shared_ptr<Texture> ToTexture(const Art::Bitmap& bitmap) {
    return std::make_shared<Texture>(bitmap.width, bitmap.height, bitmap.pixels.data());
}

// At least one pixel each way, so a tiny scale never asks for an empty bitmap. At scale 0.5 a card
// is 75 by 105 pixels.
Vec2 PixelSize(Scene& scene, Vec2 units) {
    float s = scene.CanvasScale();
    return {std::max(1.0f, std::round(units.x * s)), std::max(1.0f, std::round(units.y * s))};
}

// One card: follows the pointer smoothly while dragged, turns over when clicked.
class DemoCard : public Image {
public:
    DemoCard(int rank, int suit, std::shared_ptr<AudioClip> flipSound, AudioPlayer& audio)
        : Image("Card " + std::to_string(rank) + " of " + SUIT_NAMES[suit]), rank(rank), suit(suit),
          flipSound(std::move(flipSound)), audio(audio) {
        SetSize(CARD_SIZE);
    }

    // Draws the side now showing at the present canvas scale, so it has to run again after faceUp
    // or the scale changes.
    void Redraw() {
        Scene* scene = GetScene();
        if (scene == nullptr) {
            return;
        }
        Vec2 px = PixelSize(*scene, CARD_SIZE);
        int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
        SetTexture(faceUp ? ToTexture(Art::RenderCardFace(rank, suit, w, h))
                          : ToTexture(Art::RenderCardBack(0, w, h)));
    }

    bool OnBeginDrag(const PointerEvent& e) override {
        // The offset from pointer to card keeps the card from jumping to the pointer: a card at
        // (100, 50) gripped at (90, 40) gives (10, 10), and a pointer at (200, 100) then aims it
        // at (210, 110).
        grab = WorldPosition() - e.position;
        // Until the first OnDrag, Update steers towards this, so the card stays where it is.
        target = WorldPosition();
        dragging = true;
        SetAsLastSibling();
        return true;
    }
    bool OnDrag(const PointerEvent& e) override {
        target = e.position + grab;
        return true;
    }
    bool OnEndDrag(const PointerEvent& e) override {
        target = e.position + grab;
        dragging = false;
        // Never cleared: from now on the layout leaves this card where the player put it.
        moved = true;
        // The smoothed card may still lag behind the pointer, and Update no longer moves it, so it
        // goes straight to its target before the edge check.
        SetWorldPosition(target);
        KeepOnTable();
        return true;
    }
    bool MovedByPlayer() const { return moved; }
    // A card put down near the edge (or left outside by a smaller window) comes back fully into view.
    void KeepOnTable() {
        Scene* scene = GetScene();
        if (scene == nullptr) {
            return;
        }
        Vec2 canvas = scene->CanvasSize();
        Vec2 p = WorldPosition();
        // Half a card plus a margin of 10, so 85 and 115: on a 1920 by 1080 canvas x stays within
        // 85 to 1835 and y within 115 to 965.
        float halfW = CARD_SIZE.x / 2 + 10, halfH = CARD_SIZE.y / 2 + 10;
        SetWorldPosition(
            {std::clamp(p.x, halfW, canvas.x - halfW), std::clamp(p.y, halfH, canvas.y - halfH)});
    }
    bool OnPointerClick(const PointerEvent&) override {
        // A click during a turn is ignored; two turns at once would both set the scale and swap
        // the face.
        if (RunningRoutineCount() == 0) {
            StartRoutine(Flip());
        }
        return true;
    }
    void Update(float dt) override {
        if (dragging) {
            SetWorldPosition(SmoothDamp(WorldPosition(), target, velocity, 0.05f, dt));
        }
    }

private:
    // Narrows the card over six frames from 5/6 of its width to 0, then widens it from 1/6 back to
    // 1. It counts frames, not time: twelve frames are 0.2 s at 60 frames a second.
    Routine Flip() {
        audio.Play(flipSound);
        for (int i = 1; i <= 6; ++i) {
            SetScale({1 - i / 6.0f, 1});
            co_await NextFrame();
        }
        // The width is 0 here, so the change of picture is not seen.
        faceUp = !faceUp;
        Redraw();
        for (int i = 5; i >= 0; --i) {
            SetScale({1 - i / 6.0f, 1});
            co_await NextFrame();
        }
    }

    int rank;
    int suit;
    bool faceUp = true;
    bool dragging = false;
    bool moved = false;
    Vec2 grab;
    Vec2 target;
    // Carried from one SmoothDamp call to the next, so it cannot be a local of Update.
    Vec2 velocity;
    std::shared_ptr<AudioClip> flipSound;
    AudioPlayer& audio;
};

// Anchored to all four corners with no size of its own, so it follows its parent's size; the
// picture still needs a Redraw at the new pixel size.
class DemoTable : public Image {
public:
    DemoTable() : Image("Background") {
        SetAnchors({0, 0}, {1, 1});
        SetSizeDelta({0, 0});
        SetTakesHits(false);
    }
    void Redraw() {
        Scene* scene = GetScene();
        if (scene == nullptr) {
            return;
        }
        const ScreenInfo& screen = scene->Screen();
        SetTexture(ToTexture(Art::RenderBackground(0, screen.width, screen.height)));
    }
};

} // namespace

void BuildDemoScene(App& app, KeyValueStore& settings, Random& random, const LocalClock& clock) {
    Scene& scene = app.GetScene();
    Node& root = scene.Root();

    auto& table = root.Add<DemoTable>();
    table.Redraw();

    auto& title = root.Add<Text>("Title", "Quillmoor", 72);
    title.SetBold(true);
    title.SetColor({245, 240, 220, 255});
    title.SetAnchor({0.5f, 1});
    title.SetPivot({0.5f, 1});
    title.SetSize({1000, 100});
    // With anchor and pivot both at the top, a negative y hangs the title below the edge: it spans
    // 40 to 140 units down, and the subtitle starts at 140.
    title.SetAnchoredPosition({0, -40});

    auto& subtitle = root.Add<Text>(
        "Subtitle", "Drag the cards, click one to turn it over · " + clock.Today().ToString(), 30);
    subtitle.SetColor({220, 230, 215, 255});
    subtitle.SetAnchor({0.5f, 1});
    subtitle.SetPivot({0.5f, 1});
    subtitle.SetSize({1400, 50});
    subtitle.SetAnchoredPosition({0, -140});

    auto& name = root.Add<InputField>("Name", 34);
    name.SetAnchor({0.5f, 0});
    name.SetPivot({0.5f, 0});
    name.SetSize({520, 64});
    name.SetAnchoredPosition({0, 60});
    name.SetColor({250, 248, 240, 235});
    name.SetPlaceholder("Your name");
    name.SetCharacterLimit(20);
    // Set before onEndEdit is attached, so restoring the stored name cannot save it again.
    name.SetValue(settings.GetString("Name"));
    name.onEndEdit = [&settings](const std::string& value) {
        settings.SetString("Name", value);
        settings.Save();
    };

    // One clip is shared by all the cards. Its seed is drawn before they are, so adding or moving
    // a draw changes which cards a given seed deals.
    auto clips = Art::SynthesiseClips(Art::SoundKind::Shift, static_cast<std::uint32_t>(random.Next()));
    auto flip = std::make_shared<AudioClip>(clips.front().sampleRate, clips.front().samples);

    auto& cards = root.Add<Node>("Cards");
    cards.SetAnchors({0, 0}, {1, 1});
    cards.SetSizeDelta({0, 0});
    std::vector<DemoCard*> dealt;
    for (int i = 0; i < 7; ++i) {
        auto& card =
            cards.Add<DemoCard>(random.UniformInt(1, 13), random.UniformInt(0, 3), flip, app.Audio());
        card.SetAnchor({0.5f, 0.5f});
        dealt.push_back(&card);
    }
    // A fan of seven across a wide table; four over three on a tall one.
    auto layout = [dealt](bool portrait) {
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            DemoCard& card = *dealt[i];
            if (card.MovedByPlayer()) {
                card.KeepOnTable();
                continue;
            }
            float slot = static_cast<float>(i), middle = 3;
            // Slot 0 lands at (-570, 4) with rotation 6, slot 3 at (0, 40) upright, and slot 6
            // mirrors slot 0.
            Vec2 at{(slot - middle) * 190.0f, 40 - std::abs(slot - middle) * 12.0f};
            if (portrait) {
                bool top = i < 4;
                // The middle of slots 0 to 3 is 1.5 and of 4 to 6 is 5, so the rows centre
                // themselves: x runs from -300 to 300 above and from -200 to 200 below.
                middle = top ? 1.5f : 5.0f;
                at = {(slot - middle) * 200.0f, top ? 160.0f : -140.0f};
            }
            card.SetAnchoredPosition(at);
            card.SetRotation((middle - slot) * 2.0f);
        }
    };
    layout(scene.IsPortrait());
    for (DemoCard* card : dealt) {
        card->Redraw();
    }

    // Pictures are drawn at the exact pixel size: draw them again when the window changes.
    scene.onScreenSizeChanged.Add([&table, &scene, dealt, layout] {
        table.Redraw();
        layout(scene.IsPortrait());
        for (DemoCard* card : dealt) {
            card->Redraw();
        }
    });
    scene.onBack.Add([&app] { app.RequestQuit(); });
    LogInfo("demo table ready");
}

} // namespace Quillmoor
