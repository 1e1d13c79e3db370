/*
 * Prepares a paragraph for drawing in mixed scripts and directions. AnalyseParagraph gives each
 * code point a script and a FriBidi embedding level, and VisualRuns then cuts a range of that
 * result into runs in drawing order. Levels come from the whole paragraph, so a line cut from its
 * middle keeps the direction its context gave it. Positions are code points, not bytes.
 */
#include "engine/text/text_runs.h"

#include <fribidi.h>

#include <algorithm>

namespace engine {

namespace {

bool IsStrongScript(Script s) { return s != Script::Common && s != Script::Inherited; }

std::vector<Script> ResolveScripts(std::u32string_view text) {
    std::vector<Script> scripts(text.size());
    for (size_t i = 0; i < text.size(); ++i) scripts[i] = ScriptOf(text[i]);
    // Digits, spaces and marks belong to the script before them, or after them at the start.
    Script previous = Script::Common;
    for (auto& s : scripts) {
        if (IsStrongScript(s)) {
            previous = s;
        } else if (previous != Script::Common) {
            s = previous;
        }
    }
    // Only characters ahead of the first strong one are still unresolved here, so the backward
    // walk gives them that script. A text with no strong script at all becomes Latin.
    Script next = Script::Latin;
    for (size_t i = scripts.size(); i-- > 0;) {
        if (IsStrongScript(scripts[i])) {
            next = scripts[i];
        } else {
            scripts[i] = next;
        }
    }
    return scripts;
}

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace

ParagraphInfo AnalyseParagraph(std::u32string_view text) {
    ParagraphInfo info;
    info.text = std::u32string(text);
    info.scripts = ResolveScripts(text);
    // Filled before the early returns, so scripts and levels match the text's length even when the
    // analysis stops short.
    info.levels.assign(text.size(), 0);
    if (text.empty()) return info;
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // Goes in as neutral, and the call below overwrites it with the direction it resolved.
    FriBidiParType direction = FRIBIDI_PAR_ON;  // decided by the first strong letter
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0) {
        return info;  // analysis failed: everything left to right
    }
    info.rightToLeft = FRIBIDI_IS_RTL(direction);
    for (size_t i = 0; i < text.size(); ++i) info.levels[i] = static_cast<uint8_t>(levels[i]);
    return info;
}

// The range must lie inside the paragraph, and groups is indexed by paragraph position, not from
// start.
std::vector<TextRun> VisualRuns(const ParagraphInfo& p, size_t start, size_t end, const std::vector<uint8_t>* groups) {
    std::vector<TextRun> runs;
    if (start >= end) return runs;
    std::vector<uint8_t> levels(p.levels.begin() + static_cast<long>(start), p.levels.begin() + static_cast<long>(end));
    const uint8_t base = p.rightToLeft ? 1 : 0;
    // Works on the copied levels, so the paragraph can be cut again elsewhere. In a right-to-left
    // paragraph, a line ending in "abc " has its last space lowered from level 2 to 1, which moves
    // it to the line's left end.
    for (size_t i = levels.size(); i-- > 0 && IsBreakingSpace(p.text[start + i]);) levels[i] = base;

    std::vector<uint8_t> runLevels;
    for (size_t i = start; i < end; ++i) {
        uint8_t level = levels[i - start];
        uint8_t group = groups ? (*groups)[i] : 0;
        // Levels are compared, not just directions: 0 and 2 both run left to right but are
        // reordered differently.
        if (!runs.empty() && runLevels.back() == level && runs.back().script == p.scripts[i] &&
            runs.back().group == group) {
            runs.back().end = i + 1;
            continue;
        }
        runs.push_back({i, i + 1, p.scripts[i], (level & 1) != 0, group});
        runLevels.push_back(level);
    }
    // From the highest level down to the lowest odd one, reverse every stretch of runs at
    // that level or above: this turns logical order into the order runs are drawn in.
    uint8_t highest = *std::max_element(runLevels.begin(), runLevels.end());
    // Stays 255 when no level is odd, and the loop below then leaves the logical order alone.
    uint8_t lowestOdd = 255;
    for (uint8_t l : runLevels) {
        if (l & 1) lowestOdd = std::min(lowestOdd, l);
    }
    // Runs A B C D at levels 1 2 2 1 become A C B D at level 2, then D B C A at level 1: the inner
    // pair reads left to right again. The levels are reversed along with the runs so that they
    // still match on the next pass.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < runs.size()) {
            if (runLevels[i] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runLevels[j] >= level) ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            std::reverse(runLevels.begin() + static_cast<long>(i), runLevels.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return runs;
}

}  // namespace engine
