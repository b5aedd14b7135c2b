/*
 * Builds a table of game statistics once, in the constructor, and refills its cells whenever the
 * numbers may have changed. The constructor stores a pointer to each value cell in one of eight
 * arrays indexed by game type. ShowStats then writes the same index of the StatsSettings arrays
 * into those cells, so they have to exist before Init runs. A reset goes through a confirming
 * dialog first, and its answers, like the Back button and the back key, end in popUps.Close.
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
} // namespace

StatsScreen::StatsScreen(UserWindow::PopUpManager& popUps, StatsSettings& stats, std::function<void()> save)
    : Node("StatsScreen"), popUps(popUps), stats(stats), saveStats(std::move(save)) {
    Ui::Fill(*this);
    Ui::AddShade(*this, "Shade", Palette::ScreenShade);
    // With three scoring modes of three suit counts there are nine columns, so the width is 330 +
    // 150 * 9 + 80 = 1760. The extra 80 leaves a margin of 40 at either side.
    float width = LABEL_WIDTH + COLUMN * COUNT_GAME_TYPE + 80;
    auto& panel = Ui::AddPanel(*this, "Panel", {0, 0}, {width, 1010});
    Ui::AddText(panel, "HeadText", "STATISTICS", 54, Palette::Accent, {0, 440}, {900, 80}, true);

    float left = -width / 2 + 40;
    // Centre of the first value column, as positions here are centres measured from the middle of
    // the panel. At width 1760, left is -840 and x0 is -840 + 330 + 75 = -435; the ninth column,
    // centred at 765, then ends at 840, the mirror of left.
    float x0 = left + LABEL_WIDTH + COLUMN / 2;
    // Columns: the scoring modes as groups, the suit counts within each.
    const char* groups[] = {"Standard", "Vegas", "Cumulative"};
    constexpr int suits = StatsSettings::COUNT_SUIT_SLOT;
    for (int g = 0; g < StatsSettings::COUNT_SCORING; ++g) {
        // Middle of group g. With three suits and g = 1 it lies 3 * 1 + 1 = 4 columns right of x0,
        // over the middle one of columns 3 to 5. Dividing by 2.0f keeps the half column that an
        // even number of suits would need.
        float x = x0 + COLUMN * (suits * static_cast<float>(g) + (suits - 1) / 2.0f);
        Ui::AddImage(panel, std::string("Group") + groups[g],
                     UserWindow::Skin::Inset(static_cast<int>(COLUMN * suits - 16), 64), {x, 355},
                     {COLUMN * suits - 16, 64});
        Ui::AddText(panel, std::string("GroupText") + groups[g], groups[g], 34, Palette::White, {x, 355},
                    {COLUMN * suits, 60}, true);
        for (int s = 0; s < suits; ++s) {
            const std::string label = SuitCountText(StatsSettings::SUIT_COUNTS[static_cast<std::size_t>(s)]);
            Ui::AddText(panel, std::string(groups[g]) + " " + label, label, 28, Palette::SoftInk,
                        {x0 + COLUMN * static_cast<float>(g * suits + s), 295}, {COLUMN, 44});
        }
    }
    struct Row {
        const char* label;
        Column* column;
    };
    // Each row points at the member array that receives its cells, so the loop below fills the
    // members themselves. A new statistic needs an entry here as well as its line in ShowStats:
    // without the entry its pointers stay null, and ShowStats does not test them.
    Row rows[] = {{"Best Score", &TopScore},         {"Games Played", &GamesPlayed},
                  {"Games Won", &GamesWon},          {"Win Rate", &WinRate},
                  {"Best Time", &ShortestTime},      {"Winning Streak", &CurrentWinning},
                  {"Losing Streak", &CurrentLosing}, {"Longest Win Streak", &MaxWinning}};
    float y = 230;
    int index = 0;
    for (Row& row : rows) {
        if (index % 2 == 0) {
            Ui::AddImage(panel, "Stripe" + std::to_string(index),
                         UserWindow::Skin::Inset(static_cast<int>(width - 60), static_cast<int>(ROW - 6)),
                         {0, y}, {width - 60, ROW - 6});
        }
        auto& label = Ui::AddText(panel, std::string(row.label), row.label, 32, Palette::Ink,
                                  {left + LABEL_WIDTH / 2 + 10, y}, {LABEL_WIDTH, ROW});
        label.SetAlignment(Platform::HorizontalAlign::Left, Platform::VerticalAlign::Middle);
        for (int t = 0; t < COUNT_GAME_TYPE; ++t) {
            // Game types count through the scoring modes first, while the table puts the suit
            // counts of one mode side by side. Type 5 gives 5 % 3 = 2 and 5 / 3 = 1, so it lands
            // in column 2 * 3 + 1 = 7. Only the position uses the column; the cell is stored under
            // t, the index ShowStats uses.
            const int column = (t % StatsSettings::COUNT_SCORING) * StatsSettings::COUNT_SUIT_SLOT +
                               t / StatsSettings::COUNT_SCORING;
            (*row.column)[static_cast<std::size_t>(t)] =
                &Ui::AddText(panel, std::string(row.label) + " " + std::to_string(t), "", 32, Palette::White,
                             {x0 + COLUMN * static_cast<float>(column), y}, {COLUMN, ROW}, true);
        }
        // Eight rows run from 230 down to 230 - 7 * 78 = -316, so the last one ends at -355, just
        // above the buttons, whose top is at -380. A ninth row would overlap them.
        y -= ROW;
        ++index;
    }
    Ui::AddButton(panel, "Reset", "Reset", 0, {-340, -430}, {300, 100}, [this] { OnResetStats(); });
    Ui::AddButton(panel, "Last Games", "Last Games", 0, {0, -430}, {300, 100}, [this] { ShowLastGames(); });
    Ui::AddButton(panel, "BackButton", "Back", 2, {340, -430}, {300, 100}, [this] { OnBack(); });
    Init();
}

void StatsScreen::Update(float) {
    // The table is wide: in a narrow canvas the whole panel shrinks to fit.
    if (Platform::Node* panel = Find("Panel")) {
        Ui::FitToCanvas(*panel, *this);
    }
    // Happens once, at the first update: the constructor has already filled the table, but the
    // numbers are computed again so that changes made to stats in between are shown.
    if (!opened) {
        opened = true;
        popUps.services.Play(UserWindow::UiSound::Shift);
        Init();
    }
}

void StatsScreen::Init() {
    CalculateStats();
    ShowStats();
}

void StatsScreen::CalculateStats() {
    stats.CalculateStats();
}

void StatsScreen::ShowStats() {
    for (std::size_t t = 0; t < COUNT_GAME_TYPE; ++t) {
        TopScore[t]->SetText(StringsConvert::ConvertToComaFormat(stats.topScore[t]));
        GamesPlayed[t]->SetText(std::to_string(stats.gamesPlayed[t]));
        GamesWon[t]->SetText(std::to_string(stats.gamesWon[t]));
        WinRate[t]->SetText(StringsConvert::ConcatPersent(stats.winRate[t]));
        ShortestTime[t]->SetText(StringsConvert::ConvertToMinutesSeconds(stats.shortestTime[t]));
        CurrentWinning[t]->SetText(std::to_string(stats.currentWinningStreak[t]));
        CurrentLosing[t]->SetText(std::to_string(stats.currentLosingStreak[t]));
        MaxWinning[t]->SetText(std::to_string(stats.maxWinningStreak[t]));
    }
}

void StatsScreen::CleadStats() {
    stats.CleadStats();
}

void StatsScreen::OnResetStats() {
    PopUpResetStats();
}

// Nothing is erased until the player confirms; the work is done in OnOK.
void StatsScreen::PopUpResetStats() {
    popUps.ShowDialog("RESET STATS", "Delete all stats data.\nAre you sure?",
                      {{"Ok", 2, WhileAlive([this] { OnOK(); }, popUps.CloseTop())},
                       {"Cancel", 0, WhileAlive([this] { OnCancel(); }, popUps.CloseTop())}});
}

// Recomputes after erasing and before showing, so that the cells do not keep results of the old
// data. Without a save function the reset stays in memory only.
void StatsScreen::OnOK() {
    CleadStats();
    CalculateStats();
    ShowStats();
    // The erased statistics are stored at once, so they do not come back with the next start.
    if (saveStats) {
        saveStats();
    }
    popUps.Close();
}

void StatsScreen::OnCancel() {
    popUps.Close();
}

void StatsScreen::ShowLastGames() {
    std::string text;
    for (const auto& game : stats.lastGames) {
        text += game.deal + (game.won ? "  won  " : "  not won  ") + std::to_string(game.score) + "  " +
                StringsConvert::ConvertToMinutesSeconds(game.time) + "\n";
    }
    if (text.empty()) {
        text = "No game has ended yet.";
    } else {
        // Every game added a line break, so the last one is dropped. This must stay in the
        // non-empty branch, because pop_back on an empty string is undefined.
        text.pop_back();
    }
    popUps.ShowDialog("LAST GAMES", text, {{"Back", 2, [this] { popUps.Close(); }}});
}

void StatsScreen::OnBack() {
    popUps.Close();
}
