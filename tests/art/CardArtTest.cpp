/*
 * Tests the card, table and icon renderers by looking at the pixels they return, without stored
 * reference pictures. Most checks count the pixels in a rectangle that satisfy a colour predicate,
 * using Count, or read single ones with At; others compare whole pixel vectors to prove that two
 * pictures differ or repeat exactly. Rectangles are given as left, top, right and bottom, with the
 * last two exclusive. Limits are mostly shares of an area or generous minimums, so a drawing can
 * change in detail without breaking them. The tests share no state and can run in any order.
 */
#include "art/CardArt.h"

#include "Pixels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace ArtTest;

// One row of the size table. The call is stored as a function so that renderers with different
// parameters fit in one list, and the text names the row when it fails.
struct SizeCase {
    const char* what;
    std::function<Art::Bitmap()> render;
    int width;
    int height;
};

TEST(CardArt, EveryPictureHasExactlyTheRequestedSize) {
    // Mixes usual sizes with awkward ones: a single pixel, a strip of 3 by 500, odd widths and a
    // table of 7 by 3. The highest back and background styles are taken from the counts, so they
    // follow when a design is added.
    const std::vector<SizeCase> cases = {
        {"face 60x80", [] { return Art::RenderCardFace(1, 0, 60, 80); }, 60, 80},
        {"face 183x220", [] { return Art::RenderCardFace(13, 3, 183, 220); }, 183, 220},
        {"face 1x1", [] { return Art::RenderCardFace(10, 1, 1, 1); }, 1, 1},
        {"back 125x165", [] { return Art::RenderCardBack(Art::CARD_BACK_COUNT - 1, 125, 165); }, 125, 165},
        {"back 3x500", [] { return Art::RenderCardBack(0, 3, 500); }, 3, 500},
        {"background 1921x1081", [] { return Art::RenderBackground(0, 1921, 1081); }, 1921, 1081},
        {"background 7x3", [] { return Art::RenderBackground(Art::BACKGROUND_COUNT - 1, 7, 3); }, 7, 3},
        {"suit 48", [] { return Art::RenderSuit(2, 48); }, 48, 48},
    };
    for (const auto& c : cases) {
        const Art::Bitmap b = c.render();
        EXPECT_EQ(b.width, c.width) << c.what;
        EXPECT_EQ(b.height, c.height) << c.what;
        // One entry per pixel with no padding at the row ends, which the index y * width + x used
        // further down relies on.
        EXPECT_EQ(b.pixels.size(), static_cast<std::size_t>(c.width) * c.height) << c.what;
    }
}

// A call that must throw, with the word its message has to contain.
struct ErrorCase {
    const char* argument;
    std::function<void()> call;
};

TEST(CardArt, InvalidArgumentsAreRefusedNamingTheArgument) {
    // Mostly values just outside a range: ranks run from 1 to 13, suits from 0 to 3 and styles
    // from 0 to one less than their count. Sizes are tried at zero, below zero and far too large.
    // In each row only the named argument is bad, so the message cannot rightly name another.
    const std::vector<ErrorCase> cases = {
        {"rank", [] { Art::RenderCardFace(0, 0, 60, 80); }},
        {"rank", [] { Art::RenderCardFace(14, 0, 60, 80); }},
        {"suit", [] { Art::RenderCardFace(1, 4, 60, 80); }},
        {"suit", [] { Art::RenderCardFace(1, -1, 60, 80); }},
        {"width", [] { Art::RenderCardFace(1, 0, 0, 80); }},
        {"height", [] { Art::RenderCardFace(1, 0, 60, -5); }},
        {"width", [] { Art::RenderCardFace(1, 0, 100000, 80); }},
        {"style", [] { Art::RenderCardBack(Art::CARD_BACK_COUNT, 60, 80); }},
        {"style", [] { Art::RenderCardBack(-1, 60, 80); }},
        {"height", [] { Art::RenderCardBack(0, 60, 0); }},
        {"style", [] { Art::RenderBackground(Art::BACKGROUND_COUNT, 60, 80); }},
        {"width", [] { Art::RenderBackground(0, 0, 80); }},
        {"suit", [] { Art::RenderSuit(4, 32); }},
        {"size", [] { Art::RenderSuit(0, 0); }},
        {"style", [] { Art::CardBackName(Art::CARD_BACK_COUNT); }},
        {"style", [] { Art::BackgroundName(-1); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached only when the call returned normally. The failure is recorded without
            // leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << "no error for a bad " << c.argument;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.argument), std::string::npos) << e.what();
        }
    }
}

TEST(CardFace, CornersShowRedForHeartsAndDiamondsAndDarkForClubsAndSpades) {
    for (const auto& [width, height] : {std::pair{60, 80}, std::pair{125, 165}, std::pair{250, 300}}) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank : {1, 7, 10, 12}) {
                const Art::Bitmap face = Art::RenderCardFace(rank, suit, width, height);
                // The corner is 45 percent of the width by 25 percent of the height. For 125 by
                // 165 that is 56 by 41 pixels, and the minimum below becomes 2296 / 25 = 91 pixels
                // of ink.
                const int cw = width * 45 / 100;
                const int ch = height * 25 / 100;
                const int redTop = Count(face, 0, 0, cw, ch, IsRed);
                const int darkTop = Count(face, 0, 0, cw, ch, IsDark);
                // The lower right corner must carry the index as well, so it is measured with a
                // rectangle of the same size.
                const int redBottom = Count(face, width - cw, height - ch, width, height, IsRed);
                const int darkBottom = Count(face, width - cw, height - ch, width, height, IsDark);
                const bool red = suit <= 1;
                const int enough = cw * ch / 25;
                SCOPED_TRACE(std::to_string(width) + " rank " + std::to_string(rank) + " suit " +
                             std::to_string(suit));
                EXPECT_GT(red ? redTop : darkTop, enough);
                EXPECT_GT(red ? redBottom : darkBottom, enough);
                // Exactly none, not merely few: one pixel of the other colour in a corner fails
                // the test.
                EXPECT_EQ(red ? darkTop : redTop, 0);
                EXPECT_EQ(red ? darkBottom : redBottom, 0);
            }
        }
    }
}

TEST(CardFace, TheFourColourDeckInksEachSuitInItsOwnColourInCornersAndPips) {
    // No pixel can count as both blue and green, since the first needs blue to lead green by more
    // than 60 and the second needs green to lead blue by more than 30.
    const auto isBlue = [](Rgba c) { return c.a > 200 && c.b > 150 && c.r < 80 && c.b > c.g + 60; };
    const auto isGreen = [](Rgba c) { return c.a > 200 && c.g > 90 && c.r < 60 && c.g > c.b + 30; };
    // Indexed by suit: diamonds, hearts, clubs, spades. The order must match the suit numbers,
    // because the loop below looks up the expected ink by suit.
    const std::function<bool(Rgba)> inks[4] = {isBlue, IsRed, isGreen, IsDark};
    // The first flag turns on the four colours, the second the large index.
    const Art::FaceStyle fourColour{true, false};
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank : {1, 7, 13}) {
            SCOPED_TRACE("rank " + std::to_string(rank) + " suit " + std::to_string(suit));
            const Art::Bitmap face = Art::RenderCardFace(rank, suit, 250, 300, fourColour);
            for (int other = 0; other < 4; ++other) {
                // 112 by 75 is the same 45 and 25 percent share of a 250 by 300 face as in the
                // test above, so the minimum is 336 pixels. The inks of the other three suits must
                // be absent.
                const int corner = Count(face, 0, 0, 112, 75, inks[other]);
                if (other == suit) {
                    EXPECT_GT(corner, 112 * 75 / 25);
                } else {
                    EXPECT_EQ(corner, 0) << "ink of suit " << other;
                }
            }
            if (rank == 7) {
                // This rectangle starts at row 90, below the corner area that ends at 75, so the
                // index cannot supply the count.
                EXPECT_GT(Count(face, 50, 90, 200, 210, inks[suit]), 1000) << "the pips too";
            }
        }
    }
    // The classic deck keeps diamonds red and clubs black.
    EXPECT_EQ(Count(Art::RenderCardFace(7, 0, 250, 300), 0, 0, 250, 300, isBlue), 0);
    EXPECT_EQ(Count(Art::RenderCardFace(7, 2, 250, 300), 0, 0, 250, 300, isGreen), 0);
}

TEST(CardFace, LargeFacesPutMoreInkInTheStripAnOverlappedCardShows) {
    for (const auto& [width, height] : {std::pair{90, 120}, std::pair{180, 240}}) {
        for (int rank : {1, 10, 12}) {
            // The strip is the top 22 percent of the card: 26 rows of 120, or 52 of 240.
            const int strip = height * 22 / 100;
            const auto ink = [&](Art::FaceStyle style) {
                // Suit 3 is a dark one, so IsDark catches its index.
                return Count(Art::RenderCardFace(rank, 3, width, height, style), 0, 0, width, strip, IsDark);
            };
            SCOPED_TRACE(std::to_string(width) + " rank " + std::to_string(rank));
            // The large index must bring more than half as much ink again: if the default style
            // shows 200 dark pixels, the large one needs over 300.
            EXPECT_GT(ink({false, true}), ink({}) * 3 / 2);
        }
    }
}

TEST(CardFace, TheIndexBoxHoldsAllTheUpperIndexInkOfEveryRankAndSuitInBothStyles) {
    // Ink: the index in any colour, not the white stock or its thin grey border.
    const auto ink = [](Rgba c) { return c.a > 200 && std::min({c.r, c.g, c.b}) < 150; };
    for (const auto& [width, height] : {std::pair{66, 88}, std::pair{112, 135}, std::pair{183, 220}}) {
        for (const Art::FaceStyle style : {Art::FaceStyle{}, Art::FaceStyle{false, true}}) {
            const Art::IndexBox box = Art::FaceIndexBox(width, height, style);
            // Rounded up, so that a pixel the box covers only in part still counts as inside. x1
            // and y1 are therefore the first column and row wholly outside.
            const int x1 = static_cast<int>(std::ceil(box.x + box.width));
            const int y1 = static_cast<int>(std::ceil(box.y + box.height));
            // The box has to end in the top third of the card; if it does not, the scans below
            // make no sense and the test stops.
            ASSERT_LT(y1, height / 3) << width;
            // The lowest inked row found so far over all ranks and suits of this size and style.
            int deepest = 0;
            for (int rank = 1; rank <= 13; ++rank) {
                for (int suit = 0; suit < 4; ++suit) {
                    const Art::Bitmap face = Art::RenderCardFace(rank, suit, width, height, style);
                    SCOPED_TRACE(std::to_string(width) + " rank " + std::to_string(rank) + " suit " +
                                 std::to_string(suit) + (style.largeIndex ? " large" : ""));
                    // Nothing of the index lies right of the box or (below the courts' picture frame
                    // begins) in the row just below it.
                    EXPECT_EQ(Count(face, x1, 2, width / 2, y1, ink), 0);
                    if (rank <= 10) {
                        EXPECT_EQ(Count(face, 2, y1, x1, y1 + 1, ink), 0);
                    }
                    // Searches upwards from the last row of the box and stops at the first inked
                    // one, because setting deepest to y ends the loop. Later faces look only below
                    // the record: with y1 at 40 and deepest at 37, just rows 39 and 38 are
                    // counted.
                    for (int y = y1 - 1; y > deepest; --y) {
                        if (Count(face, 2, y, x1, y + 1, ink) > 0) {
                            deepest = y;
                        }
                    }
                }
            }
            // The box is tight: some rank inks its lowest rows.
            EXPECT_GE(deepest, y1 - 3) << width << (style.largeIndex ? " large" : "");
        }
    }
    // The large index reaches further down the card.
    EXPECT_GT(Art::FaceIndexBox(183, 220, {false, true}).height, Art::FaceIndexBox(183, 220).height * 1.2);
}

TEST(CardFace, HasRoundedTransparentCornersAndAnOpaqueBody) {
    const Art::Bitmap face = Art::RenderCardFace(5, 1, 183, 220);
    EXPECT_EQ(At(face, 0, 0).a, 0);
    // The last pixel of a 183 by 220 face, diagonally opposite the first.
    EXPECT_EQ(At(face, 182, 219).a, 0);
    // Near the top edge but halfway across, where the rounding of the corners must not reach.
    EXPECT_EQ(At(face, 91, 3).a, 255);
    // Leaves out a rim of 2 columns at the sides and 20 rows at the top and bottom, where soft
    // edges and round corners may be translucent.
    EXPECT_EQ(Count(face, 2, 20, 181, 200, [](Rgba c) { return c.a < 255; }), 0);
}

TEST(CardFace, EveryCardOfTheDeckLooksDifferent) {
    for (const auto& [width, height] : {std::pair{60, 80}, std::pair{183, 220}}) {
        std::vector<Art::Bitmap> faces;
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank) {
                faces.push_back(Art::RenderCardFace(rank, suit, width, height));
            }
        }
        // Compares all 1326 pairs of the 52 faces. The numbers in a message count suit by suit:
        // card 17 is suit 1, rank 5.
        for (std::size_t i = 0; i < faces.size(); ++i) {
            for (std::size_t j = i + 1; j < faces.size(); ++j) {
                EXPECT_NE(faces[i].pixels, faces[j].pixels)
                    << width << " wide: card " << i << " and " << j << " are identical";
            }
        }
    }
}

TEST(CardFace, RanksChangeTheCentreOnLargeCards) {
    // The middle shows pips or a figure, so it differs between ranks, not only the index.
    const int w = 183;
    const int h = 220;
    std::vector<std::vector<std::uint32_t>> centres;
    for (int rank = 1; rank <= 13; ++rank) {
        // The suit stays fixed, so a difference can come only from the rank.
        const Art::Bitmap face = Art::RenderCardFace(rank, 3, w, h);
        std::vector<std::uint32_t> centre;
        // Copies the middle half in both directions, columns 45 to 136 and rows 55 to 164, which
        // leaves out the outer parts of the card where the indices sit.
        for (int y = h / 4; y < h * 3 / 4; ++y) {
            for (int x = w / 4; x < w * 3 / 4; ++x) {
                centre.push_back(face.pixels[static_cast<std::size_t>(y) * w + x]);
            }
        }
        centres.push_back(std::move(centre));
    }
    for (std::size_t i = 0; i < centres.size(); ++i) {
        for (std::size_t j = i + 1; j < centres.size(); ++j) {
            EXPECT_NE(centres[i], centres[j]) << "ranks " << i + 1 << " and " << j + 1;
        }
    }
}

TEST(CardBack, DesignsDifferFromEachOtherAndHaveNames) {
    std::vector<Art::Bitmap> backs;
    for (int style = 0; style < Art::CARD_BACK_COUNT; ++style) {
        backs.push_back(Art::RenderCardBack(style, 125, 165));
        EXPECT_FALSE(std::string(Art::CardBackName(style)).empty());
    }
    // Guards against a loop over too few designs, which would pass without comparing much.
    ASSERT_GE(backs.size(), 4u);
    for (std::size_t i = 0; i < backs.size(); ++i) {
        for (std::size_t j = i + 1; j < backs.size(); ++j) {
            EXPECT_NE(backs[i].pixels, backs[j].pixels) << "backs " << i << " and " << j;
            // Compares the characters of the names, not their addresses, so two designs may not
            // share a name.
            EXPECT_STRNE(Art::CardBackName(static_cast<int>(i)), Art::CardBackName(static_cast<int>(j)));
        }
    }
}

// Mean straight colour of the whole bitmap.
Rgba Mean(const Art::Bitmap& b) {
    // Sums per channel over the whole picture; a table of 320 by 180 can reach about 14.7 million
    // in each.
    long r = 0, g = 0, bl = 0, a = 0;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const Rgba c = At(b, x, y);
            r += c.r;
            g += c.g;
            bl += c.b;
            a += c.a;
        }
    }
    // The bitmap must hold at least one pixel, as the sums are divided by this. The division drops
    // the fraction.
    const long n = static_cast<long>(b.width) * b.height;
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(bl / n),
            static_cast<int>(a / n)};
}

TEST(Background, StylesDifferAreOpaqueAndTheDefaultIsGreenFelt) {
    std::vector<Art::Bitmap> tables;
    for (int style = 0; style < Art::BACKGROUND_COUNT; ++style) {
        tables.push_back(Art::RenderBackground(style, 320, 180));
        // Every pixel has to be fully opaque, right up to the edges and corners.
        EXPECT_EQ(Count(tables.back(), 0, 0, 320, 180, [](Rgba c) { return c.a != 255; }), 0) << style;
    }
    ASSERT_GE(tables.size(), 4u);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        for (std::size_t j = i + 1; j < tables.size(); ++j) {
            EXPECT_NE(tables[i].pixels, tables[j].pixels) << "backgrounds " << i << " and " << j;
        }
    }
    // Style 0 has to be the green table: on average its green leads both red and blue by more than
    // 30.
    const Rgba felt = Mean(tables[0]);
    EXPECT_GT(felt.g, felt.r + 30);
    EXPECT_GT(felt.g, felt.b + 30);
}

TEST(Background, FeltIsTexturedAndDarkensTowardsTheCorners) {
    const Art::Bitmap felt = Art::RenderBackground(0, 400, 300);
    // Texture: neighbouring pixels are not all equal.
    int changes = 0;
    // Walks 100 neighbouring pairs along row 150, through the middle of the picture. More than 30
    // of them must differ, which a flat fill or a slow gradient would not reach.
    for (int x = 150; x < 250; ++x) {
        changes += felt.pixels[150 * 400 + x] != felt.pixels[150 * 400 + x + 1] ? 1 : 0;
    }
    EXPECT_GT(changes, 30);
    // Sums the three colour channels over a block of 20 by 20 pixels, so that the grain of the
    // felt averages out.
    auto brightness = [&](int x0, int y0) {
        int sum = 0;
        for (int y = y0; y < y0 + 20; ++y) {
            for (int x = x0; x < x0 + 20; ++x) {
                const Rgba c = At(felt, x, y);
                sum += c.r + c.g + c.b;
            }
        }
        return sum;
    };
    // The first block lies on the centre of the 400 by 300 table, the second in its top left
    // corner. The centre must be over 1.3 times as bright: a corner sum of 40000 asks for more
    // than 52000.
    EXPECT_GT(brightness(190, 140), brightness(0, 0) * 13 / 10);
}

// Renders each picture twice and expects identical pixels. Any grain in a design therefore has to
// be repeatable; noise that depended on the time or on earlier calls would fail here.
TEST(CardArt, SameArgumentsGiveTheSamePixels) {
    EXPECT_EQ(Art::RenderCardFace(12, 1, 125, 165).pixels, Art::RenderCardFace(12, 1, 125, 165).pixels);
    for (int style = 0; style < Art::CARD_BACK_COUNT; ++style) {
        EXPECT_EQ(Art::RenderCardBack(style, 90, 120).pixels, Art::RenderCardBack(style, 90, 120).pixels);
    }
    for (int style = 0; style < Art::BACKGROUND_COUNT; ++style) {
        EXPECT_EQ(Art::RenderBackground(style, 200, 150).pixels,
                  Art::RenderBackground(style, 200, 150).pixels);
    }
    EXPECT_EQ(Art::RenderSuit(3, 40).pixels, Art::RenderSuit(3, 40).pixels);
}

TEST(SuitSprite, ShowsTheSuitInItsColourOnATransparentSquare) {
    for (int suit = 0; suit < 4; ++suit) {
        const Art::Bitmap s = Art::RenderSuit(suit, 64);
        EXPECT_EQ(At(s, 0, 0).a, 0) << suit;
        EXPECT_EQ(At(s, 63, 0).a, 0) << suit;
        // The middle square of 32 by 32 holds 1024 pixels, so the minimums ask for roughly a fifth
        // of them in red or a seventh in dark.
        const int red = Count(s, 16, 16, 48, 48, IsRed);
        const int dark = Count(s, 16, 16, 48, 48, IsDark);
        if (suit <= 1) {
            EXPECT_GT(red, 200) << suit;
            EXPECT_EQ(dark, 0) << suit;
        } else {
            EXPECT_GT(dark, 150) << suit;
            EXPECT_EQ(red, 0) << suit;
        }
    }
    // The colour counts cannot tell two suits of one colour apart, so swapped or repeated shapes
    // are caught by comparing the pictures themselves.
    EXPECT_NE(Art::RenderSuit(2, 64).pixels, Art::RenderSuit(3, 64).pixels);
    EXPECT_NE(Art::RenderSuit(0, 64).pixels, Art::RenderSuit(1, 64).pixels);
}

TEST(CardArt, CornerRadiusGrowsWithTheCard) {
    EXPECT_GT(Art::CardCornerRadius(250, 300), Art::CardCornerRadius(60, 80));
    // Even a card of one pixel keeps a radius of at least 1, while a width of zero is refused.
    EXPECT_GE(Art::CardCornerRadius(1, 1), 1.0);
    EXPECT_THROW(Art::CardCornerRadius(0, 10), std::invalid_argument);
}

} // namespace

// Stands outside the unnamed namespace, yet At, Count and IsDark are still found, because the
// using-directive in there also reaches the enclosing scope.
TEST(AppIcon, FillsItsSquareWithTransparentCornersAtEveryThemeSize) {
    for (int size : {16, 48, 256}) {
        const Art::Bitmap icon = Art::RenderAppIcon(size);
        // Asserted rather than expected, since the pixel reads below use this size as their
        // bounds.
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_EQ(At(icon, 0, 0).a, 0) << size;
        EXPECT_EQ(At(icon, size - 1, size - 1).a, 0) << size;
        EXPECT_EQ(At(icon, size / 2, size / 2).a, 255) << size;
    }
    // The spade of the front card shows at a size where it can be seen.
    const Art::Bitmap big = Art::RenderAppIcon(256);
    // The area is 80 by 80, so a little under a quarter of its 6400 pixels must be dark.
    EXPECT_GT(Count(big, 110, 90, 190, 170, IsDark), 1500);
    EXPECT_THROW(Art::RenderAppIcon(0), std::invalid_argument);
}
