// Feeds arbitrary bytes to the term table reader, then looks up what it holds in every
// language it found, with and without parameters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/text/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view csv(reinterpret_cast<const char*>(data), size);
    auto& table = engine::Localization::Instance();
    table.Clear();
    table.LoadTableText(csv, "fuzz.csv");
    for (const auto& language : table.Languages()) {
        table.SetCurrentLanguage(language);
        (void)table.Translate("Key");
        (void)table.Translate("{VALUE}", {{"VALUE", "7"}});
        (void)table.TranslateIn(language, csv.substr(0, 16));
    }
    return 0;
}
