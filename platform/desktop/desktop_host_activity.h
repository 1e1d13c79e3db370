#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_activity.h"

namespace moonhop {

/// A working local stand-in for the publisher's SDK on a desktop. It keeps every analytics
/// call in `analytics.jsonl` of the data folder (one JSON object a line: wall-clock time,
/// event name, value and the version of the game that sent it) for people to read, answers "Authorize" after a short
/// delay with a message to the object named by "SendInstance", shows a store-review request as a small toast and logs
/// test crash-report requests.
///
/// The setting "ZarvoDesktop_AuthorizeAnswer" (a string in the key-value store) chooses the
/// answer: absent means "0" (success); "never" sends none; anything else is sent as it is
/// ("1", "2", or a non-number, to try the other outcomes).
class DesktopHostActivity : public HostActivity {
public:
    static constexpr const char* AUTHORIZE_ANSWER_KEY = "ZarvoDesktop_AuthorizeAnswer";
    static constexpr const char* NO_ANSWER = "never";
    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
    /// How long the authorization takes by default, in seconds of the frame clock: as long as
    /// a quick real one in a window, longer on the fixed frames of a headless run (which cost
    /// no wall time, and keep the seeded runs as they were).
    static constexpr double WINDOWED_AUTHORIZE_DELAY = 0.05;
    static constexpr double HEADLESS_AUTHORIZE_DELAY = 0.25;
    static constexpr float TOAST_SECONDS = 2.5f;

    DesktopHostActivity(std::filesystem::path dataFolder, std::string version, double authorizeDelay);
    void Call(std::string_view method, const std::vector<std::string>& arguments) override;

    const std::filesystem::path& AnalyticsFile() const { return analyticsFile; }

private:
    void Track(const std::vector<std::string>& arguments);
    void ShowReviewToast();

    std::filesystem::path analyticsFile;
    std::string gameVersion;
    double authorizeDelay;
    std::string instanceName;
    std::vector<std::string> properties;
};

}  // namespace moonhop
