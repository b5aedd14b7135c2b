#pragma once

#include <array>
#include <string>

enum class MedalType { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// Suit count of a deal.
enum class CardPlayInGameType { One = 0, Two = 1, Four = 2 };

// 1, 2 or 4.
int SuitCountOf(CardPlayInGameType type);
// How every window names a suit count: "1 Suit", "2 Suits", "4 Suits".
std::string SuitCountText(int suitCount);

// How the player wants to play and what the game is doing right now. The first group is stored in the
// "Setting" document; the authored values ship with the program; the run state is rebuilt at every start.
// Default member values are the first-run defaults and start values.
struct GameSettings {
    using MedalType = ::MedalType;
    using CardPlayInGameType = ::CardPlayInGameType;

    // Medal thresholds per month, from Bronze to Gold. A month holds at most 62 points (two a day).
    static constexpr std::array<int, 3> AUTHORED_RANK_LEVEL_UP = {10, 25, 45};
    static constexpr int AUTHORED_DANCE_TOTAL = 31;
    static constexpr int AUTHORED_RECORD_LIMIT = 10;
    // How many card backs and table backgrounds there are to choose from (the stored index is checked).
    static constexpr int CARD_BACK_CHOICES = 6;
    static constexpr int BACKGROUND_CHOICES = 5;

    bool isSoundSet = true;
    bool isStandardSet = true;
    bool isComulativeVegasSet = false;
    bool isOneCardSet = false;
    CardPlayInGameType cardPlayInGame = CardPlayInGameType::One;
    bool isAutoTapMoveSet = true;
    bool isAutoHintSet = true;
    bool isHandSet = true;
    bool isScoreSet = true;
    bool isMoveTimeSet = true;
    bool isEffectSet = true;
    bool isCongratsScreenSet = true;
    int visualPlayBackgroundSet = 0;
    int visualCardBacksSet = 0;
    bool winingMode = false;
    int scoreComulativeVegasOne = 0;
    int scoreComulativeVegasThree = 0;
    int danceCurrentCounter = 0;
    // A quiet notice when the solver proves the game lost, with the offer to undo back to a winnable table.
    bool isWarnLostSet = false;
    // Deck looks: four suit colours (spades black, hearts red, diamonds blue, clubs green), and big
    // corner indices that stay legible in long overlapping columns.
    bool isFourColourSet = false;
    bool isLargeFacesSet = false;

    std::array<int, 3> calendarRankLevelUp = AUTHORED_RANK_LEVEL_UP;
    int danceTotalCounter = AUTHORED_DANCE_TOTAL;
    int overflowRecordLimit = AUTHORED_RECORD_LIMIT;
    // Names of the deal-and-solution text assets for the one-card and the three-card flag.
    std::string textAssetOneCard = "OneCardData.txt";
    std::string textAssetThreeCards = "ThreeCardsData.txt";
    // The project's page: appended on its own line to the shared text, opened by the review prompt.
    std::string url = ProjectUrl();

    std::string deviceUniqueIdentifier;
    std::string playerName;
    int startDay = 0;
    int startMonth = 0;
    int startYear = 0;
    bool isCalendarGame = false;
    bool isGameWon = false;
    std::string calendarData;
    int calendarGameDay = 0;
    int calendarGameMonth = 0;
    int calendarGameYear = 0;
    int calendarTryEarnPoints = 0;
    // What the won challenge's booking stored, for the result windows: its points, 0 when the day already
    // held points, CALENDAR_NOT_STORED when they could not be stored (or no booking ran).
    static constexpr int CALENDAR_NOT_STORED = -1;
    int calendarBookedPoints = CALENDAR_NOT_STORED;
    bool calendarIsOneCardSet = false;
    bool isGameStarted = false;
    bool isMenu = false;
    bool isCriticalChanges = false;
    bool isSocial = false;

    // The page the build was configured with.
    static std::string ProjectUrl();
    // The record of the running scene; raises "Asset can't found" when there is none.
    static GameSettings& Instance();
};
