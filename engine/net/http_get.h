#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// One HTTP(S) GET that never blocks a frame: `Start` sends it and `Poll`, called once a
/// frame, moves it on and tells when it has completed. Only http and https addresses are
/// followed, the body is capped and the whole exchange is bounded in time, so an address
/// from the outside cannot read local files or hold the game.
class HttpGet {
public:
    struct Options {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 10000;
        size_t maxBodyBytes = 4096;  // a longer reply is a failed exchange
    };

    /// How the exchange ended. A network error (no connection, timeout, reply too long, a
    /// refused address) is not a reply; an HTTP error status is a reply with that status.
    struct Result {
        bool networkError = false;
        long status = 0;
        std::string body;
        std::string error;  // what went wrong, for the trace
    };

    HttpGet();
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    /// Sends the request; one already under way is dropped first.
    void Start(const std::string& url, Options options);
    void Start(const std::string& url) { Start(url, Options{}); }
    /// Does the network work that is ready without waiting; true once completed.
    bool Poll();
    bool InProgress() const;
    /// Valid once `Poll` has returned true.
    const Result& GetResult() const { return result; }
    /// Drops a request under way.
    void Cancel();
    /// How long one `Poll` may wait for the network (0, the default: never). A headless run's
    /// frames take no real time, so without a wait a reply would land after a number of frames
    /// that depends on the machine's load; waiting up to a frame's time keeps it where a window
    /// would see it. The browser's fetch runs beside the page and ignores this.
    static void SetPollWaitMs(int milliseconds) { pollWaitMs = milliseconds; }

private:
    struct Transfer;
    bool TakeFinished();

    std::unique_ptr<Transfer> transfer;
    Result result;
    static inline int pollWaitMs = 0;
};

}  // namespace engine
