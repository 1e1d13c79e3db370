/*
 * Parses comma-separated text in one forward pass. Run collects rows, ReadRow splits them into
 * fields and consumes the line end, and the field readers stop in front of the separator without
 * taking it. They share one read position and one line counter, so each must leave both exact for
 * the next.
 */
#include "engine/text/csv.h"

namespace engine {

namespace {

class CsvParser {
public:
    explicit CsvParser(std::string_view source) : text(source) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    }

    CsvTable Run() {
        while (pos < text.size()) {
            // Noted before reading, because line breaks inside quoted fields advance the counter
            // during the row.
            int rowLine = line;
            std::vector<std::string> row;
            if (!ReadRow(row)) {
                table.error = "unterminated quoted field";
                table.errorLine = rowLine;
                break;
            }
            // A line holding only "" is skipped too, while a lone comma makes two empty fields and
            // is kept.
            if (row.size() == 1 && row[0].empty()) continue;  // blank lines carry nothing
            table.rows.push_back(std::move(row));
            table.rowLines.push_back(rowLine);
        }
        // Moves the member out, so a parser is good for a single Run.
        return std::move(table);
    }

private:
    // Reads fields up to the end of the row; false when a quoted field never closes.
    bool ReadRow(std::vector<std::string>& row) {
        while (true) {
            std::string field;
            if (!ReadField(field)) return false;
            row.push_back(std::move(field));
            // Checked after the field is stored, so text ending in "a," still yields a second,
            // empty field.
            if (pos >= text.size()) return true;
            char c = text[pos++];
            if (c == ',') continue;
            // CRLF counts as one line end; a lone CR also ends the row.
            if (c == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
            ++line;
            return true;
        }
    }

    bool ReadField(std::string& field) {
        if (pos < text.size() && text[pos] == '"') return ReadQuoted(field);
        while (pos < text.size() && text[pos] != ',' && text[pos] != '\n' && text[pos] != '\r') {
            field.push_back(text[pos++]);
        }
        return true;
    }

    bool ReadQuoted(std::string& field) {
        ++pos;
        while (pos < text.size()) {
            char c = text[pos++];
            if (c == '"') {
                // A doubled quote stands for one: "a""b" reads as a"b. Any other quote closes the
                // field.
                if (pos < text.size() && text[pos] == '"') {
                    field.push_back('"');
                    ++pos;
                    continue;
                }
                // Text after the closing quote (lenient): kept as written.
                while (pos < text.size() && text[pos] != ',' && text[pos] != '\n' && text[pos] != '\r') {
                    field.push_back(text[pos++]);
                }
                return true;
            }
            // Only the CR is dropped; the next pass stores the LF and counts the line.
            if (c == '\r' && pos < text.size() && text[pos] == '\n') continue;  // CRLF inside: LF
            if (c == '\n') ++line;
            field.push_back(c);
        }
        return false;
    }

    std::string_view text;
    size_t pos = 0;
    int line = 1;
    CsvTable table;
};

}  // namespace

CsvTable ParseCsv(std::string_view text) { return CsvParser(text).Run(); }

}  // namespace engine
