// The tester's settings files: bounded as the flags are, and a folder or a pipe in their place
// refused with a line instead of ending or holding the game.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/desktop/desktop_ads_kit.h"
#include "platform/desktop/desktop_game_service.h"
#include "support/temp_dir.h"

namespace moonhop {
namespace {

namespace fs = std::filesystem;
using testing::WriteFile;

TEST(TesterSettings, ValuesPastTheFlagsBoundsGiveTheDefaultsAndSayWhy) {
    // Each text breaks one bound. 1e308 still fits a double, so it parses as a number and the
    // range check has to refuse it; -0.5 tries the lower end.
    const char* adsFiles[] = {R"({"adLength":1e308})", R"({"loadDelay":601})", R"({"fillRate":2})",
                              R"({"failRate":-0.5})"};
    for (const char* text : adsFiles) {
        testing::TempDir dir;
        WriteFile(dir / "ads.json", text);
        std::string error;
        const DesktopAdsSettings ads = DesktopAdsSettings::Load(dir / "ads.json", &error);
        // These two fields are compared for every text. For the fillRate and failRate rows they
        // show that a refused neighbour leaves them at their defaults, and the refusal itself
        // shows in the error.
        EXPECT_EQ(ads.adLength, DesktopAdsSettings{}.adLength) << text;
        EXPECT_EQ(ads.loadDelay, DesktopAdsSettings{}.loadDelay) << text;
        EXPECT_NE(error.find("must be a number from 0 to"), std::string::npos) << text << ": " << error;
    }
    testing::TempDir dir;
    WriteFile(dir / "game_service.json", R"({"signInDelay":1e308})");
    std::string error;
    const auto service = DesktopGameServiceSettings::Load(dir / "game_service.json", &error, {});
    EXPECT_EQ(service.signInDelay, DesktopGameServiceSettings{}.signInDelay);
    EXPECT_NE(error.find("\"signInDelay\" must be a number from 0 to 600"), std::string::npos) << error;

    // Written over the refused file from above, with one value at the top of its range and one at
    // zero, since both ends belong to the range.
    WriteFile(dir / "ads.json", R"({"adLength":600,"loadDelay":0})");
    EXPECT_EQ(DesktopAdsSettings::Load(dir / "ads.json", &error).adLength, 600) << "the bound itself is allowed";
}

TEST(TesterSettings, AFolderOrAPipeInTheirPlaceGivesTheDefaultsAtOnce) {
    for (const char* name : {"ads.json", "game_service.json"}) {
        for (bool pipe : {false, true}) {
            testing::TempDir dir;
            const fs::path file = dir / name;
            // Opening a pipe for reading normally blocks until a writer comes. None does here, so
            // a loader that opened it plainly would hang the test instead of failing it.
            if (pipe) ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            else fs::create_directory(file);
            std::string adsError, serviceError;
            if (std::string(name) == "ads.json") {
                DesktopAdsSettings::Load(file, &adsError);
                EXPECT_NE(adsError.find("not a regular file"), std::string::npos) << adsError;
            } else {
                DesktopGameServiceSettings::Load(file, &serviceError, {});
                EXPECT_NE(serviceError.find("not a regular file"), std::string::npos) << serviceError;
            }
        }
    }
}

}  // namespace
}  // namespace moonhop
