#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace ScoreServer {

// Open connections, per address key and in all: a connection past either limit is turned away as it
// is accepted. Safe from several threads.
class ConnectionCounter {
public:
    enum class Verdict { Open, PerAddress, Total };

    ConnectionCounter(int perAddress_, int total_) : perAddress(perAddress_), total(total_) {}

    // `unlimited`: a trusted proxy, which carries many clients' connections, counts only in the total.
    Verdict Open(const std::string& key, bool unlimited);
    // For each connection that Open let through.
    void Close(const std::string& key, bool unlimited);
    int Total();

private:
    int perAddress;
    int total;
    std::mutex lock;
    std::unordered_map<std::string, int> open;
    int openTotal = 0;
};

} // namespace ScoreServer
