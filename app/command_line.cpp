/*
 * Turns the argument list into a CommandLine or one line of error text, and supplies the help and
 * version texts. Two tables drive the parse: one maps each flag that takes a value to a
 * description and a handler that checks and stores it, the other maps switches to the bool they
 * set. The loop stops at the first problem, and rules that tie flags together are checked after
 * it. Both tables point into the local result, which is handed back only when everything passed.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/version.h"
#include "game/language/language_setup.h"

namespace moonhop {

namespace {
// The end check refuses trailing text and from_chars refuses leading spaces and a plus sign: "12"
// passes, "12x" and "+12" fail. A number too large for T fails through ec, as does a minus sign
// when T is unsigned. On "12x" out already holds 12 when false comes back, so callers must not use
// it after a failure.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Decimal digits and one point only; not every standard library parses floating point with
// from_chars yet.
bool ParseDecimal(const std::string& text, double& out) {
    // The character check comes first because strtod alone would also take leading spaces, signs,
    // exponents, hex and "inf". What passes can still be malformed: "1.2.3" stops at the second
    // point and "." converts nothing, and the end check below refuses both.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// Both bounds are inclusive, so a share of exactly 0 or 1 is accepted. The optional is written
// only after every check, so it stays unset on a refusal.
bool ParseNumber(const std::string& text, std::optional<double>& out, double max) {
    double value = 0;
    if (!ParseDecimal(text, value) || value < 0 || value > max) return false;
    out = value;
    return true;
}

// Splits at the first x: "1080x1920" gives 1080 and 1920, while "1080x1920x2" fails because
// "1920x2" is not a whole number. Each side must lie from 64 to 8192 inclusive.
bool ParseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseWhole(text.substr(0, x), w) && ParseWhole(text.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 8192 &&
           h <= 8192;
}
}  // namespace

// Expects the arguments without the program name. On success error is empty; on failure options is
// empty, so no half-filled CommandLine gets out. A flag given twice keeps its last value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    std::string error;
    using Handler = std::function<bool(const std::string&)>;
    // Makes a handler that stores any non-empty text, so "--demo=" is refused. The handler keeps a
    // reference to a field of cl and must not outlive it.
    auto text = [](std::string& field) {
        return [&field](const std::string& v) {
            field = v;
            return !v.empty();
        };
    };
    // Flags with a value: what the value must be, and how it is stored.
    const std::map<std::string, std::pair<const char*, Handler>> valued = {
        {"--frames",
         {"a whole number above 0", [&](const std::string& v) { return ParseWhole(v, cl.frames) && cl.frames > 0; }}},
        {"--seed",
         {"a whole number from 0",
          [&](const std::string& v) {
              // Parsed into a local because the field is an optional: seed 0 stays distinct from
              // no seed at all.
              uint64_t s;
              bool ok = ParseWhole(v, s);
              if (ok) cl.seed = s;
              return ok;
          }}},
        {"--stages",
         {"a whole number above 0",
          [&](const std::string& v) { return ParseWhole(v, cl.game.stages) && cl.game.stages > 0; }}},
        {"--dpi",
         {"a whole number from 1 to 2000",
          [&](const std::string& v) { return ParseWhole(v, cl.dpi) && cl.dpi > 0 && cl.dpi <= 2000; }}},
        {"--screen",
         {"WIDTHxHEIGHT in pixels, e.g. 1080x1920",
          [&](const std::string& v) { return ParseScreen(v, cl.screenWidth, cl.screenHeight); }}},
        {"--time-url",
         {"an http:// or https:// address",
          [&](const std::string& v) {
              // Stored before the check, which is harmless: a refusal ends the parse and drops cl
              // with it.
              cl.game.timeUrl = v;
              return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
          }}},
        {"--language",
         {"a language code: en, es, ru, ko, ja, fr, pt, de, it, hi, ar, tr, zh-Hans or zh-Hant",
          [&](const std::string& v) {
              // An unknown code leaves the optional empty, and that is what reports the failure.
              cl.game.language = LanguageFromCode(v);
              return cl.game.language.has_value();
          }}},
        {"--ad-fill", {"a share from 0 to 1", [&](const std::string& v) { return ParseNumber(v, cl.adFill, 1); }}},
        {"--ad-fail", {"a share from 0 to 1", [&](const std::string& v) { return ParseNumber(v, cl.adFail, 1); }}},
        {"--ad-length",
         {"seconds from 0 to 600", [&](const std::string& v) { return ParseNumber(v, cl.adLength, 600); }}},
        {"--data-dir", {"a folder", text(cl.game.dataDir)}},
        {"--cloud-dir", {"a folder", text(cl.cloudDir)}},
        {"--assets", {"a folder", text(cl.game.assetsDir)}},
        {"--pattern", {"a pattern name", text(cl.game.pattern)}},
        {"--demo", {"a demo name", text(cl.game.demo)}},
        {"--screenshot", {"a file path", text(cl.screenshot)}},
        {"--input", {"a file path", text(cl.inputFile)}},
        {"--trace", {"a file path", text(cl.traceFile)}},
    };
    const std::map<std::string, bool*> switches = {{"--headless", &cl.game.headless},
                                                   {"--autoplay", &cl.game.autoplay},
                                                   {"--offline", &cl.game.offline},
                                                   {"--mirrored", &cl.game.mirrored},
                                                   {"--help", &cl.help},
                                                   {"-h", &cl.help},
                                                   {"--version", &cl.version}};

    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        bool inlineValue = false;
        // Only the first equals sign splits, so "--trace=a=b" names the file "a=b". Single-dash
        // arguments are not split: "-h=1" stays whole and ends up as an unknown flag.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        if (auto s = switches.find(flag); s != switches.end()) {
            // A switch can only be turned on; "--headless=0" is an error, not a way to turn it
            // off.
            if (inlineValue) return {std::nullopt, flag + " takes no value"};
            *s->second = true;
            continue;
        }
        auto v = valued.find(flag);
        if (v == valued.end()) return {std::nullopt, "unknown flag " + flag + " (see --help)"};
        if (!inlineValue) {
            if (i + 1 >= args.size()) return {std::nullopt, flag + " needs " + v->second.first};
            // The next argument is the value even if it starts with dashes, so "--frames
            // --headless" fails as a bad number. Advancing i keeps the loop from reading it again
            // as a flag.
            value = args[++i];
        }
        // The handler checks and stores in one call. "--dpi 0" gives: --dpi needs a whole number
        // from 1 to 2000, got "0".
        if (!v->second.second(value)) {
            return {std::nullopt, flag + " needs " + v->second.first + ", got \"" + value + "\""};
        }
    }
    // Checked once all flags are in, so "--stages 3 --autoplay" works in either order.
    if (cl.game.stages > 0 && !cl.game.autoplay) return {std::nullopt, "--stages needs --autoplay"};
    if (!cl.game.pattern.empty() && !cl.game.demo.empty())
        return {std::nullopt, "--pattern and --demo cannot be combined"};
    if (cl.game.mirrored && cl.game.pattern.empty()) return {std::nullopt, "--mirrored needs --pattern"};
    return {cl, ""};
}

// Nothing links this text to the tables above, so a change to a flag must be made here too.
std::string UsageText() {
    return R"(usage: moonhop [flags]
  --headless                 no window, no audio device; fixed 1/60 s frames, as fast as possible
  --frames N                 stop after N frames
  --seed S                   seed every random draw
  --data-dir DIR             the player data folder
  --cloud-dir DIR            the game service's saved games (default: DIR-cloud beside the
                             data folder); data folders sharing one act as two devices
  --assets DIR               the read-only asset folder
  --autoplay [--stages N]    a built-in player clears stages; prints a JSON summary at exit
  --pattern NAME [--mirrored] play-test one pattern alone (mirrored as a course may place it)
  --demo NAME                a demonstration screen of one engine layer
  --screenshot PATH          save the last frame as PNG
  --screen WxH [--dpi N]     the screen in pixels (headless default 1080x1920) and its density
                             (default 420, a phone's)
  --offline                  the device reports no network
  --language CODE            play in this language (en, es, ru, ko, ja, fr, pt, de, it, hi, ar,
                             tr, zh-Hans, zh-Hant); kept like a choice made in Options
  --time-url URL             the server-time endpoint (default: the setting "TimeServerUrl";
                             none: the device clock)
  --ad-fill F / --ad-fail F  the share of ad loads that find an ad / of shows that fail to open
  --ad-length S              seconds an ad runs before it can be closed
  --input FILE               scripted input, replayed through the real input path
  --trace FILE               what the game did, one JSON object a line
  --version                  print the version

--input FILE holds one JSON object a line, in frame order (frames count from 1):
  {"frame":120,"finger":0,"phase":"began","x":540,"y":1500}
                             a finger; phase began, moved, ended or canceled; x, y in pixels
                             of --screen from the top-left; a finger with no line is held still
  {"frame":150,"tap":"PlayButton"}
                             press, and release a frame later, at the centre of the active,
                             visible control of that object name (none: one error line)
  {"frame":300,"key":"back"}  a key press: back, enter, space, left, right, up, down, tab,
                             shift+tab, pause, x (any other key) or fullscreen (the window
                             toggle, F11 or Alt+Enter)
  {"frame":320,"key":"space","phase":"down"}
                             a key held ("up": let go); with no phase, pressed and let go
  {"frame":330,"pad":"a","phase":"down"}
                             a game controller's button, held or let go like a key: a, b, x,
                             y, back, guide, start, leftstick, rightstick, leftshoulder,
                             rightshoulder, dpup, dpdown, dpleft, dpright
  {"frame":340,"axis":"leftx","value":-0.5}
                             a controller axis moved: leftx, lefty, rightx, righty (-1 to 1,
                             y down), lefttrigger, righttrigger (0 to 1)
  {"frame":400,"app":"pause"} the app goes to the background ("resume": back again)
)";
}

// Carries its own newline, since the fputs that prints it adds none.
std::string VersionText() { return std::string("moonhop ") + BuildVersion() + "\n"; }

}  // namespace moonhop
