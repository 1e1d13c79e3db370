#pragma once
#include <cstdint>

namespace engine {

/// The writing systems the text layer picks fonts and shaping rules for. `Common` (digits,
/// punctuation, spaces) and `Inherited` (combining marks) take the script of their neighbours.
enum class Script : uint8_t { Common, Inherited, Latin, Cyrillic, Greek, Arabic, Devanagari, Hangul, Cjk };

Script ScriptOf(char32_t codePoint);
/// The ISO 15924 tag the shaper wants for a run of this script.
const char* ScriptTag(Script script);
/// Scripts written without spaces between words, where a line may break between characters.
bool BreaksBetweenCharacters(Script script);
/// Hangul and Han share one font family whose regional faces differ only in glyph shapes.
bool UsesCjkFont(Script script);

}  // namespace engine
