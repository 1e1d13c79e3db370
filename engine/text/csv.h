#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Rows of a comma-separated table (RFC 4180): fields in double quotes may hold commas,
/// line breaks and doubled quotes. Lines end in LF or CRLF; a UTF-8 byte-order mark is skipped.
struct CsvTable {
    std::vector<std::vector<std::string>> rows;
    std::vector<int> rowLines;  // the 1-based line each row starts on, for error messages
    std::string error;          // empty when the whole text parsed
    int errorLine = 0;
};

/// Parses as much as is well formed; a broken quote stops at the row it starts in.
CsvTable ParseCsv(std::string_view text);

}  // namespace engine
