#pragma once

#include <map>
#include <memory>
#include <string>

namespace Platform {

// One GET request. Poll the client once per frame; then read IsDone, Error and Text.
class HttpRequest {
public:
    const std::string& Url() const { return url; }
    bool IsDone() const { return done; }
    // Empty on success; otherwise what went wrong (connection, timeout, an HTTP status of 400 or more).
    const std::string& Error() const { return error; }
    bool Failed() const { return done && !error.empty(); }
    const std::string& Text() const { return text; }
    long Status() const { return status; }

private:
    friend class HttpClient;
    std::string url;
    bool done = false;
    std::string error;
    std::string text;
    long status = 0;
    char errorBuffer[256] = {};
};

// HTTP GET without blocking the frame (libcurl multi). Only http and https URLs are fetched. A redirect
// is not followed: the request fails, with a log line, and nothing goes to the address it names.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds = 10);
    // Moves the transfers on; never waits.
    void Poll();
    // Stops a request still running at once: it is done, failed as "cancelled", and its connection is
    // dropped. A finished or unknown request is left as it is.
    void Cancel(const std::shared_ptr<HttpRequest>& request);
    std::size_t Pending() const { return transfers.size(); }
    // Replies beyond this size fail.
    static constexpr std::size_t MAX_REPLY_BYTES = 4 * 1024 * 1024;

private:
    void* multi;
    std::map<void*, std::shared_ptr<HttpRequest>> transfers;
};

} // namespace Platform
