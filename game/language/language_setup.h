#pragma once
#include <optional>
#include <string_view>

#include "vocabulary/enums.h"

namespace moonhop {

/// The interface language a device starts in, from its locale ("zh_TW", "de", "hin", …).
/// Arabic and Turkish are only ever chosen on the language screen.
LANGUAGE_TYPE LanguageFromDeviceLocale(std::string_view locale);

/// The language of a command-line code ("en", "de", "zh-Hans", …, as BCP 47 spells them);
/// none for a code the game does not speak.
std::optional<LANGUAGE_TYPE> LanguageFromCode(std::string_view code);

/// Stores `language` as the player's choice, as the language screen does.
void StoreLanguageChoice(LANGUAGE_TYPE language);

/// Applies the stored language, or on the first launch the device's, storing it.
/// Returns the language now current.
LANGUAGE_TYPE InitializeLanguage();

/// Makes `language` current in the localization package.
void ApplyLanguage(LANGUAGE_TYPE language);

}  // namespace moonhop
