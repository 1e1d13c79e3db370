/*
 * Picks the interface language at start-up and hands its name to the localization. A stored choice
 * wins; without one the device locale is matched against short language codes, and the result is
 * applied and then stored, so later starts no longer ask the device. Locale matching looks at the
 * leading language part and ends in English when nothing fits, while command-line codes must match
 * whole and may give no language.
 */
#include "game/language/language_setup.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/input/platform_session.h"
#include "engine/storage/key_value_store.h"
#include "engine/text/localization.h"
#include "vocabulary/enum_names.h"

namespace moonhop {

namespace {
constexpr const char* USER_LANGUAGE = "UserLanguage";

// The unsigned char matters: std::tolower is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

LANGUAGE_TYPE LanguageFromDeviceLocale(std::string_view locale) {
    std::string lower = Lower(locale);
    std::string language = lower.substr(0, lower.find_first_of("_-.@"));
    // Without a separator the language is the whole text, and a substr starting past its end would
    // throw, so the rest stays empty. "zh_TW" gives "zh" and "tw".
    std::string rest = lower.size() > language.size() ? lower.substr(language.size() + 1) : "";
    if (language == "zh" || language == "zho" || language == "chi") {
        // Simplified by script or by the regions that use it; Chinese without either is Traditional.
        bool simplified =
            rest.find("hans") != std::string::npos || rest.rfind("cn", 0) == 0 || rest.rfind("sg", 0) == 0;
        // A region counts only at the start of the rest: "zh-CN" is Simplified, but "zh-Hant-CN"
        // leaves "hant-cn" and is Traditional.
        return simplified ? LANGUAGE_TYPE::S_CHINESE : LANGUAGE_TYPE::T_CHINESE;
    }
    struct Entry {
        const char* codes[3];
        LANGUAGE_TYPE type;
    };
    static const Entry kTable[] = {
        {{"fr", "fra", "fre"}, LANGUAGE_TYPE::FRENCH},    {{"de", "deu", "ger"}, LANGUAGE_TYPE::GERMAN},
        {{"it", "ita", nullptr}, LANGUAGE_TYPE::ITALIAN}, {{"ja", "jpn", nullptr}, LANGUAGE_TYPE::JAPANESE},
        {{"ko", "kor", nullptr}, LANGUAGE_TYPE::KOREAN},  {{"pt", "por", nullptr}, LANGUAGE_TYPE::PORTUGUESE},
        {{"ru", "rus", nullptr}, LANGUAGE_TYPE::RUSSIAN}, {{"es", "spa", nullptr}, LANGUAGE_TYPE::SPANISH},
        {{"hi", "hin", nullptr}, LANGUAGE_TYPE::HINDI},
    };
    for (const auto& entry : kTable) {
        for (const char* code : entry.codes) {
            // Rows with two codes end in nullptr, which must not reach the string comparison.
            if (code && language == code) return entry.type;
        }
    }
    return LANGUAGE_TYPE::ENGLISH;
}

std::optional<LANGUAGE_TYPE> LanguageFromCode(std::string_view code) {
    static constexpr std::pair<std::string_view, LANGUAGE_TYPE> LANGUAGE_CODES[] = {
        {"en", LANGUAGE_TYPE::ENGLISH},        {"es", LANGUAGE_TYPE::SPANISH},        {"ru", LANGUAGE_TYPE::RUSSIAN},
        {"ko", LANGUAGE_TYPE::KOREAN},         {"ja", LANGUAGE_TYPE::JAPANESE},       {"fr", LANGUAGE_TYPE::FRENCH},
        {"pt", LANGUAGE_TYPE::PORTUGUESE},     {"de", LANGUAGE_TYPE::GERMAN},         {"it", LANGUAGE_TYPE::ITALIAN},
        {"hi", LANGUAGE_TYPE::HINDI},          {"ar", LANGUAGE_TYPE::ARABIC},         {"tr", LANGUAGE_TYPE::TURKISH},
        {"zh-hans", LANGUAGE_TYPE::S_CHINESE}, {"zh-hant", LANGUAGE_TYPE::T_CHINESE},
    };
    std::string lower = Lower(code);
    for (const auto& [name, type] : LANGUAGE_CODES) {
        if (lower == name) return type;
    }
    return std::nullopt;
}

// The enumerator's number is what is stored, so reordering LANGUAGE_TYPE would change the meaning
// of existing choices.
void StoreLanguageChoice(LANGUAGE_TYPE language) {
    engine::Prefs::SetInt(USER_LANGUAGE, static_cast<int>(language));
    engine::Prefs::Save();
}

void ApplyLanguage(LANGUAGE_TYPE language) {
    if (language == LANGUAGE_TYPE::NONE) return;
    engine::Localization::Instance().SetCurrentLanguage(ToString(language));
}

LANGUAGE_TYPE InitializeLanguage() {
    if (engine::Prefs::HasKey(USER_LANGUAGE)) {
        // NONE is the upper bound, so a language declared after it would be read back as English.
        // A stored -1 gives English for this run and is not written back.
        int stored = engine::Prefs::GetInt(USER_LANGUAGE);
        // A value outside the table (a damaged store) falls back to English rather than nothing.
        auto language = stored >= 0 && stored < static_cast<int>(LANGUAGE_TYPE::NONE)
                            ? static_cast<LANGUAGE_TYPE>(stored)
                            : LANGUAGE_TYPE::ENGLISH;
        ApplyLanguage(language);
        return language;
    }
    LANGUAGE_TYPE language = LanguageFromDeviceLocale(engine::PlatformSession::DeviceLocale());
    ApplyLanguage(language);
    StoreLanguageChoice(language);
    return language;
}

}  // namespace moonhop
