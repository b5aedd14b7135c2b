#pragma once

#include "challenge/rules/CalendarDate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One undo step of the game in progress, as the player made it: replayed through the command builder,
// it rebuilds both the table and its undo step.
struct SavedStep {
    // PlayedMove: a move of a played solution, which pays nothing. CompletionMove: a move of the automatic
    // completion, which pays as the completion pays.
    enum class Kind { Move, StockRow, CompletedRun, PlayedMove, CompletionMove };
    Kind kind = Kind::Move;
    // Move, PlayedMove, CompletionMove: the card and the card (or pivot) it went onto.
    int card = 0;
    int destination = 0;
    // CompletedRun: the column (0 .. 9) the run left.
    int column = 0;
    bool operator==(const SavedStep&) const = default;
};

// Where a deal comes from; a random deal carries its number, the others their own identity.
struct DealIdentity {
    enum class Kind { Number, Winning, Challenge };
    Kind kind = Kind::Number;
    std::uint32_t number = 0;
    // Challenge: the day it belongs to.
    int day = 0;
    int month = 0;
    int year = 0;
    bool operator==(const DealIdentity&) const = default;
};

// The game in progress as it is stored between runs: the deal, the mode it is played in, the undo
// stack as steps and the bookkeeping that the steps do not rebuild (time, score, moves, flags).
struct SavedGame {
    // Raised whenever an older document could no longer be read as it was meant.
    static constexpr int VERSION = 1;

    // The 104 dealt cards as a deck line, starting-list order.
    std::string deck;
    int suitCount = 1;
    bool isStandard = true;
    bool isCumulativeVegas = false;
    bool isOneCard = false;
    DealIdentity identity;
    // The challenge's own deal text, for the calendar's bookkeeping of a resumed challenge.
    std::string calendarData;
    int calendarTryEarnPoints = 0;

    std::vector<SavedStep> steps;
    // The last this many steps are the undo stack; the earlier ones can no longer be undone.
    int undoableSteps = 0;
    // The automatic completion's steps still to play when the game was left in the middle of it: a
    // resumed game plays them when the player is back at the table.
    std::vector<SavedStep> completionLeft;
    int moves = 0;
    int score = 0;
    double time = 0;
    int deckTurns = 0;
    bool isGameStarted = false;
    bool autoCompleteOffered = false;
    bool hintsUsed = false;

    bool operator==(const SavedGame&) const = default;
};

// The stored text of a game in progress: one JSON object with a "version" member.
class SavedGameDocument {
public:
    static constexpr const char* FILE_NAME = "game-in-progress.json";

    static std::string Serialize(const SavedGame& game);
    // No record when the text is not such a document, or one of another version, or holds a number the
    // game could not have stored (each is checked against the bounds the game keeps it in); `error` says
    // why. With `today`, a challenge of a later day is refused too: it cannot have been played yet.
    static std::optional<SavedGame> Parse(std::string_view text, std::string* error = nullptr,
                                          std::optional<Calendar::Date> today = std::nullopt);
};
