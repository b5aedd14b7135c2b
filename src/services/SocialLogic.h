#pragma once
// The leaderboard and achievement identifiers of the games service, and the calls the game makes to it.
// On desktop there is no games service: every report is a debug line in the log and nothing else.

#include <array>
#include <string_view>

namespace Services {

struct GPGSIds {
    static constexpr std::string_view achievement_money_cards = "achievement_money_cards";
    static constexpr std::string_view achievement_fast_cards = "achievement_fast_cards";
    static constexpr std::string_view achievement_one_card = "achievement_one_card";
    static constexpr std::string_view achievement_helping_hand = "achievement_helping_hand";
    static constexpr std::string_view achievement_50_cards = "achievement_50_cards";
    static constexpr std::string_view achievement_100_cards = "achievement_100_cards";
    static constexpr std::string_view achievement_500_cards = "achievement_500_cards";
    static constexpr std::string_view achievement_enjoyner = "achievement_enjoyner";
    static constexpr std::string_view achievement_intermediate = "achievement_intermediate";
    static constexpr std::string_view achievement_expert = "achievement_expert";

    static constexpr std::string_view leaderboard_best_score_standard_draw_1 =
        "leaderboard_best_score_standard_draw_1";
    static constexpr std::string_view leaderboard_best_score_standard_draw_3 =
        "leaderboard_best_score_standard_draw_3";
    static constexpr std::string_view leaderboard_best_score_vegas_draw_1 = "leaderboard_best_score_vegas_draw_1";
    static constexpr std::string_view leaderboard_best_score_vegas_draw_3 = "leaderboard_best_score_vegas_draw_3";
    static constexpr std::string_view leaderboard_best_score_cumulative_draw_1 =
        "leaderboard_best_score_cumulative_draw_1";
    static constexpr std::string_view leaderboard_best_score_cumulative_draw_3 =
        "leaderboard_best_score_cumulative_draw_3";
    static constexpr std::string_view leaderboard_best_time_draw_1 = "leaderboard_best_time_draw_1";
    static constexpr std::string_view leaderboard_best_time_draw_3 = "leaderboard_best_time_draw_3";
};

// The leaderboard and achievement service. The desktop has none: its form writes a debug line.
class IGamesService {
public:
    virtual ~IGamesService() = default;
    virtual void ReportScore(std::string_view board, long long value) = 0;
    virtual void ReportAchievement(std::string_view achievement) = 0;
};

class NoGamesService : public IGamesService {
public:
    void ReportScore(std::string_view board, long long value) override;
    void ReportAchievement(std::string_view achievement) override;
};

// The game's calls to the games service. It reports nothing by itself (the game's rules decide no
// achievement), so on desktop its calls leave debug lines only.
class SocialLogic {
public:
    explicit SocialLogic(IGamesService& service) : service(service) {}

    // The best-score boards in game type order (0 to 5).
    static constexpr std::array<std::string_view, 6> leaderboard_best_score = {
        GPGSIds::leaderboard_best_score_standard_draw_1,    GPGSIds::leaderboard_best_score_standard_draw_3,
        GPGSIds::leaderboard_best_score_vegas_draw_1,       GPGSIds::leaderboard_best_score_vegas_draw_3,
        GPGSIds::leaderboard_best_score_cumulative_draw_1, GPGSIds::leaderboard_best_score_cumulative_draw_3};

    // Called at every win.
    void Set();
    void Hint();
    void ReportLeaderboard(std::string_view board, long long value);
    void ReportAchievement(std::string_view achievement);
    void ReportScoreCallback(bool isDone);
    void ReportTimeCallback(bool isDone);
    void ReportAcievementCallback(bool isDone);

private:
    IGamesService& service;
};

} // namespace Services
