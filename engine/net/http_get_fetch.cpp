// The browser's HTTP GET (emscripten's fetch), for builds without libcurl: the same contract,
// polled once a frame.
#include <emscripten/fetch.h>

#include <cstdio>

#include "engine/net/http_get.h"

namespace engine {

// Lives on the heap because its address goes to the browser as userData and must stay put until
// the fetch is closed.
struct HttpGet::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    size_t maxBody = 0;
    bool done = false;
    ~Transfer() {
        // Closing frees the downloaded data, so Poll copies the body before it resets the
        // transfer.
        if (fetch) emscripten_fetch_close(fetch);
    }
    static void Done(emscripten_fetch_t* fetch) { static_cast<Transfer*>(fetch->userData)->done = true; }
};

// Defaulted here because unique_ptr can destroy a Transfer only where its full definition is
// visible.
HttpGet::HttpGet() = default;
HttpGet::~HttpGet() = default;

void HttpGet::Start(const std::string& url, Options options) {
    transfer.reset();
    result = {};
    // A match searched from position 0 can only be a prefix; with no transfer made, the next Poll
    // returns true with this error.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        result.networkError = true;
        result.error = "only http and https addresses are followed";
        return;
    }
    transfer = std::make_unique<Transfer>();
    transfer->maxBody = options.maxBodyBytes;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.totalTimeoutMs);
    attr.userData = transfer.get();
    attr.onsuccess = &Transfer::Done;
    attr.onerror = &Transfer::Done;
    transfer->fetch = emscripten_fetch(&attr, url.c_str());
}

bool HttpGet::InProgress() const { return transfer != nullptr; }

void HttpGet::Cancel() { transfer.reset(); }

bool HttpGet::Poll() {
    if (!transfer) return true;
    if (!transfer->done) return false;
    const emscripten_fetch_t& f = *transfer->fetch;
    // Status 0 means no HTTP answer arrived, whereas a short 404 page reaches the last branch as
    // an ordinary reply.
    if (f.status == 0) {
        result.networkError = true;
        result.error = f.statusText[0] ? f.statusText : "no connection";
    } else if (f.numBytes > transfer->maxBody) {
        // With a limit of 4096, a body of 4096 bytes passes and one of 4097 fails.
        result.networkError = true;
        result.error = "the reply is longer than allowed";
    } else {
        result.status = f.status;
        result.body.assign(f.data, static_cast<size_t>(f.numBytes));
    }
    transfer.reset();
    return true;
}

}  // namespace engine
