/*
 * Fetches one URL through libcurl's multi interface, so the exchange advances in small steps on
 * the caller's thread. Start builds a Transfer holding the handles, the growing body and the error
 * text; Poll pushes it on, and TakeFinished moves the outcome into the result before destroying
 * it. A null transfer therefore means idle, completed or cancelled, and Poll answers true for all
 * three.
 */
#include "engine/net/http_get.h"

#include <curl/curl.h>

namespace engine {

namespace {
// libcurl's global set-up, once per process before the first handle.
void EnsureCurl() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}
}  // namespace

struct HttpGet::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    size_t maxBody = 0;
    bool tooLong = false;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle has to leave the multi handle before either is freed, the order libcurl
        // asks for.
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t bytes = size * count;
        // With a cap of 4096, 4000 bytes held and 200 arriving make 4200, so the chunk is refused
        // whole; exactly 4096 still passes. Returning a count other than the one delivered makes
        // libcurl fail the transfer.
        if (t->body.size() + bytes > t->maxBody) {
            t->tooLong = true;
            return 0;  // aborts the transfer
        }
        t->body.append(data, bytes);
        return bytes;
    }
};

HttpGet::HttpGet() = default;
HttpGet::~HttpGet() = default;

void HttpGet::Start(const std::string& url, Options options) {
    EnsureCurl();
    transfer = std::make_unique<Transfer>();
    result = {};
    Transfer& t = *transfer;
    t.maxBody = options.maxBodyBytes;
    t.multi = curl_multi_init();
    t.easy = curl_easy_init();
    if (!t.multi || !t.easy) {
        // With no transfer left, the next Poll returns true at once and this error is the result.
        transfer.reset();
        result.networkError = true;
        result.error = "the HTTP layer could not start";
        return;
    }
    curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_multi_add_handle(t.multi, t.easy);
}

bool HttpGet::InProgress() const { return transfer != nullptr; }

void HttpGet::Cancel() { transfer.reset(); }

bool HttpGet::Poll() {
    if (!transfer) return true;
    int running = 0;
    curl_multi_perform(transfer->multi, &running);
    if (TakeFinished()) return true;
    if (pollWaitMs <= 0) return false;
    curl_multi_poll(transfer->multi, nullptr, 0, pollWaitMs, nullptr);
    // Runs again so that a reply arriving during the wait can complete in this same call.
    curl_multi_perform(transfer->multi, &running);
    return TakeFinished();
}

bool HttpGet::TakeFinished() {
    Transfer& t = *transfer;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(t.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURLcode code = message->data.result;
        if (code == CURLE_OK) {
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
            result.body = std::move(t.body);
        } else {
            result.networkError = true;
            result.error = t.tooLong        ? "the reply is longer than allowed"
                           : t.errorText[0] ? t.errorText
                                            : curl_easy_strerror(code);
        }
        // Ends the life of t and its error text, so the result must have been filled by now.
        transfer.reset();
        return true;
    }
    return false;
}

}  // namespace engine
