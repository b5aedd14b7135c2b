/*
 * Runs HTTP GETs on one curl multi handle that moves on only when Poll is called. Get makes an
 * easy handle per request and files it in transfers, which keeps the request alive while curl
 * writes into it. Append collects the body, and Poll sorts each finished transfer into success or
 * an error text before releasing its handle. Cancel and the destructor release handles in the same
 * order: off the multi handle first, then cleaned up.
 */
#include "platform/HttpClient.h"

#include "platform/Logger.h"

#include <curl/curl.h>
#include <mutex>
#include <string_view>

namespace Platform {

namespace {

size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* text = static_cast<std::string*>(user);
    size_t bytes = size * count;
    // A reply of exactly MAX_REPLY_BYTES still passes; the block that would exceed it is dropped
    // whole, and Poll reports the write error as too large.
    if (text->size() + bytes > HttpClient::MAX_REPLY_BYTES) {
        return 0; // makes curl stop with a write error
    }
    text->append(data, bytes);
    return bytes;
}

// Scheme, host and port of a URL, without what follows or any user name: the rest may carry the query.
std::string Origin(std::string_view url) {
    const auto scheme = url.find("://");
    const auto from = scheme == std::string_view::npos ? 0 : scheme + 3;
    // Without a delimiter find_first_of gives npos, and npos minus from still exceeds what is
    // left, so substr takes the rest.
    auto authority = url.substr(from, url.find_first_of("/?#", from) - from);
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    return std::string(url.substr(0, from)) + std::string(authority);
}

// curl's global setup has to precede the first handle; the flag makes all clients share one call.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpClient::HttpClient() {
    GlobalInit();
    multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [easy, request] : transfers) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    bool web = url.starts_with("http://") || url.starts_with("https://");
    CURL* easy = web ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        // A request that can't start comes back already finished, so the result is never null and
        // callers check every failure the same way.
        request->done = true;
        request->error = web ? "can't start a request" : "not an http or https URL: " + url;
        return request;
    }
    long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is never followed: it could hand the query (the device's identifier, a proof) to
    // another host or from https down to http. Poll fails it instead.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl takes a total timeout of 0 as no limit, so anything below a millisecond becomes 1:
    // 0.0004 s truncates to 0 and is raised to 1, while 10 s gives 10000.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillmoor");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
    // curl keeps raw pointers to text and errorBuffer, so the request must outlive the handle; its
    // entry in transfers ensures that even if the caller drops its own pointer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->text);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
    curl_multi_add_handle(static_cast<CURLM*>(multi), easy);
    transfers[easy] = request;
    return request;
}

void HttpClient::Cancel(const std::shared_ptr<HttpRequest>& request) {
    if (!request || request->done) {
        return;
    }
    for (auto it = transfers.begin(); it != transfers.end(); ++it) {
        if (it->second == request) {
            curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(it->first));
            curl_easy_cleanup(static_cast<CURL*>(it->first));
            transfers.erase(it);
            break;
        }
    }
    request->done = true;
    request->error = "cancelled";
}

void HttpClient::Poll() {
    if (transfers.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* easy = message->easy_handle;
        auto it = transfers.find(easy);
        if (it == transfers.end()) {
            continue;
        }
        HttpRequest& request = *it->second;
        // Copied out now because the message is no longer valid once its handle leaves the multi
        // handle.
        CURLcode result = message->data.result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.status);
        if (result != CURLE_OK) {
            request.error = request.errorBuffer[0] != '\0' ? request.errorBuffer : curl_easy_strerror(result);
            if (result == CURLE_WRITE_ERROR) {
                request.error = "reply too large";
            }
        } else if (request.status >= 300 && request.status < 400) {
            // The string belongs to the easy handle, so Origin has to copy its part before the
            // cleanup below.
            char* location = nullptr;
            curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
            request.error = "HTTP " + std::to_string(request.status) + " redirect to " +
                            (location != nullptr ? Origin(location) : std::string("nowhere")) +
                            " not followed";
            LogWarning("HTTP request failed: " + request.error);
        } else if (request.status >= 400) {
            request.error = "HTTP " + std::to_string(request.status);
        }
        request.done = true;
        curl_multi_remove_handle(static_cast<CURLM*>(multi), easy);
        curl_easy_cleanup(easy);
        // Erased last: request refers to an object this entry may be the final owner of.
        transfers.erase(it);
    }
}

} // namespace Platform
