/*
 * Opens SDL_ttf fonts on demand and keeps them for reuse. Open turns a family, face and pixel size
 * into a key, looks it up in the cache and goes to disk on a miss; a failed open marks the whole
 * family missing. SetFolder drops both the cache and those marks, then raises the generation
 * number that TextImage compares to notice that its pixels are stale. The library owns the font
 * pointers it hands out, so they dangle after SetFolder.
 */
#include "engine/text/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine {

CjkFace CjkFaceForLanguage(std::string_view language) {
    if (language == "KOREAN") return CjkFace::Korean;
    if (language == "S_CHINESE") return CjkFace::SimplifiedChinese;
    if (language == "T_CHINESE") return CjkFace::TraditionalChinese;
    return CjkFace::Japanese;
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary instance;
    return instance;
}

FontLibrary::FontLibrary() {
    char* base = SDL_GetBasePath();
    // The base path may be null, in which case the folder is the relative path "fonts".
    folder = std::filesystem::path(base ? base : "") / "fonts";
    SDL_free(base);
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) log::Error(std::string("text: the font renderer did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    CloseAll();
    if (ttfReady) TTF_Quit();
}

void FontLibrary::CloseAll() {
    for (auto& [key, font] : fonts) {
        if (font) TTF_CloseFont(font);
    }
    fonts.clear();
    missing.clear();
}

void FontLibrary::SetFolder(std::filesystem::path value) {
    CloseAll();
    folder = std::move(value);
    ++generation;
}

const char* FontLibrary::FileName(FontFamily family) {
    switch (family) {
        case FontFamily::Arabic: return "NotoSansArabic-Regular.ttf";
        case FontFamily::Devanagari: return "NotoSansDevanagari-Regular.ttf";
        case FontFamily::Cjk: return "NotoSansCJK-Regular.ttc";
        default: return "NotoSans-Regular.ttf";
    }
}

_TTF_Font* FontLibrary::Open(FontFamily family, CjkFace face, int pixelSize) {
    if (!ttfReady || missing[family]) return nullptr;
    if (family != FontFamily::Cjk) face = CjkFace::Japanese;  // one face per single-face file
    auto key = std::make_tuple(family, face, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::filesystem::path file = folder / FileName(family);
    // The enum value of the face doubles as the font's index inside the collection file.
    TTF_Font* font = TTF_OpenFontIndex(file.string().c_str(), pixelSize, static_cast<long>(face));
    if (!font) {
        missing[family] = true;
        log::Once(
            "text.font." + file.string(), LogLevel::Error,
            "text: cannot open the font " + file.string() + " (" + TTF_GetError() + "); its scripts use another font");
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

void FontLibrary::SetShaping(_TTF_Font* font, Script script, bool rightToLeft) {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, ScriptTag(script));
}

// The probe leaves a 16 pixel font in the cache, or marks the family missing.
bool FontLibrary::Available(FontFamily family) { return Open(family, CjkFace::Japanese, 16) != nullptr; }

}  // namespace engine
