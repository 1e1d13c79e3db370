// Feeds arbitrary bytes to the readers of the tester's settings files ("ads.json" with the
// first byte even, "game_service.json" with it odd): whatever they take must lie within the
// bounds the flags allow, and a refusal must say why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/desktop/desktop_ads_kit.h"
#include "platform/desktop/desktop_game_service.h"
#include "platform/desktop/tester_settings_file.h"

namespace {
bool Within(double value, double most) { return std::isfinite(value) && value >= 0 && value <= most; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    std::string problem;
    if (data[0] % 2 == 0) {
        const auto ads = moonhop::DesktopAdsSettings::FromJson(json, &problem);
        if (!Within(ads.loadDelay, moonhop::MAX_TESTER_SECONDS) || !Within(ads.adLength, moonhop::MAX_TESTER_SECONDS) ||
            !Within(ads.fillRate, 1) || !Within(ads.failRate, 1))
            std::abort();
    } else {
        const auto service = moonhop::DesktopGameServiceSettings::FromJson(json, &problem, {});
        if (!Within(service.signInDelay, moonhop::MAX_TESTER_SECONDS)) std::abort();
    }
    if (!json.is_object() && problem.empty()) std::abort();
    return 0;
}
