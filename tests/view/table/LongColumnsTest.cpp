// The longest columns a deal reaches (all five rows dealt onto long face-up runs) in every window shape
// that matters, for one, two and four suits and both faces: every covered face-up card shows its whole
// index and every card lies on the table. With QUILLMOOR_SHOTS set to a folder the tables are saved as
// pictures too.
#include "art/CardArt.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "support/TestApp.h"
#include "view/TableView.h"
#include "view/card/CardItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace LongColumnsTest {
namespace {

// Rank runs from 1 for the ace to 13 for the king. Suit is the number handed to `initCard`, and -1
// serves in `Build` as a suit no card has.
struct Face {
    int suit;
    int rank;
};

// The table view alone, its cards laid out by hand: no controller, so nothing rearranges them.
class LongTable {
public:
    // The face setting is in place before the view is created, and the cards are dealt before the
    // layout calls, since the spacing depends on both. Time is then stepped past the glide, so a
    // test that measures right after construction sees cards at rest.
    LongTable(int width, int height, int suits, bool largeFaces) : app(width, height) {
        settings.isLargeFacesSet = largeFaces;
        settings.isHandSet = false;
        table = std::make_unique<TableView>(app.Root(), app.App().Audio(), random);
        Build(suits);
        View().UpdateViewSettings();
        View().RelayoutColumns();
        // The piles glide to the card step the columns need.
        app.StepSeconds(SolitaireStageViewHelperClass::GLIDE_SECONDS + 0.1);
    }

    SolitaireStageViewHelperClass& View() { return table->View(); }

    // Declaration order matters here: `table` is built from `app` and `random` and comes last, so
    // it is destroyed before them. `settingsSlot` likewise has to follow the `settings` it is
    // built from.
    TestSupport::TestApp app;
    GameSettings settings;
    RecordSlot<GameSettings> settingsSlot{settings};
    Platform::Random random{3};
    std::unique_ptr<TableView> table;

private:
    // Plans all ten columns as plain data first, then puts the cards on the view in one pass. The
    // full 104 cards are used: with two or four suits 13 go face down, 39 into runs and 50 into
    // the dealt rows, which leaves 2 over; with one suit the runs take 36 and 5 are left.
    void Build(int suits) {
        const int suitList[4][4] = {{3}, {3, 1}, {3, 1, 2, 0}};
        std::vector<Face> pool;
        for (int k = 0; k < 8; ++k) {
            for (int rank = 1; rank <= 13; ++rank) {
                // `k % suits` spreads the eight copies of a rank evenly: eight of one suit, four
                // of each of two, or two of each of four.
                pool.push_back({suitList[suits == 1 ? 0 : suits == 2 ? 1 : 2][k % suits], rank});
            }
        }
        // The seed is fixed per suit count, so a failing table can be built again by running the
        // same binary.
        std::mt19937 shuffle(7u + static_cast<unsigned>(suits));
        std::shuffle(pool.begin(), pool.end(), shuffle);
        // Prefers a card of another suit than the one before it in the run, so that a king-to-ace
        // run does not end up in a single suit. When only the unwanted suit is left at that rank,
        // it is taken anyway.
        const auto take = [&pool](int rank, int notSuit) {
            auto found = std::find_if(pool.begin(), pool.end(),
                                      [&](const Face& f) { return f.rank == rank && f.suit != notSuit; });
            if (found == pool.end()) {
                found = std::find_if(pool.begin(), pool.end(), [&](const Face& f) { return f.rank == rank; });
            }
            const Face face = *found;
            pool.erase(found);
            return face;
        };
        const auto takeAny = [&pool] {
            const Face face = pool.back();
            pool.pop_back();
            return face;
        };
        // One suit cannot hold King to Ace without completing it: the run stops at the 2.
        const int lowest = suits == 1 ? 2 : 1;
        std::vector<std::vector<std::pair<Face, bool>>> columns(10);
        // These are the two outer columns and one in the middle. Face-down counts follow the
        // Spider deal, five in the first four columns and four in the others, so column 0 reaches
        // 5 + 13 + 5 = 23 cards with two or four suits.
        for (int column : {0, 5, 9}) {
            const int down = column < 4 ? 5 : 4;
            for (int k = 0; k < down; ++k) {
                columns[column].push_back({takeAny(), false});
            }
            int suit = -1;
            for (int rank = 13; rank >= lowest; --rank) {
                const Face face = take(rank, suits == 1 ? -1 : suit);
                suit = face.suit;
                columns[column].push_back({face, true});
            }
        }
        // Five dealt rows over every column.
        for (int row = 0; row < 5; ++row) {
            for (auto& column : columns) {
                column.push_back({takeAny(), true});
            }
        }
        // The rest lies face down at the foot of the short columns, as many as the cards allow.
        for (std::size_t c = 0; !pool.empty(); c = (c + 1) % columns.size()) {
            if (c != 0 && c != 5 && c != 9) {
                // Inserting at the front puts the card beneath the five dealt ones, because each
                // list runs from the base of the column to its uncovered end.
                columns[c].insert(columns[c].begin(), {takeAny(), false});
            }
        }
        const auto& items = View().CardItems();
        std::size_t next = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            CardItem* base = View().GetTableuStacks()[c];
            for (const auto& [face, up] : columns[c]) {
                CardItem& item = *items[next];
                item.initCard(static_cast<int>(next), up, face.suit, face.rank);
                ++next;
                // The end of the chain is looked up again for every card, so each lands on the one
                // placed just before it.
                View().MoveCard(item, *base->getChildestCard(), false, {});
                item.openCard(up);
            }
        }
    }
};

// Turns a centre position into a rectangle whose x and y are its lower left corner, with y growing
// upwards. A 40 by 60 card centred at (100, 50) gives {80, 20, 40, 60}.
Platform::Rect Bounds(const CardItem& card) {
    const auto p = card.WorldPosition();
    const auto s = card.Size();
    return {p.x - s.x / 2, p.y - s.y / 2, s.x, s.y};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every covered face-up card shows the whole index of the faces in use, read from the art itself.
void ExpectEveryIndexShownAndEveryCardOnTheTable(LongTable& t, bool largeFaces) {
    auto& view = t.View();
    const auto canvas = t.app.Scene().CanvasSize();
    const auto room = SmartOrientation::HudRoomFor(t.app.Scene().IsPortrait());
    const auto& images = ImageSettings::Instance();
    const Art::IndexBox box =
        Art::FaceIndexBox(images.CardPixelWidth(), images.CardPixelHeight(), {false, largeFaces});
    const Platform::Vec2 size = view.CardSize();
    // The box is in art pixels measured from the top of the card, so it is scaled to table units.
    // For example, a box ending at pixel 60 of a 300 pixel card drawn 150 units high gives a depth
    // of 30.
    const float depth = static_cast<float>(box.y + box.height) * size.y / static_cast<float>(images.CardPixelHeight());
    const float indexRight = static_cast<float>(box.x + box.width) * size.x / static_cast<float>(images.CardPixelWidth());

    std::vector<Platform::Rect> others;
    for (const CardItem* base : view.GetStockStacks()) {
        others.push_back(Bounds(*base));
    }
    for (const CardItem* base : view.GetFoundationStacks()) {
        others.push_back(Bounds(*base));
    }
    int covered = 0;
    for (std::size_t c = 0; c < 10; ++c) {
        const auto chain = view.GetTableuStacks()[c]->getChildCardsList();
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const Platform::Rect r = Bounds(*chain[k]);
            EXPECT_GE(r.x, -0.5f) << "column " << c;
            EXPECT_LE(r.x + r.width, canvas.x + 0.5f) << "column " << c;
            EXPECT_GE(r.y, room.bottom - 0.5f) << "column " << c << " card " << k;
            EXPECT_LE(r.y + r.height, canvas.y - room.top + 0.5f) << "column " << c << " card " << k;
            for (const auto& pile : others) {
                EXPECT_FALSE(Overlap(r, pile)) << "column " << c << " card " << k << " lies on the stock or foundation";
            }
            if (c + 1 < 10) {
                const auto next = view.GetTableuStacks()[c + 1]->getChildCardsList();
                if (!next.empty()) {
                    EXPECT_LT(r.x + r.width, Bounds(*next.front()).x) << "columns " << c << " and " << c + 1;
                }
            }
            // Face-down cards have no index to show, and the last card of a column has nothing on
            // top of it.
            if (!chain[k]->isOppened || k + 1 == chain.size()) {
                continue;
            }
            ++covered;
            // The index: from the card's upper edge down to `depth`, from its left edge to `indexRight`.
            const Platform::Rect index{r.x, r.y + r.height - depth, indexRight, depth};
            // Every later card is checked, not just the next one, so a card further down the chain
            // that is out of place is caught too.
            for (std::size_t above = k + 1; above < chain.size(); ++above) {
                const Platform::Rect a = Bounds(*chain[above]);
                EXPECT_LE(a.y + a.height, index.y + 0.01f)
                    << "column " << c << ": card " << above << " covers the index of card " << k << " ("
                    << (index.y - (a.y + a.height)) << " units)";
            }
        }
    }
    // Guards against a pass in which hardly anything was checked. The deal gives 76 covered
    // face-up cards with one suit and 79 otherwise.
    EXPECT_GT(covered, 40);
}

std::string ShotDir() {
    const char* dir = std::getenv("QUILLMOOR_SHOTS");
    return dir != nullptr ? dir : "";
}

} // namespace

// Builds a fresh table for each of the 30 combinations, so no layout carries over from one to the
// next.
TEST(LongColumns, EveryCoveredIndexShowsWholeAndEveryCardLiesOnTheTableInEveryWindowSuitAndFace) {
    struct Window {
        int width, height;
    };
    const Window windows[] = {{1280, 720}, {1920, 1080}, {1080, 1920}, {2048, 1536}, {800, 600}};
    for (const auto& window : windows) {
        for (int suits : {1, 2, 4}) {
            for (bool large : {false, true}) {
                SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) + ", " +
                             std::to_string(suits) + " suits" + (large ? ", large faces" : ""));
                LongTable t(window.width, window.height, suits, large);
                ExpectEveryIndexShownAndEveryCardOnTheTable(t, large);
                // Every column has the same card size.
                for (const CardItem* card : t.View().CardItems()) {
                    EXPECT_EQ(card->Size(), t.View().CardSize());
                }
                // The file name holds the window and the face but not the suit count, so saving
                // pictures for a second suit count would overwrite the first.
                if (const std::string dir = ShotDir(); !dir.empty() && suits == 2) {
                    std::filesystem::create_directories(dir);
                    EXPECT_TRUE(t.app.Screenshot(dir + "/long-" + std::to_string(window.width) + "x" +
                                                 std::to_string(window.height) + (large ? "-large" : "") + ".png"));
                }
            }
        }
    }
}

TEST(LongColumns, SwitchingToLargeFacesMidGameSpacesTheColumnsForTheLargerIndex) {
    LongTable t(1920, 1080, 2, false);
    const float before = t.View().Layout().minFaceUp;
    t.settings.isLargeFacesSet = true;
    // Unlike the constructor, the test does not call `RelayoutColumns` itself: updating the
    // settings has to be enough to space the columns again.
    t.View().UpdateViewSettings();
    // The cards need time to glide to the new spacing before their positions are measured.
    t.app.StepSeconds(SolitaireStageViewHelperClass::GLIDE_SECONDS + 0.2);
    EXPECT_GT(t.View().Layout().minFaceUp, before);
    ExpectEveryIndexShownAndEveryCardOnTheTable(t, true);
}

} // namespace LongColumnsTest
