// moonhop-timeserver: answers every GET with the current time (or what its command line says)
// on 127.0.0.1. The first line on stdout names the address it listens on.
#include <date/date.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

using SysMs = std::chrono::sys_time<std::chrono::milliseconds>;

constexpr const char* USAGE = R"(usage: moonhop-timeserver [options]
  --port N          the port on 127.0.0.1 (default 0: any free one)
  --time TIME       answer this UTC time (2026-12-22T23:10:05Z) instead of the clock
  --offset SECONDS  add this to the answered time
  --format F        iso (default: 2026-12-22T23:10:05Z) or http-date (Tue, 22 Dec 2026 23:10:05 GMT)
  --garbage         answer text that is no date
  --status N        answer with this HTTP status (the body is still the time)
  --delay MS        wait this long before each answer
  --no-reply        accept requests and never answer them
)";

// Defaults give a plain ISO answer from the clock, with status 200 and no delay. ParseOptions
// fills this once, and the request handler then only reads it.
struct Options {
    int port = 0;
    // Empty means the clock is read anew for each answer. Once set, the time stands still and
    // repeated requests get the same text.
    std::optional<SysMs> time;
    long long offset = 0;
    bool httpDate = false;
    bool garbage = false;
    int status = 200;
    int delayMs = 0;
    bool noReply = false;
};

// Exits with status 2. Being noreturn, it lets callers go straight on to use a value that must be
// good, with no else branch.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "moonhop-timeserver: %s\n", message.c_str());
    std::exit(2);
}

// Returns a whole decimal number within low..high, both included, or ends the program through
// Fail.
long long Number(const std::string& flag, const char* text, long long low, long long high) {
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    // Empty text needs its own test, since strtoll leaves `end` on the terminator there too.
    // "12ab" stops at 'a' and is refused. Input too big for long long is clamped to the type's
    // limit, which lies outside the ranges used here.
    if (*text == '\0' || *end != '\0' || value < low || value > high) Fail(flag + ": not a number in range: " + text);
    return value;
}

SysMs ParseTime(const char* text) {
    std::istringstream in(text);
    SysMs time;
    in >> date::parse("%Y-%m-%dT%H:%M:%SZ", time);
    if (in.fail()) Fail(std::string("--time: not a UTC time like 2026-12-22T23:10:05Z: ") + text);
    return time;
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the argument after the flag and moves `i` onto it, so the loop's own ++i then
        // steps past it. Call it once per flag: a second call would swallow the next option.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) Fail(flag + " needs a value");
            return argv[++i];
        };
        if (flag == "--port") o.port = static_cast<int>(Number(flag, value(), 0, 65535));
        else if (flag == "--time") o.time = ParseTime(value());
        else if (flag == "--offset") o.offset = Number(flag, value(), -4'000'000'000LL, 4'000'000'000LL);
        else if (flag == "--format") {
            std::string f = value();
            if (f != "iso" && f != "http-date") Fail("--format: iso or http-date, not " + f);
            o.httpDate = f == "http-date";
        } else if (flag == "--garbage") o.garbage = true;
        else if (flag == "--status") o.status = static_cast<int>(Number(flag, value(), 100, 599));
        else if (flag == "--delay") o.delayMs = static_cast<int>(Number(flag, value(), 0, 600'000));
        else if (flag == "--no-reply") o.noReply = true;
        else if (flag == "--help" || flag == "-h") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        } else Fail("unknown option " + flag + " (see --help)");
    }
    return o;
}

// Works out the answer afresh on each call. With --time 2026-12-22T23:10:05Z and --offset -10 the
// ISO text is 2026-12-22T23:09:55Z.
std::string TimeText(const Options& o) {
    SysMs now = o.time ? *o.time : std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    // Cut to whole seconds because date::format prints a fraction for finer time points, which
    // neither format has.
    auto seconds = std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(o.offset);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << (o.httpDate ? date::format("%a, %d %b %Y %H:%M:%S GMT", seconds) : date::format("%FT%TZ", seconds));
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    httplib::Server server;
    // Captures by reference, which holds because `options` and `server` outlive the blocking
    // listen call at the end of main.
    server.Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        // Comes first, so --delay, --status and --garbage have no effect with it. The request
        // holds its thread until the server stops.
        if (options.noReply) {
            while (server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return;
        }
        if (options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
        response.status = options.status;
        response.set_content(options.garbage ? "the moon is made of cheese" : TimeText(options), "text/plain");
    });
    // The loopback address only: the endpoint is for this machine.
    int port = options.port;
    // The system picks the port here, so the local `port` takes the real number for the line
    // printed below, while options.port stays 0.
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
        if (port < 0) Fail("cannot listen on 127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        Fail("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    std::printf("moonhop-timeserver: listening on http://127.0.0.1:%d/\n", port);
    // Stdout to a pipe is buffered and the next call blocks, so without the flush a parent process
    // would wait for the address in vain.
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
