/*
 * Turns a styled UTF-8 text into measured, positioned lines. Build splits the decoded text into
 * paragraphs at newlines, and each paragraph passes through font choice, cutting into segments at
 * break opportunities, wrapping by segment width and finally the laying of runs. Font families
 * must be chosen before anything is measured, because they decide where runs split. One
 * LineBuilder carries size, face and the missing glyph count through a whole Build, while the
 * cache of shaped widths is shared by all layouts.
 */
#include "engine/text/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/text/localization.h"
#include "engine/text/text_runs.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {
constexpr int MAX_PIXEL_SIZE = 512;
// Tried in this order, and the first family that has the glyph wins.
constexpr FontFamily FALLBACK_ORDER[] = {FontFamily::Sans, FontFamily::Cjk, FontFamily::Arabic, FontFamily::Devanagari};

FontFamily FamilyOf(Script script) {
    switch (script) {
        case Script::Arabic: return FontFamily::Arabic;
        case Script::Devanagari: return FontFamily::Devanagari;
        case Script::Cjk:
        case Script::Hangul: return FontFamily::Cjk;
        default: return FontFamily::Sans;
    }
}

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == 0x3000; }

// Closing marks never start a line and opening marks never end one, even where CJK text
// may otherwise break between any two characters.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view MARKS =
        U"、。，．！？）」』】〕〉》・ー…：；,.!?):;%ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞヽヾ";
    return MARKS.find(c) != std::u32string_view::npos;
}
// A sentence-final particle ("か" of "…ますか？") stays with the words it closes: it may not
// start a line when the sentence ends with it.
bool IsClosingParticle(std::u32string_view text, size_t i) {
    static constexpr std::u32string_view PARTICLES = U"かねよなわぞぜさ";
    if (PARTICLES.find(text[i]) == std::u32string_view::npos) return false;
    // Skips a whole row of particles: in "ますかね？" the scan from か passes ね and stops at ？, so か may
    // not start a line. In "かさを" it stops at を, and か stays free to.
    size_t after = i + 1;
    while (after < text.size() && PARTICLES.find(text[after]) != std::u32string_view::npos) ++after;
    return after == text.size() || NoLineStart(text[after]);
}

// A last line shorter than this share of the wrap width stands alone: the lines are
// balanced instead.
constexpr float SHORT_LAST_LINE = 0.3f;
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view MARKS = U"（「『【〔〈《(";
    return MARKS.find(c) != std::u32string_view::npos;
}

// The smallest piece wrapping moves as a unit. Segments are half-open code point ranges that
// follow each other without gaps, so together they cover the paragraph.
struct Segment {
    size_t start, end;
    float inkWidth, fullWidth;  // without and with its trailing spaces
};

/// Widths already shaped. A label laid out again (a counter ticking up, a fitter trying its
/// design size first) asks for runs measured before, word by word and then line by line, and
/// shaping a run costs hundreds of times the lookup. Fonts are held open for the library's
/// life, so one is known by its address until the library replaces its fonts.
class MeasuredWidths {
public:
    static MeasuredWidths& Instance() {
        static MeasuredWidths widths;
        return widths;
    }
    /// The width of `text` in `font`, shaped as `script` in the direction given.
    float Of(TTF_Font* font, Script script, bool rightToLeft, const std::string& text) {
        const uint32_t generation = FontLibrary::Instance().Generation();
        // Either condition drops the whole map, not just old entries, so it never holds more than
        // MOST_KEPT widths.
        if (generation != fontGeneration || widths.size() >= MOST_KEPT) {
            widths.clear();
            fontGeneration = generation;
        }
        auto key = std::make_tuple(font, script, rightToLeft, text);
        if (auto it = widths.find(key); it != widths.end()) return it->second;
        // Shaping is state held by the font, so it must be set before measuring. A cache hit
        // returns without setting it, so callers can't rely on how the font is left.
        FontLibrary::SetShaping(font, script, rightToLeft);
        int width = 0, height = 0;
        // A failed measurement counts as zero width, and that zero is cached like any other
        // result.
        float w = TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 ? static_cast<float>(width) : 0;
        widths.emplace(std::move(key), w);
        return w;
    }

private:
    static constexpr size_t MOST_KEPT = 512;
    std::map<std::tuple<TTF_Font*, Script, bool, std::string>, float> widths;
    uint32_t fontGeneration = 0;
};

class LineBuilder {
public:
    LineBuilder(int pixelSize, CjkFace cjkFace) : size(pixelSize), face(cjkFace) {}

    int missingGlyphs = 0;  // characters no font could draw

    TTF_Font* Font(FontFamily family) { return FontLibrary::Instance().Open(family, face, size); }

    std::vector<uint8_t> ChooseFamilies(const ParagraphInfo& p) {
        std::vector<uint8_t> families(p.text.size());
        for (size_t i = 0; i < p.text.size(); ++i) {
            // Asks for the character's raw script, since p.scripts already has its neighbours'
            // script filled in. A mark at the very start has no letter to follow and goes through
            // the normal choice.
            if (i > 0 && ScriptOf(p.text[i]) == Script::Inherited) {
                families[i] = families[i - 1];  // marks and joiners stay with their letter
                continue;
            }
            families[i] = static_cast<uint8_t>(FamilyFor(p.scripts[i], p.text[i]));
        }
        return families;
    }

    // The run's group is the font family, because VisualRuns was given the families as its groups.
    // Without a font the width is 0, but utf8Out still receives the text.
    float Measure(const ParagraphInfo& p, const TextRun& run, std::string* utf8Out = nullptr) {
        std::string text = utf8::Encode(std::u32string_view(p.text).substr(run.start, run.end - run.start));
        float w = 0;
        TTF_Font* font = Font(static_cast<FontFamily>(run.group));
        if (font && !text.empty()) w = MeasuredWidths::Instance().Of(font, run.script, run.rightToLeft, text);
        if (utf8Out) *utf8Out = std::move(text);
        return w;
    }

    float MeasureRange(const ParagraphInfo& p, const std::vector<uint8_t>& families, size_t start, size_t end) {
        float w = 0;
        for (const TextRun& run : VisualRuns(p, start, end, &families)) w += Measure(p, run);
        return w;
    }

    LaidLine Lay(const ParagraphInfo& p, const std::vector<uint8_t>& families, size_t start, size_t end) {
        while (end > start && IsBreakingSpace(p.text[end - 1])) --end;  // trailing spaces are not drawn
        LaidLine line;
        for (const TextRun& run : VisualRuns(p, start, end, &families)) {
            LaidRun laid;
            laid.family = static_cast<FontFamily>(run.group);
            laid.script = run.script;
            laid.rightToLeft = run.rightToLeft;
            laid.width = Measure(p, run, &laid.text);
            // Runs arrive in visual order, so the width so far is the left edge of the next one.
            laid.x = line.width;
            line.width += laid.width;
            AddMetrics(line, laid.family);
            line.runs.push_back(std::move(laid));
        }
        // A line without runs still needs a height, or blank lines would collapse.
        if (line.runs.empty()) AddMetrics(line, FontFamily::Sans);
        return line;
    }

private:
    FontFamily FamilyFor(Script script, char32_t c) {
        FontFamily primary = FamilyOf(script);
        // Control characters and spaces skip the glyph lookup, so they never count as missing.
        if (c < 0x20 || IsBreakingSpace(c)) return primary;
        if (TTF_Font* font = Font(primary); font && TTF_GlyphIsProvided32(font, c)) return primary;
        for (FontFamily other : FALLBACK_ORDER) {
            if (TTF_Font* font = Font(other); font && TTF_GlyphIsProvided32(font, c)) return other;
        }
        // Counted once per occurrence, as ChooseFamilies asks once for each character.
        ++missingGlyphs;
        if (Font(primary)) return primary;
        for (FontFamily other : FALLBACK_ORDER) {
            if (Font(other)) return other;  // a missing font: draw with whatever exists
        }
        return primary;
    }

    void AddMetrics(LaidLine& line, FontFamily family) {
        float ascent = static_cast<float>(size) * 0.9f, descent = static_cast<float>(size) * 0.25f;
        if (TTF_Font* font = Font(family)) {
            ascent = static_cast<float>(TTF_FontAscent(font));
            descent = static_cast<float>(-TTF_FontDescent(font));
        }
        // Ascent and descent grow separately, so this must read the old ascent before the next
        // line raises it. A line with ascent 30 and height 38 that meets a font of 28 and 12 keeps
        // ascent 30, takes 12 below and becomes 42 high.
        float below = std::max(line.height - line.ascent, descent);
        line.ascent = std::max(line.ascent, ascent);
        line.height = line.ascent + below;
    }

    int size;
    CjkFace face;
};

// Entry i says whether a line may end after character i. The last entry stays false; Segments
// closes the final piece itself.
std::vector<bool> BreakOpportunities(const ParagraphInfo& p) {
    std::vector<bool> breakAfter(p.text.size(), false);
    for (size_t i = 0; i + 1 < p.text.size(); ++i) {
        char32_t c = p.text[i], next = p.text[i + 1];
        if (IsBreakingSpace(c)) {
            // Only the last of several spaces allows a break, so all of them stay with the word
            // before.
            breakAfter[i] = !IsBreakingSpace(next);
        } else if ((BreaksBetweenCharacters(p.scripts[i]) || BreaksBetweenCharacters(p.scripts[i + 1])) &&
                   !IsBreakingSpace(next) && !NoLineStart(next) && !NoLineEnd(c) && !IsClosingParticle(p.text, i + 1)) {
            breakAfter[i] = true;
        }
    }
    return breakAfter;
}

std::vector<Segment> Segments(LineBuilder& builder, const ParagraphInfo& p, const std::vector<uint8_t>& families) {
    std::vector<bool> breakAfter = BreakOpportunities(p);
    std::vector<Segment> segments;
    size_t start = 0;
    for (size_t i = 0; i < p.text.size(); ++i) {
        if (!breakAfter[i] && i + 1 < p.text.size()) continue;
        size_t inkEnd = i + 1;
        while (inkEnd > start && IsBreakingSpace(p.text[inkEnd - 1])) --inkEnd;
        float ink = builder.MeasureRange(p, families, start, inkEnd);
        // Measured again only when there are trailing spaces.
        float full = inkEnd == i + 1 ? ink : builder.MeasureRange(p, families, start, i + 1);
        segments.push_back({start, i + 1, ink, full});
        start = i + 1;
    }
    return segments;
}

/// Where each line starts, filling lines greedily up to `width`.
std::vector<size_t> LineStarts(const std::vector<Segment>& segments, float width) {
    // Holds segment indices, not text positions. The first line starts at segment 0.
    std::vector<size_t> starts{0};
    float lineWidth = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& seg = segments[i];
        // Trailing spaces may hang over the edge: at width 100, after a segment of full width 50,
        // one with ink 50 and full width 55 still fits. A segment that is first on its line is
        // never moved, so a word wider than the wrap width overflows instead of leaving an empty
        // line.
        if (width > 0 && seg.start > segments[starts.back()].start && lineWidth + seg.inkWidth > width) {
            starts.push_back(i);
            lineWidth = 0;
        }
        lineWidth += seg.fullWidth;
    }
    return starts;
}

float LastLineWidth(const std::vector<Segment>& segments, const std::vector<size_t>& starts) {
    float width = 0;
    for (size_t i = starts.back(); i < segments.size(); ++i) width += segments[i].fullWidth;
    return width;
}

/// The greedy lines, or, when their last line would stand almost alone, the narrowest
/// wrapping with as many lines: every line then carries a fair share.
std::vector<size_t> WrapLines(const std::vector<Segment>& segments, float width) {
    std::vector<size_t> starts = LineStarts(segments, width);
    if (width <= 0 || starts.size() < 2 || LastLineWidth(segments, starts) >= width * SHORT_LAST_LINE) return starts;
    float fits = width, tooNarrow = 0;
    // Bisects for the narrowest width that keeps the line count; `fits` holds a width known to
    // keep it. With width 100 and segments of 30, 30, 30 and 20, greedy lines are 90 and 20. The
    // search closes in on 60, giving 60 and 50.
    for (int step = 0; step < 12; ++step) {
        float middle = (fits + tooNarrow) / 2;
        (LineStarts(segments, middle).size() == starts.size() ? fits : tooNarrow) = middle;
    }
    return LineStarts(segments, fits);
}

}  // namespace

CjkFace FaceForStyle(const TextStyle& style) {
    return CjkFaceForLanguage(style.language.empty() ? Localization::Instance().CurrentLanguage() : style.language);
}

TextLayout TextLayout::Build(std::string_view text, const TextStyle& style) {
    TextLayout layout;
    // Rounds to whole pixels, and a size of zero or less becomes 1.
    layout.pixelSize = std::clamp(static_cast<int>(std::lround(style.fontSize)), 1, MAX_PIXEL_SIZE);
    layout.face = FaceForStyle(style);
    layout.alignH = style.alignH;
    LineBuilder builder(layout.pixelSize, layout.face);
    std::u32string all = utf8::Decode(text);
    for (char32_t& c : all) {
        if (c == U'\t') c = U' ';
    }
    std::u32string_view rest(all);
    float top = 0;
    while (true) {
        size_t newline = rest.find(U'\n');
        std::u32string_view paragraphText = rest.substr(0, newline);
        // Drops the carriage return of a CRLF line end.
        if (!paragraphText.empty() && paragraphText.back() == U'\r') paragraphText.remove_suffix(1);
        ParagraphInfo p = AnalyseParagraph(paragraphText);
        std::vector<uint8_t> families = builder.ChooseFamilies(p);
        std::vector<Segment> segments = Segments(builder, p, families);
        std::vector<std::pair<size_t, size_t>> ranges;
        // An empty paragraph has no segments but still yields one empty range, which becomes a
        // blank line.
        if (segments.empty()) {
            ranges.emplace_back(0, p.text.size());
        } else {
            std::vector<size_t> starts = WrapLines(segments, style.wrapWidth);
            for (size_t line = 0; line < starts.size(); ++line) {
                // A line runs up to the start of the next, so its trailing spaces are in the range
                // until Lay trims them.
                size_t end = line + 1 < starts.size() ? segments[starts[line + 1]].start : p.text.size();
                ranges.emplace_back(segments[starts[line]].start, end);
            }
        }
        for (auto [start, end] : ranges) {
            LaidLine line = builder.Lay(p, families, start, end);
            line.top = top;
            top += line.height * style.lineSpacing;
            layout.width = std::max(layout.width, line.width);
            layout.height = line.top + line.height;
            layout.lines.push_back(std::move(line));
        }
        if (newline == std::u32string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    // The loop runs once even for an empty text and leaves a blank line, which is removed here. A
    // text of just "\n" keeps its two lines.
    if (all.empty()) {
        layout.lines.clear();
        layout.height = 0;
    }
    layout.missingGlyphs = builder.missingGlyphs;
    // A word that overflows widens the box past the wrap width, so the offsets of LineOffset don't
    // go negative.
    layout.boxWidth = std::max(layout.width, style.wrapWidth);
    return layout;
}

float TextLayout::LineOffset(const LaidLine& line) const {
    switch (alignH) {
        // Floored to a whole pixel: a line of 50 in a box of 101 starts at 25, not 25.5.
        case TextAlignH::Center: return std::floor((boxWidth - line.width) * 0.5f);
        case TextAlignH::Right: return boxWidth - line.width;
        default: return 0;
    }
}

}  // namespace engine
