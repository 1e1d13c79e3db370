#pragma once
#include <filesystem>
#include <string>

namespace moonhop::contact_sheet {

struct SheetOptions {
    std::filesystem::path patternFolder;  // one pool's source folder, e.g. assets/patterns/easy
    std::filesystem::path output;         // the PNG page
    bool mirrored = false;                // draw every pattern with x negated
    float pixelsPerUnit = 20;
    int columns = 13;  // patterns per row before the page wraps
};

/// Draws every pattern of one pool side by side, each over the course's width with its name
/// under it, with the real piece builders and art. Needs an open platform session, the asset
/// root set and RegisterCoursePieces(); returns false with a reason.
bool RenderPoolSheet(const SheetOptions& options, std::string* error);

}  // namespace moonhop::contact_sheet
