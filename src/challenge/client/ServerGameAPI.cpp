/*
 * Turns score uploads and board downloads into GET requests and hands their outcome back through
 * callbacks. Init has to come first: without it Upload and Get return false and their callbacks
 * never run. Both build a query and pass it to Start, which queues an entry in `pending`; Update
 * later takes finished entries out and runs their callbacks, so none fires inside the call that
 * asked for it. An entry without a request stands for something never sent and ends as unanswered
 * at the next Update.
 */
#include "challenge/client/ServerGameAPI.h"

#include "platform/HttpClient.h"
#include "platform/Logger.h"
#include "scoring/Digest.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace Server {

std::string Sha256Hex(const std::string& text) {
    try {
        return GameScore::Sha256Hex(text);
    } catch (const std::runtime_error&) {
        // A failed digest becomes an empty text, so callers must not take the result as always
        // being 64 characters.
        return {};
    }
}

std::string UrlEncode(const std::string& text) {
    // libcurl takes the length as an int; a larger size would wrap in the cast below. Length 0
    // makes it use strlen, which is also right for an empty string.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) {
        return {};
    }
    // Copied before the free, because the buffer belongs to libcurl.
    std::string out = escaped;
    curl_free(escaped);
    return out;
}

ServerGameAPI::ServerGameAPI(Platform::HttpClient& http_, std::string server_, double timeoutSeconds)
    : Node("ServerSystem"), http(http_), server(std::move(server_)), timeout(timeoutSeconds) {
    while (!server.empty() && server.back() == '/') {
        server.pop_back();
    }
    _instance = this;
}

ServerGameAPI::~ServerGameAPI() {
    // Requests still under way are cancelled and their callbacks are dropped, not run.
    for (auto& entry : pending) {
        http.Cancel(entry.request);
    }
    // A newer instance may have taken over the pointer; destroying the older one must not clear
    // it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void ServerGameAPI::Init(const std::string& id) {
    unique_device_id = id;
    isInit = true;
}

std::string ServerGameAPI::OwnRecordId() const {
    // Without an identifier the result is empty, not the digest of an empty text, which would look
    // like a real record id.
    return unique_device_id.empty() ? std::string() : Sha256Hex(unique_device_id);
}

std::string ServerGameAPI::BoardQuery(const std::optional<Board>& board) const {
    if (!board) {
        return {};
    }
    // Starts with "&" because it is appended to a query that already has parameters: day
    // 2017-03-05 with 2 suits gives "&day=2017-03-05&suits=2".
    return "&day=" + UrlEncode(board->day) + "&suits=" + std::to_string(board->suits);
}

// Narrows Upload's result to one flag, so a refusal and a missing answer both arrive as false.
bool ServerGameAPI::Set(const std::string& name, int score, std::function<void(bool)> callback,
                        std::optional<ChallengeProof> proof, std::weak_ptr<void> owner) {
    return Upload(
        name, score,
        [callback = std::move(callback)](const SetResult& result) {
            if (callback) {
                callback(result.stored);
            }
        },
        std::move(proof), std::move(owner));
}

bool ServerGameAPI::Upload(const std::string& name, int score, std::function<void(const SetResult&)> callback,
                           std::optional<ChallengeProof> proof, std::weak_ptr<void> owner) {
    if (!isInit) {
        return false;
    }
    // The query continues scorePath, which ends in "action=", so the command has to come first.
    // Every free text is encoded, or an "&" in a name would start a new parameter.
    std::string query = std::string(commandSet) + preficsApp_Id + UrlEncode(unique_device_id) + preficsName +
                        UrlEncode(name) + preficsScore + std::to_string(score);
    if (proof) {
        query += BoardQuery(proof->board) + "&time=" + std::to_string(proof->time) +
                 "&scoring=" + (proof->vegas ? "vegas" : "standard") + "&proof=" + UrlEncode(proof->proof);
    }
    if (!server.empty() && RequestLineSize(query) > maxRequestLine) {
        // The server would refuse the line unread; the game goes on without the upload.
        Platform::LogInfo("score server: the record of this game is too long to upload (" +
                          std::to_string(RequestLineSize(query)) + " bytes, at most " +
                          std::to_string(maxRequestLine) + ")");
        // The empty query makes Start queue an entry with no request. The caller still gets true
        // and one later callback, as for a sent upload, and `reached` is set so that it reads as a
        // refusal and not as a silent server.
        Start({}, std::move(owner), [callback = std::move(callback)](const Platform::HttpRequest*) {
            if (callback) {
                callback({false, true, "the record of this game is too long to upload"});
            }
        });
        return true;
    }
    Start(query, std::move(owner), [callback = std::move(callback)](const Platform::HttpRequest* finished) {
        SetResult result;
        result.stored = finished != nullptr && !finished->Failed();
        // A refusal is an answer: the server read the request and said why not.
        result.reached = finished != nullptr && finished->Status() >= 400 && finished->Status() < 500;
        result.reached = result.reached || result.stored;
        if (finished != nullptr && !result.stored && result.reached) {
            result.refusal = RefusalOf(*finished);
            Platform::LogWarning("score server: the upload was refused: " +
                                 (result.refusal.empty() ? finished->Error() : result.refusal));
        }
        if (callback) {
            callback(result);
        }
    });
    return true;
}

std::string ServerGameAPI::RefusalOf(const Platform::HttpRequest& finished) {
    // With exceptions switched off, a body that is not JSON parses to a discarded value, which
    // fails is_object. The contains test must precede the lookup, since operator[] on a const
    // object requires the key to exist.
    const auto body = nlohmann::json::parse(finished.Text(), nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        return body["error"].get<std::string>();
    }
    return {};
}

bool ServerGameAPI::Get(std::function<void(std::optional<ServerMainData>)> callback, std::optional<Board> board,
                        std::weak_ptr<void> owner) {
    if (!isInit) {
        return false;
    }
    const std::string query =
        std::string(commandGet) + preficsApp_Id + UrlEncode(unique_device_id) + BoardQuery(board);
    Start(query, std::move(owner), [callback = std::move(callback)](const Platform::HttpRequest* finished) {
        if (!callback) {
            return;
        }
        // No answer, a failed request and an unreadable reply all reach the callback as nullopt.
        if (finished == nullptr || finished->Failed()) {
            callback(std::nullopt);
            return;
        }
        callback(ParseScore(finished->Text()));
    });
    return true;
}

std::size_t ServerGameAPI::RequestLineSize(const std::string& query) const {
    // "GET <path and query> HTTP/1.1" CR LF, the path after the base address's host.
    const auto scheme = server.find("://");
    const auto path = server.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const std::string prefix = path == std::string::npos ? std::string() : server.substr(path);
    return std::string("GET ").size() + prefix.size() + std::string(scorePath).size() + query.size() +
           std::string(" HTTP/1.1\r\n").size();
}

void ServerGameAPI::Start(const std::string& query, std::weak_ptr<void> owner,
                          std::function<void(const Platform::HttpRequest*)> done) {
    Pending entry;
    // A default weak pointer has no owner at all; one made from an owner that is gone has expired.
    const std::weak_ptr<void> none;
    // expired() is true both for no owner and for a dead one, so the difference is recorded here,
    // before `owner` is moved away. Without it, callbacks given no owner would be dropped.
    entry.hasOwner = owner.owner_before(none) || none.owner_before(owner);
    entry.owner = std::move(owner);
    entry.done = std::move(done);
    entry.started = std::chrono::steady_clock::now();
    if (!server.empty() && !query.empty()) {
        entry.request = http.Get(server + scorePath + query, timeout);
    }
    pending.push_back(std::move(entry));
}

// Works in two passes: the first moves ended entries out of `pending`, the second runs their
// callbacks. A callback that calls Get or Upload appends to `pending`, which could invalidate the
// iterator if it ran in the first loop.
void ServerGameAPI::Update(float) {
    // Callbacks may start new requests: finished entries are taken out first.
    const auto now = std::chrono::steady_clock::now();
    std::vector<Pending> finished;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->hasOwner && it->owner.expired()) {
            // Nobody waits for the answer any more.
            http.Cancel(it->request);
            it = pending.erase(it);
            continue;
        }
        // The null test comes first, as it shields the IsDone call.
        const bool done = it->request == nullptr || it->request->IsDone() ||
                          now - it->started >= std::chrono::duration<double>(timeout);
        if (done) {
            finished.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& entry : finished) {
        // Checked again because a callback run earlier in this loop may have destroyed this
        // entry's owner.
        if (entry.hasOwner && entry.owner.expired()) {
            continue;
        }
        // Asked anew, so an answer that arrives just after the time limit was noticed is still
        // delivered. The pointer passed to `done` is kept alive by the entry only during the call.
        const bool answered = entry.request != nullptr && entry.request->IsDone();
        if (!answered && entry.request != nullptr) {
            http.Cancel(entry.request);
            Platform::LogInfo("score server: no answer within " + std::to_string(static_cast<int>(timeout)) + " s");
        }
        entry.done(answered ? entry.request.get() : nullptr);
    }
}

// One bad row refuses the whole reply; an empty array is a valid board without rows.
std::optional<ServerMainData> ServerGameAPI::ParseScore(const std::string& rawGetData) {
    // The reply is read on its own rather than pasted into {"scores": ...}: pasted, a reply such as
    // `[], "x": 1` would read as a board.
    const auto scores = nlohmann::json::parse(rawGetData, nullptr, false);
    if (scores.is_discarded() || !scores.is_array()) {
        return std::nullopt;
    }
    ServerMainData data;
    for (const auto& row : scores) {
        if (!row.is_object()) {
            return std::nullopt;
        }
        // Read as what the JSON holds: 18446744073709551615 is no -1.
        const auto number = [&row](const char* key, long long lowest,
                                   long long highest) -> std::optional<int> {
            const auto found = row.find(key);
            // Fractions and quoted numbers are refused too: neither 5.0 nor "5" is an integer
            // here.
            if (found == row.end() || !found->is_number_integer()) {
                return std::nullopt;
            }
            // The parser holds non-negative integers as unsigned, so they are compared unsigned;
            // read as long long, the value above would turn into -1. The `lowest <= 0` test keeps
            // a negative bound from being cast to a huge one. Position 0 fails against lowest 1,
            // and score -5 takes the signed branch and fails against 0.
            const bool inRange =
                found->is_number_unsigned()
                    ? found->get<unsigned long long>() <= static_cast<unsigned long long>(highest) &&
                          (lowest <= 0 ||
                           found->get<unsigned long long>() >= static_cast<unsigned long long>(lowest))
                    : found->get<long long>() >= lowest && found->get<long long>() <= highest;
            if (!inRange) {
                Platform::LogWarning(std::string("score server: reply refused, a row's ") + key + " is " +
                                     found->dump() + ", outside " + std::to_string(lowest) + " to " +
                                     std::to_string(highest));
                return std::nullopt;
            }
            return static_cast<int>(found->get<long long>());
        };
        const auto text = [&row](const char* key) -> std::optional<std::string> {
            const auto found = row.find(key);
            if (found == row.end() || !found->is_string()) {
                return std::nullopt;
            }
            return found->get<std::string>();
        };
        const auto position = number("position", 1, std::numeric_limits<int>::max());
        const auto score = number("score", 0, maxScore);
        const auto name = text("name");
        const auto id = text("app_id");
        // These test for presence, not value, so a score of 0 passes.
        if (!position || !score || !name || !id) {
            return std::nullopt;
        }
        // Filled in Record's declaration order; name and id are both strings, so swapping them
        // would still compile.
        data.scores.push_back({*position, *name, *id, *score});
    }
    return data;
}

} // namespace Server
