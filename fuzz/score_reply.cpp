// The game's reader of the score server's board: any reply is a board or nothing, and a board read back
// from its own JSON is the same board.
#include "FuzzCheck.h"
#include "challenge/client/ServerGameAPI.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const auto board = Server::ServerGameAPI::ParseScore(AsText(data, size));
    if (!board) {
        return 0;
    }
    nlohmann::json written = nlohmann::json::array();
    for (const auto& record : board->scores) {
        written.push_back(
            {{"position", record.position}, {"name", record.name}, {"app_id", record.app_id}, {"score", record.score}});
    }
    const auto again = Server::ServerGameAPI::ParseScore(written.dump());
    Require(again.has_value(), "a board written back reads again");
    Require(again->scores.size() == board->scores.size(), "with as many rows");
    for (std::size_t i = 0; i < board->scores.size(); ++i) {
        const auto& a = board->scores[i];
        const auto& b = again->scores[i];
        Require(a.position == b.position && a.name == b.name && a.app_id == b.app_id && a.score == b.score,
                "and the same rows");
    }
    return 0;
}
