#pragma once

#include "challenge/client/ServerMainData.h"
#include "platform/Node.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class HttpClient;
class HttpRequest;
} // namespace Platform

namespace Server {

// Which board: the challenge's day (YYYY-MM-DD) and suit count.
struct Board {
    std::string day;
    int suits = 1;
};

// What backs a daily challenge's score: the board, the seconds played and every step of play.
struct ChallengeProof {
    Board board;
    int time = 0;
    std::string proof;
    // Played in Vegas scoring rather than standard.
    bool vegas = false;
};

// How an upload ended: stored; refused by the server, with its reason; or not answered at all.
struct SetResult {
    bool stored = false;
    bool reached = false;
    std::string refusal;
};

// The score server's client, one per run ("ServerSystem"): uploads a name and score and downloads the
// board. Requests are polled every frame and cut off after pingTime seconds of the clock (not of frames,
// which headless runs step far faster than the clock while a real server takes real time); a reply
// never blocks a frame. Values are URL-encoded, and the device's own row is known by the digest of its
// identifier.
class ServerGameAPI : public Platform::Node {
public:
    static constexpr const char* commandGet = "get";
    static constexpr const char* commandSet = "set";
    static constexpr const char* preficsApp_Id = "&app_id=";
    static constexpr const char* preficsName = "&name=";
    static constexpr const char* preficsScore = "&score=";
    static constexpr double pingTime = 10.0;
    static constexpr const char* scorePath = "/score/score.php?action=";
    // The longest request line the server reads ("GET <target> HTTP/1.1" and its CR LF); a longer one is
    // not sent.
    static constexpr std::size_t maxRequestLine = 8192;
    // The highest score the server takes; a board row outside 0 to this is not shown.
    static constexpr int maxScore = 1'000'000;

    // `server` is the base address ("http://host:port"); empty: every request fails at the next frame.
    ServerGameAPI(Platform::HttpClient& http, std::string server, double timeoutSeconds = pingTime);
    ~ServerGameAPI() override;

    static ServerGameAPI* Instance() { return _instance; }

    std::string unique_device_id;
    bool isInit = false;

    void Init(const std::string& id);
    // An owner, when given, must still be alive for its callback to run (a closed window's is dropped).
    bool Set(const std::string& name, int score, std::function<void(bool)> callback,
             std::optional<ChallengeProof> proof = std::nullopt, std::weak_ptr<void> owner = {});
    // The same, telling how it ended (a refusal carries the server's reason).
    bool Upload(const std::string& name, int score, std::function<void(const SetResult&)> callback,
                std::optional<ChallengeProof> proof = std::nullopt, std::weak_ptr<void> owner = {});
    // The server's reason in a refusal's body ({"error": ...}); empty when there is none.
    static std::string RefusalOf(const Platform::HttpRequest& finished);
    bool Get(std::function<void(std::optional<ServerMainData>)> callback, std::optional<Board> board = std::nullopt,
             std::weak_ptr<void> owner = {});
    // The reply of a download: an array of records; nothing when it is anything else, or when a row's
    // position or score is out of range (logged).
    static std::optional<ServerMainData> ParseScore(const std::string& rawGetData);

    // The digest the server shows for this device's rows.
    std::string OwnRecordId() const;
    std::size_t PendingCount() const { return pending.size(); }

    void Update(float dt) override;

private:
    struct Pending {
        std::shared_ptr<Platform::HttpRequest> request;
        std::chrono::steady_clock::time_point started;
        bool hasOwner = false;
        std::weak_ptr<void> owner;
        std::function<void(const Platform::HttpRequest* finished)> done;
    };
    void Start(const std::string& query, std::weak_ptr<void> owner, std::function<void(const Platform::HttpRequest*)> done);
    std::string BoardQuery(const std::optional<Board>& board) const;
    std::size_t RequestLineSize(const std::string& query) const;

    static inline ServerGameAPI* _instance = nullptr;
    Platform::HttpClient& http;
    std::string server;
    double timeout;
    std::vector<Pending> pending;
};

// Lower-case hex SHA-256 of a text (the shared scoring library's).
std::string Sha256Hex(const std::string& text);
// Percent-encoding of a query value (libcurl's escaping).
std::string UrlEncode(const std::string& text);

} // namespace Server
