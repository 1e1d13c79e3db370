/*
 * Classifies code points by writing system and answers what the layout needs to know about each
 * system. ScriptOf searches a table of ranges; the other functions map its result to a shaping
 * tag, a line-breaking rule and a choice of font.
 */
#include "engine/text/script.h"

#include <iterator>

namespace engine {

namespace {
// Both ends are inclusive. Ranges must stay sorted and must not overlap, or the binary search in
// ScriptOf can miss entries.
struct Range {
    char32_t first, last;
    Script script;
};

// Sorted by first code point; anything not listed is Common.
constexpr Range RANGES[] = {
    {0x0041, 0x005A, Script::Latin},      {0x0061, 0x007A, Script::Latin},     {0x00AA, 0x00AA, Script::Latin},
    {0x00BA, 0x00BA, Script::Latin},      {0x00C0, 0x00D6, Script::Latin},     {0x00D8, 0x00F6, Script::Latin},
    {0x00F8, 0x024F, Script::Latin},      {0x0250, 0x02AF, Script::Latin},     {0x0300, 0x036F, Script::Inherited},
    {0x0370, 0x03FF, Script::Greek},      {0x0400, 0x052F, Script::Cyrillic},  {0x0600, 0x060B, Script::Arabic},
    {0x060D, 0x061A, Script::Arabic},     {0x061C, 0x061E, Script::Arabic},    {0x0620, 0x063F, Script::Arabic},
    {0x0641, 0x064A, Script::Arabic},     {0x064B, 0x0655, Script::Inherited}, {0x0656, 0x06FF, Script::Arabic},
    {0x0750, 0x077F, Script::Arabic},     {0x08A0, 0x08FF, Script::Arabic},    {0x0900, 0x0963, Script::Devanagari},
    {0x0966, 0x097F, Script::Devanagari}, {0x1100, 0x11FF, Script::Hangul},    {0x1E00, 0x1EFF, Script::Latin},
    {0x1F00, 0x1FFF, Script::Greek},      {0x2E80, 0x2FDF, Script::Cjk},       {0x3000, 0x303F, Script::Cjk},
    {0x3040, 0x30FF, Script::Cjk},        {0x3100, 0x312F, Script::Cjk},       {0x3130, 0x318F, Script::Hangul},
    {0x3190, 0x33FF, Script::Cjk},        {0x3400, 0x4DBF, Script::Cjk},       {0x4E00, 0x9FFF, Script::Cjk},
    {0xA8E0, 0xA8FF, Script::Devanagari}, {0xA960, 0xA97F, Script::Hangul},    {0xAC00, 0xD7FF, Script::Hangul},
    {0xF900, 0xFAFF, Script::Cjk},        {0xFB50, 0xFDFF, Script::Arabic},    {0xFE30, 0xFE4F, Script::Cjk},
    {0xFE70, 0xFEFF, Script::Arabic},     {0xFF01, 0xFF60, Script::Cjk},       {0xFF61, 0xFF9F, Script::Cjk},
    {0xFFA0, 0xFFDC, Script::Hangul},     {0x20000, 0x3134F, Script::Cjk},
};
}  // namespace

// Halves the span from lo up to but excluding hi until a range holds the code point or the span is
// empty. Gaps in the table are deliberate results: U+060C lies between the ranges ending at 060B
// and starting at 060D, so it comes out as Common.
Script ScriptOf(char32_t cp) {
    if (cp == 0x200C || cp == 0x200D) return Script::Inherited;  // joiners shape with their run
    size_t lo = 0, hi = std::size(RANGES);
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (cp < RANGES[mid].first) {
            hi = mid;
        } else if (cp > RANGES[mid].last) {
            lo = mid + 1;
        } else {
            return RANGES[mid].script;
        }
    }
    return Script::Common;
}

const char* ScriptTag(Script script) {
    switch (script) {
        case Script::Cyrillic: return "Cyrl";
        case Script::Greek: return "Grek";
        case Script::Arabic: return "Arab";
        case Script::Devanagari: return "Deva";
        case Script::Hangul: return "Hang";
        case Script::Cjk: return "Hani";
        // Common and Inherited also end up here, tagged as Latin.
        default: return "Latn";
    }
}

// Hangul is left out although it shares the CJK font, because Korean separates words with spaces.
bool BreaksBetweenCharacters(Script script) { return script == Script::Cjk; }

bool UsesCjkFont(Script script) { return script == Script::Cjk || script == Script::Hangul; }

}  // namespace engine
