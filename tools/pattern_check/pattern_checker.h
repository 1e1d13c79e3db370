#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace moonhop::pattern_check {

/// One thing wrong with a pattern file; `piece` is the entry's index, or -1 for the document.
struct Problem {
    std::string file;
    int piece = -1;
    std::string type;
    std::string what;
    /// "file: piece N (Type): problem", or "file: problem" for the document itself.
    std::string Text() const;
};

/// Checks one pattern file against the piece types the play field registers. The file's
/// folder names its pool ("easy", "start", …) and its stem names the pattern. Needs a
/// current engine (pieces are built for real to measure them) and RegisterCoursePieces().
std::vector<Problem> CheckPatternFile(const std::filesystem::path& file);

/// Every *.json file of each folder, in name order.
std::vector<Problem> CheckPatternFolders(const std::vector<std::filesystem::path>& folders);

}  // namespace moonhop::pattern_check
