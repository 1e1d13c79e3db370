#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/text/script.h"

struct _TTF_Font;

namespace engine {

/// The font files the text layer draws with, one per group of scripts.
enum class FontFamily : uint8_t { Sans, Arabic, Devanagari, Cjk };
/// Regional faces of the CJK collection: the same characters drawn the way each region writes them.
enum class CjkFace : uint8_t { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

/// The CJK face that suits an interface language name ("KOREAN", "S_CHINESE", ...).
CjkFace CjkFaceForLanguage(std::string_view language);

/// Open fonts by file, face and pixel size, shared by every text (fonts are costly to open).
/// A missing file is reported once and its texts fall back to another family.
class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The folder holding the font files; defaults to "fonts" beside the executable.
    /// Changing it closes every open font.
    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& Folder() const { return folder; }
    /// Grows with every SetFolder, so cached text knows its fonts were replaced.
    uint32_t Generation() const { return generation; }

    /// Null when the family's file is missing or unreadable (reported once per file).
    _TTF_Font* Open(FontFamily family, CjkFace face, int pixelSize);
    bool Available(FontFamily family);
    static const char* FileName(FontFamily family);
    /// Fonts are shared, so direction and script are set before every shaping call.
    static void SetShaping(_TTF_Font* font, Script script, bool rightToLeft);

private:
    FontLibrary();
    void CloseAll();

    std::filesystem::path folder;
    std::map<std::tuple<FontFamily, CjkFace, int>, _TTF_Font*> fonts;
    std::map<FontFamily, bool> missing;
    uint32_t generation = 0;
    bool ttfReady = false;
};

}  // namespace engine
