/*
 * Carries out the calls a game makes to its publisher's SDK with local means: a message to a game
 * object, a line in a file, a toast or a log entry. Call is the one way in and picks the action by
 * the method's name. "SendInstance" has to come before "Authorize", because the answer goes to the
 * object name stored by then.
 */
#include "platform/desktop/desktop_host_activity.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"

namespace moonhop {

namespace {
/// Wall-clock time in UTC with milliseconds, e.g. "2025-03-01T12:00:00.250Z".
std::string UtcNow() {
    using namespace std::chrono;
    // The milliseconds are what remains after cutting to whole seconds. strftime has no field for
    // them, so they are printed behind its text at offset `n`, padded to three digits: 7 ms gives
    // ".007Z".
    auto now = time_point_cast<milliseconds>(system_clock::now());
    auto seconds = time_point_cast<std::chrono::seconds>(now);
    std::time_t t = system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>((now - seconds).count()));
    return text;
}

constexpr int TOAST_ORDER = 1000;      // above every game canvas
constexpr float TOAST_FROM_TOP = 320;  // its centre, in canvas units
}  // namespace

DesktopHostActivity::DesktopHostActivity(std::filesystem::path dataFolder, std::string version, double authorizeSeconds)
    : analyticsFile(std::move(dataFolder) / ANALYTICS_FILE),
      gameVersion(std::move(version)),
      authorizeDelay(authorizeSeconds) {}

void DesktopHostActivity::Call(std::string_view method, const std::vector<std::string>& arguments) {
    if (method == "SendInstance") {
        instanceName = arguments.empty() ? std::string() : arguments.front();
    } else if (method == "SendProperties") {
        properties = arguments;
    } else if (method == "Authorize") {
        // The setting is read on every call, so a changed answer counts from the next "Authorize"
        // on.
        std::string answer = engine::Prefs::GetString(AUTHORIZE_ANSWER_KEY, "0");
        if (answer != NO_ANSWER) engine::SendMessage(instanceName, "OnAuthorizeResult", answer, authorizeDelay);
    } else if (method == "SendAnalyticsTrack") {
        Track(arguments);
    } else if (method == "ApplicationReview") {
        ShowReviewToast();
    } else if (method == "CrashReport") {
        engine::log::Warning("publisher SDK: a test crash report was requested");
    } else {
        // The method's name is part of the key, so one unknown method does not silence the warning
        // about another.
        engine::log::Once("desktop-sdk-" + std::string(method), engine::LogLevel::Warning,
                          "publisher SDK: no method \"" + std::string(method) + "\"");
    }
}

void DesktopHostActivity::Track(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return;
    // The ordered type keeps the keys as inserted, and "value" starts as null so that a line
    // without a value has the same four keys in the same places. Arguments after the second are
    // not recorded.
    nlohmann::ordered_json line{{"time", UtcNow()}, {"event", arguments[0]}, {"value", nullptr}};
    if (arguments.size() > 1) line["value"] = arguments[1];
    line["version"] = gameVersion;
    // Opened for appending on each call, so lines from earlier calls and runs stay. dump() escapes
    // line breaks inside strings, which keeps one event to one line.
    std::ofstream out(analyticsFile, std::ios::app);
    out << line.dump() << '\n';
    if (!out)
        engine::log::Once("desktop-sdk-analytics", engine::LogLevel::Warning, "cannot write " + analyticsFile.string());
}

void DesktopHostActivity::ShowReviewToast() {
    if (!engine::Engine::HasCurrent()) return;
    auto& canvas = engine::ui::CreateCanvas("ReviewToast");
    canvas.sortingOrder = TOAST_ORDER;
    // The toast outlives a scene change; the timed Destroy at the end removes the canvas with the
    // card and label under it.
    engine::DontDestroyOnLoad(&canvas.Object());
    // Under the heads-up display: the frog and the next stage's egg wait at the foot of the screen.
    auto& card = engine::ui::CreateImage("Card", &canvas.Object(), {0.05f, 0.05f, 0.08f, 0.85f}, {860, 150});
    // Anchored to the middle of the top edge, so the offset counts downwards: with its centre at
    // 320, the 150-unit card covers 245 to 395 below the top.
    card.Rect().SetAnchor({0.5f, 1});
    card.Rect().SetAnchoredPosition({0, -TOAST_FROM_TOP});
    card.SetRaycastTarget(false);
    auto& text = engine::ui::CreateElement("Label", &card.Object(), {820, 130}).AddComponent<engine::UiText>();
    text.SetTerm("Review_requested");
    text.SetFontSize(40);
    engine::Destroy(&canvas.Object(), TOAST_SECONDS);
}

}  // namespace moonhop
