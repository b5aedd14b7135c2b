/*
 * Builds and runs the statistics panel: a table of eight figures for each scoring mode and suit
 * count, and a list of recent games that takes its place on request. The constructor creates the
 * nodes at provisional positions, LayOut places them for a wide or a tall canvas, and ShowStats
 * writes the figures. Update picks the layout from the parent's shape and refreshes the figures on
 * its first call. Figures are indexed by game type with the scoring mode varying fastest, while
 * the columns on screen are grouped by mode, so LayOut converts between the two orders.
 */
#include "screens/stats/StatsScreen.h"

#include "control/scoring/StringsConvert.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"
#include "windows/PopUpManager.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <algorithm>

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;
using Convert::StringsConvert;

namespace {
constexpr float LABEL_WIDTH = 330;
constexpr float COLUMN = 150;
constexpr float ROW = 78;
// The tall layout: the three scoring modes one above the other, each with its three suit counts.
constexpr float PORTRAIT_ROW = 46;
// The step from one mode's heading to the next: eight rows of 46 plus 126 for the headings and
// gaps, 494 in all.
constexpr float PORTRAIT_BLOCK = 8 * PORTRAIT_ROW + 126;
// With nine game types this is 330 + 150 * 9 + 80 = 1760; the 80 leaves a margin of 40 on each
// side of the table.
constexpr float LANDSCAPE_WIDTH = LABEL_WIDTH + COLUMN * StatsSettings::COUNT_GAME_TYPE + 80;
constexpr Platform::Vec2 LANDSCAPE_SIZE{LANDSCAPE_WIDTH, 1010};
constexpr Platform::Vec2 PORTRAIT_SIZE{1000, 1800};
const char* const GROUPS[] = {"Standard", "Vegas", "Cumulative"};
// The order must match the columns arrays in the constructor and in LayOut, which pair a caption
// with its figures by row index alone.
const char* const ROW_LABELS[] = {"Best Score", "Games Played", "Games Won", "Win Rate",
                                  "Best Time", "Winning Streak", "Losing Streak", "Longest Win Streak"};
constexpr const char* NEVER = "\u2013"; // an en dash: nothing to show yet
} // namespace

// Nodes are created once and kept for the life of the screen; later calls only move, show, hide or
// rewrite them.
StatsScreen::StatsScreen(UserWindow::PopUpManager& popUps, StatsSettings& stats, std::function<void()> save)
    : Node("StatsScreen"), popUps(popUps), stats(stats), saveStats(std::move(save)) {
    Ui::Fill(*this);
    Ui::AddShade(*this, "Shade", Palette::ScreenShade);
    panel = &Ui::AddPanel(*this, "Panel", {0, 0}, LANDSCAPE_SIZE);
    Ui::AddText(*panel, "HeadText", "STATISTICS", 54, Palette::Accent, {0, 440}, {900, 80}, true);

    table = &panel->Add<Platform::Node>("StatsTable");
    Ui::Fill(*table);
    constexpr int suits = StatsSettings::COUNT_SUIT_SLOT;
    for (int g = 0; g < StatsSettings::COUNT_SCORING; ++g) {
        groupBoxes[g] = &Ui::AddImage(*table, std::string("Group") + GROUPS[g],
                                      UserWindow::Skin::Inset(static_cast<int>(COLUMN * suits - 16), 64), {0, 0},
                                      {COLUMN * suits - 16, 64});
        groupTexts[g] = &Ui::AddText(*table, std::string("GroupText") + GROUPS[g], GROUPS[g], 34, Palette::White,
                                     {0, 0}, {COLUMN * suits, 60}, true);
        for (int s = 0; s < suits; ++s) {
            const std::string label = SuitCountText(StatsSettings::SUIT_COUNTS[static_cast<std::size_t>(s)]);
            suitTexts[static_cast<std::size_t>(g * suits + s)] = &Ui::AddText(
                *table, std::string(GROUPS[g]) + " " + label, label, 28, Palette::SoftInk, {0, 0}, {COLUMN, 44});
        }
        // Each mode has its own row captions in the tall layout; the wide one shows the first set only.
        for (int r = 0; r < ROW_COUNT; ++r) {
            // The captions repeat for each mode, so the later sets add the mode to the node name,
            // as in "Win Rate Vegas", while the visible text stays the same.
            const std::string name = g == 0 ? ROW_LABELS[r] : ROW_LABELS[r] + std::string(" ") + GROUPS[g];
            auto& label = Ui::AddText(*table, name, ROW_LABELS[r], 32, Palette::Ink, {0, 0}, {LABEL_WIDTH, ROW});
            label.SetAlignment(Platform::HorizontalAlign::Left, Platform::VerticalAlign::Middle);
            rowLabels[static_cast<std::size_t>(g * ROW_COUNT + r)] = &label;
        }
    }
    Column* columns[ROW_COUNT] = {&TopScore,     &GamesPlayed,    &GamesWon,      &WinRate,
                                  &ShortestTime, &CurrentWinning, &CurrentLosing, &MaxWinning};
    for (int r = 0; r < ROW_COUNT; ++r) {
        // No texture yet: LayOut makes one for the width of the chosen panel.
        stripes[static_cast<std::size_t>(r)] =
            &Ui::AddImage(*table, "Stripe" + std::to_string(r), nullptr, {0, 0}, {LANDSCAPE_WIDTH - 60, ROW - 6});
        // The stripes are created after the headings and captions, so they are moved ahead of them
        // among the table's children to lie behind the texts.
        stripes[static_cast<std::size_t>(r)]->SetAsFirstSibling();
        for (int t = 0; t < COUNT_GAME_TYPE; ++t) {
            (*columns[r])[static_cast<std::size_t>(t)] =
                &Ui::AddText(*table, std::string(ROW_LABELS[r]) + " " + std::to_string(t), "", 32, Palette::White,
                             {0, 0}, {COLUMN, ROW}, true);
        }
    }
    BuildLastGames();
    // LayOut looks up these three buttons by their node names and uses the result unchecked, so a
    // name changed here must change there too.
    Ui::AddButton(*panel, "Reset", "Reset", 0, {-340, -430}, {300, 100}, [this] { OnResetStats(); });
    lastGamesButton =
        &Ui::AddButton(*panel, "Last Games", "Last Games", 0, {0, -430}, {300, 100}, [this] { ShowLastGames(); });
    Ui::AddButton(*panel, "BackButton", "Back", 2, {340, -430}, {300, 100}, [this] { OnBack(); });
    // Needs every node above, the Last Games cells included, because it follows their pointers
    // without a check. The wide form is a starting point until Update knows the canvas.
    LayOut(false);
    Init();
}

// Creates a full set of cells for LAST_GAMES_KEPT games, empty and hidden. FillLastGames later
// writes the rows in use and hides the rest, so no node is added when games end.
void StatsScreen::BuildLastGames() {
    lastGamesTable = &panel->Add<Platform::Node>("LastGamesTable");
    Ui::Fill(*lastGamesTable);
    Ui::AddText(*lastGamesTable, "LastGamesTitle", "LAST GAMES", 40, Palette::Accent, {0, 350}, {900, 60}, true);
    for (std::size_t c = 0; c < LAST_GAMES_COLUMNS; ++c) {
        Ui::AddText(*lastGamesTable, std::string("LastGamesHeading ") + LAST_GAMES_HEADINGS[c],
                    LAST_GAMES_HEADINGS[c], 30, Palette::SoftInk, {0, 0}, {300, 50}, true);
    }
    for (std::size_t r = 0; r < StatsSettings::LAST_GAMES_KEPT; ++r) {
        for (std::size_t c = 0; c < LAST_GAMES_COLUMNS; ++c) {
            lastGameCells[r][c] = &Ui::AddText(*lastGamesTable, "LastGame " + std::to_string(r) + " " +
                                                                    std::to_string(c),
                                               "", 30, Palette::White, {0, 0}, {300, 56});
        }
    }
    lastGamesEmpty = &Ui::AddText(*lastGamesTable, "LastGamesEmpty", "No game has ended yet.", 32,
                                  Palette::SoftInk, {0, 150}, {800, 60});
    // The list's visibility is also the state that ShowLastGames reads, so starting hidden makes
    // the first press open the list.
    lastGamesTable->Hide();
}

// Sets every size and position from the panel size alone, so it can run again whenever the
// orientation changes. Coordinates start at the panel's centre and y grows upwards: the top edge
// is at 505 in the wide layout and 900 in the tall one.
void StatsScreen::LayOut(bool portrait) {
    const Platform::Vec2 size = portrait ? PORTRAIT_SIZE : LANDSCAPE_SIZE;
    panel->SetSizeDelta(size);
    panel->SetTexture(UserWindow::Skin::Panel(static_cast<int>(size.x), static_cast<int>(size.y)));
    const float top = size.y / 2;
    // The tall table stands centred in its panel.
    const float left = portrait ? -(LABEL_WIDTH + COLUMN * StatsSettings::COUNT_SUIT_SLOT) / 2 - 20 : -size.x / 2 + 40;
    // The centre of the first figure column: -840 + 330 + 75 = -435 in the wide layout, -410 + 330
    // + 75 = -5 in the tall one.
    const float x0 = left + LABEL_WIDTH + COLUMN / 2;
    const float row = portrait ? PORTRAIT_ROW : ROW;
    const float stripeWidth = size.x - 60;
    constexpr int suits = StatsSettings::COUNT_SUIT_SLOT;
    Find("HeadText")->SetAnchoredPosition({0, top - 65});
    for (int g = 0; g < StatsSettings::COUNT_SCORING; ++g) {
        // The wide layout puts the modes side by side over one set of rows; the tall one stacks them.
        const float blockTop = portrait ? top - 150 - PORTRAIT_BLOCK * static_cast<float>(g) : top - 150;
        // Centres the heading over its mode's suit columns. For Vegas in the wide layout that is
        // -435 + 150 * (3 + 1) = 165, the middle one of columns 3 to 5.
        const float groupX = portrait ? x0 + COLUMN * (suits - 1) / 2.0f
                                      : x0 + COLUMN * (suits * static_cast<float>(g) + (suits - 1) / 2.0f);
        groupBoxes[g]->SetAnchoredPosition({groupX, blockTop});
        groupTexts[g]->SetAnchoredPosition({groupX, blockTop});
        for (int s = 0; s < suits; ++s) {
            const int column = portrait ? s : g * suits + s;
            suitTexts[static_cast<std::size_t>(g * suits + s)]->SetAnchoredPosition(
                {x0 + COLUMN * static_cast<float>(column), blockTop - 60});
        }
        // Steps down past the suit heading and a gap to the centre of the first row: 355 - 60 - 25
        // - 39 - 10 = 221 in the wide layout. The figures below repeat this sum, so both must
        // change together or captions and figures drift apart.
        const float firstRow = blockTop - 60 - 25 - row / 2 - 10;
        for (int r = 0; r < ROW_COUNT; ++r) {
            Platform::Text* label = rowLabels[static_cast<std::size_t>(g * ROW_COUNT + r)];
            label->SetActive(portrait || g == 0);
            label->SetSizeDelta({LABEL_WIDTH, row});
            label->SetFontSize(portrait ? 28 : 32);
            label->SetAnchoredPosition({left + LABEL_WIDTH / 2 + 10, firstRow - row * static_cast<float>(r)});
        }
    }
    // Same order as ROW_LABELS, so that row r of the figures lines up with caption r.
    Column* columns[ROW_COUNT] = {&TopScore,     &GamesPlayed,    &GamesWon,      &WinRate,
                                  &ShortestTime, &CurrentWinning, &CurrentLosing, &MaxWinning};
    const float landscapeFirstRow = top - 150 - 60 - 25 - ROW / 2 - 10;
    for (int r = 0; r < ROW_COUNT; ++r) {
        Platform::Image* stripe = stripes[static_cast<std::size_t>(r)];
        // Every other row on a stripe; the tall layout stripes each mode's rows the same way.
        stripe->SetActive(!portrait && r % 2 == 0);
        stripe->SetTexture(UserWindow::Skin::Inset(static_cast<int>(stripeWidth), static_cast<int>(ROW - 6)));
        stripe->SetSizeDelta({stripeWidth, ROW - 6});
        stripe->SetAnchoredPosition({0, landscapeFirstRow - ROW * static_cast<float>(r)});
        for (int t = 0; t < COUNT_GAME_TYPE; ++t) {
            // Game type t holds the mode in its remainder and the suit slot in its quotient. For t
            // = 1 that is mode 1, slot 0, so the wide layout puts it in column 1 * 3 + 0 = 3, the
            // first one under Vegas.
            const int scoring = t % StatsSettings::COUNT_SCORING;
            const int suit = t / StatsSettings::COUNT_SCORING;
            const int column = portrait ? suit : scoring * suits + suit;
            // Gives the same height as the caption of the row. In the tall layout, mode 1 and row
            // 2 come to 900 - 150 - 494 - 60 - 25 - 23 - 10 - 92 = 46.
            const float y = portrait ? top - 150 - PORTRAIT_BLOCK * static_cast<float>(scoring) - 60 - 25 -
                                           PORTRAIT_ROW / 2 - 10 - PORTRAIT_ROW * static_cast<float>(r)
                                     : landscapeFirstRow - ROW * static_cast<float>(r);
            Platform::Text* cell = (*columns[r])[static_cast<std::size_t>(t)];
            cell->SetSizeDelta({COLUMN, row});
            cell->SetFontSize(portrait ? 28 : 32);
            cell->SetAnchoredPosition({x0 + COLUMN * static_cast<float>(column), y});
        }
    }
    // Last Games: four columns across the panel, the deal the widest.
    const float width = size.x - 100;
    // The shares add up to 1, so the columns fill the width exactly as x moves from the left edge
    // to the right.
    const float widths[LAST_GAMES_COLUMNS] = {width * 0.43f, width * 0.19f, width * 0.19f, width * 0.19f};
    float x = -width / 2;
    const float headingY = top - 190;
    for (std::size_t c = 0; c < LAST_GAMES_COLUMNS; ++c) {
        auto* heading = lastGamesTable->Find(std::string("LastGamesHeading ") + LAST_GAMES_HEADINGS[c]);
        Ui::Place(*heading, {x + widths[c] / 2, headingY}, {widths[c], 50});
        for (std::size_t r = 0; r < StatsSettings::LAST_GAMES_KEPT; ++r) {
            Ui::Place(*lastGameCells[r][c], {x + widths[c] / 2, headingY - 70 - 66 * static_cast<float>(r)},
                      {widths[c], 56});
        }
        x += widths[c];
    }
    lastGamesTable->Find("LastGamesTitle")->SetAnchoredPosition({0, top - 130});
    lastGamesEmpty->SetAnchoredPosition({0, headingY - 100});
    for (const char* name : {"Reset", "Last Games", "BackButton"}) {
        Platform::Node* button = panel->Find(name);
        // The outer buttons stand closer together in the tall layout: at 310 a 300 wide button
        // ends at 460, inside the panel's half width of 500.
        const float bx = std::string(name) == "Reset" ? -1.0f : std::string(name) == "BackButton" ? 1.0f : 0.0f;
        button->SetAnchoredPosition({bx * (portrait ? 310 : 340), -top + 75});
    }
}

void StatsScreen::Update(float) {
    // Side by side in a wide canvas, the modes one above the other in a tall one.
    if (Parent() != nullptr) {
        // A square canvas counts as wide. Without a parent there is no canvas to measure, and the
        // constructor's wide layout stays.
        const bool portrait = Parent()->Size().y > Parent()->Size().x;
        // laidOut forces the first pass; after that the nodes are placed again only when the
        // orientation flips, not on each frame.
        if (!laidOut || portrait != isPortraitLayout) {
            laidOut = true;
            isPortraitLayout = portrait;
            LayOut(portrait);
        }
    }
    // Comes after LayOut, which may just have changed the panel's size.
    Ui::FitToCanvas(*panel, *this);
    // Runs once, on the first frame. The figures are read again here because games may have ended
    // between construction and showing.
    if (!opened) {
        opened = true;
        popUps.services.Play(UserWindow::UiSound::Shift);
        Init();
    }
}

// Recalculates before showing, since ShowStats only reads what the statistics object holds at that
// moment.
void StatsScreen::Init() {
    CalculateStats();
    ShowStats();
}

void StatsScreen::CalculateStats() {
    stats.CalculateStats();
}

void StatsScreen::ShowStats() {
    for (std::size_t t = 0; t < COUNT_GAME_TYPE; ++t) {
        // A figure that needs a game (or a win) shows a dash until there is one.
        const bool played = stats.gamesPlayed[t] > 0;
        const bool won = stats.gamesWon[t] > 0;
        // Best score and best time depend on a win, the rate and the streaks on a played game.
        // After three losses and no win, the first two show a dash, Games Won shows 0 and the
        // streaks show numbers.
        TopScore[t]->SetText(won ? StringsConvert::ConvertToComaFormat(stats.topScore[t]) : NEVER);
        GamesPlayed[t]->SetText(StringsConvert::ConvertToComaFormat(stats.gamesPlayed[t]));
        GamesWon[t]->SetText(StringsConvert::ConvertToComaFormat(stats.gamesWon[t]));
        WinRate[t]->SetText(played ? StringsConvert::ConcatPersent(stats.winRate[t]) : NEVER);
        ShortestTime[t]->SetText(won ? StringsConvert::ConvertToMinutesSeconds(stats.shortestTime[t]) : NEVER);
        CurrentWinning[t]->SetText(played ? std::to_string(stats.currentWinningStreak[t]) : NEVER);
        CurrentLosing[t]->SetText(played ? std::to_string(stats.currentLosingStreak[t]) : NEVER);
        MaxWinning[t]->SetText(played ? std::to_string(stats.maxWinningStreak[t]) : NEVER);
    }
}

// Clears the figures in memory only; OnOK redraws and stores them.
void StatsScreen::CleadStats() {
    stats.CleadStats();
}

void StatsScreen::OnResetStats() {
    PopUpResetStats();
}

void StatsScreen::PopUpResetStats() {
    // Nothing is erased until OK is pressed. The actions call back into this screen, so they go
    // through WhileAlive.
    popUps.ShowDialog("RESET STATS", "Delete all stats data.\nAre you sure?",
                      {{"Cancel", 2, WhileAlive([this] { OnCancel(); }, popUps.CloseTop())},
                       {"OK", 1, WhileAlive([this] { OnOK(); }, popUps.CloseTop())}});
}

// The table is redrawn and the cleared state stored before the dialog closes.
void StatsScreen::OnOK() {
    CleadStats();
    CalculateStats();
    ShowStats();
    // The erased statistics are stored at once, so they do not come back with the next start.
    if (saveStats) {
        // The callback is optional, and calling an empty std::function would throw.
        saveStats();
    }
    popUps.Close();
}

void StatsScreen::OnCancel() {
    popUps.Close();
}

void StatsScreen::ShowLastGames() {
    // The button switches between the figures and the list of the last games.
    const bool showList = !lastGamesTable->IsActive();
    table->SetActive(!showList);
    lastGamesTable->SetActive(showList);
    // The caption names the view the next press leads to. If there is no such text child, the cast
    // gives null and the caption is left alone.
    if (auto* caption = dynamic_cast<Platform::Text*>(lastGamesButton->Find("Text"))) {
        caption->SetText(showList ? "Statistics" : "Last Games");
    }
    // Filled on each opening, so the list takes in games that ended since it was last shown.
    if (showList) {
        FillLastGames();
    }
}

void StatsScreen::FillLastGames() {
    for (std::size_t r = 0; r < StatsSettings::LAST_GAMES_KEPT; ++r) {
        // There may be fewer games than rows; the rows beyond the last game are hidden and
        // skipped, so lastGames is never read past its end.
        const bool shown = r < stats.lastGames.size();
        for (std::size_t c = 0; c < LAST_GAMES_COLUMNS; ++c) {
            lastGameCells[r][c]->SetActive(shown);
        }
        if (!shown) {
            continue;
        }
        const StatsSettings::LastGame& game = stats.lastGames[r];
        // Set for both outcomes because the cells are reused: a row that was green for a win must
        // turn white when a lost game moves into it.
        const Platform::Color colour = game.won ? Palette::Green : Palette::White;
        lastGameCells[r][0]->SetText(game.deal);
        lastGameCells[r][1]->SetText(game.won ? "Won" : "Not won");
        lastGameCells[r][1]->SetColor(colour);
        lastGameCells[r][2]->SetText(StringsConvert::ConvertToComaFormat(game.score));
        lastGameCells[r][3]->SetText(StringsConvert::ConvertToMinutesSeconds(game.time));
    }
    lastGamesEmpty->SetActive(stats.lastGames.empty());
}

// Closes through the same call as the dialog's buttons; the back key arrives here too.
void StatsScreen::OnBack() {
    popUps.Close();
}
