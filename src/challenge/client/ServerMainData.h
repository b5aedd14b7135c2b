#pragma once

#include <string>
#include <vector>

namespace Server {

// One row of the score server's board.
struct Record {
    int position = 0;
    std::string name;
    // The SHA-256 digest of the identifier the row was uploaded under.
    std::string app_id;
    int score = 0;
};

struct ServerMainData {
    std::vector<Record> scores;
};

} // namespace Server
