/*
 * Passes leaderboard and achievement reports on to the games service it was given, and writes
 * debug lines for the rest. Set, Hint and the three callbacks never reach that service: they only
 * log, whichever one is plugged in.
 */
#include "services/SocialLogic.h"

#include "platform/Logger.h"

#include <string>

namespace Services {

namespace {
void Note(const std::string& what) {
    Platform::LogDebug("games service (none on desktop): " + what);
}
} // namespace

void NoGamesService::ReportScore(std::string_view board, long long value) {
    // The view is copied into a string first, since joining text with + needs a std::string here.
    Note(std::string(board) + " " + std::to_string(value));
}

void NoGamesService::ReportAchievement(std::string_view achievement) {
    Note(std::string(achievement));
}

void SocialLogic::Set() {
    Note("win");
}

void SocialLogic::Hint() {
    Note("hint");
}

void SocialLogic::ReportLeaderboard(std::string_view board, long long value) {
    service.ReportScore(board, value);
}

void SocialLogic::ReportAchievement(std::string_view achievement) {
    service.ReportAchievement(achievement);
}

void SocialLogic::ReportScoreCallback(bool isDone) {
    Note(std::string("score reported: ") + (isDone ? "yes" : "no"));
}

void SocialLogic::ReportTimeCallback(bool isDone) {
    Note(std::string("time reported: ") + (isDone ? "yes" : "no"));
}

void SocialLogic::ReportAcievementCallback(bool isDone) {
    Note(std::string("achievement reported: ") + (isDone ? "yes" : "no"));
}

} // namespace Services
