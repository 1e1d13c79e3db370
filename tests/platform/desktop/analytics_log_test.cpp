// The desktop host's analytics log: kept to a bound, and never waited on.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/desktop/desktop_host_activity.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace moonhop {
namespace {

namespace fs = std::filesystem;

TEST(AnalyticsLog, StaysUnderItsBoundKeepingTheNewestLines) {
    testing::TempDir dir;
    DesktopHostActivity host(dir.Path(), "1.0", DesktopHostActivity::HEADLESS_AUTHORIZE_DELAY);
    const std::string value(1000, 'v');
    // The values alone come to about three times the bound, more than the log and its ".1" copy
    // may hold together, so early events have to be dropped for both size checks to pass.
    const int lines = static_cast<int>(3 * DesktopHostActivity::MAX_ANALYTICS_BYTES / value.size());
    for (int i = 0; i < lines; ++i) host.Call("SendAnalyticsTrack", {"Event" + std::to_string(i), value});
    const fs::path file = dir / DesktopHostActivity::ANALYTICS_FILE;
    const fs::path older = file.string() + ".1";
    EXPECT_LE(fs::file_size(file), DesktopHostActivity::MAX_ANALYTICS_BYTES);
    EXPECT_LE(fs::file_size(older), DesktopHostActivity::MAX_ANALYTICS_BYTES);
    const std::string newest = testing::ReadFile(file);
    // The quotes are part of the search, so the whole event name has to match and not just the
    // start of a longer one.
    EXPECT_NE(newest.find("\"Event" + std::to_string(lines - 1) + "\""), std::string::npos);
    EXPECT_EQ(newest.back(), '\n');
}

TEST(AnalyticsLog, APipeOrAFolderInItsPlaceIsRefusedWithOneLineNotWaitedOn) {
    for (bool pipe : {true, false}) {
        testing::TempDir dir;
        const fs::path file = dir / DesktopHostActivity::ANALYTICS_FILE;
        // Opening a pipe for writing normally blocks until a reader comes, and none does here, so
        // a plain open would hang the test.
        if (pipe) ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else fs::create_directory(file);
        testing::LogCapture log;
        DesktopHostActivity host(dir.Path(), "1.0", DesktopHostActivity::HEADLESS_AUTHORIZE_DELAY);
        // Three events and one log line: the refusal is told once per host, not once per event.
        for (int i = 0; i < 3; ++i) host.Call("SendAnalyticsTrack", {"Event", "1"});
        EXPECT_EQ(log.Count("analytics not kept"), 1);
    }
}

}  // namespace
}  // namespace moonhop
