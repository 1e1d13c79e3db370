// Build-time check of a term table: every term has a text in every language, keys are
// unique, and the header lists exactly the expected languages in order. Exits 1 on a fault,
// naming the file, line and term, so a gap in the table stops the build instead of the game
// showing a blank.
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/csv.h"

namespace {

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

int Check(const std::string& file, const std::vector<std::string>& expected) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the term table\n", file.c_str());
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    engine::CsvTable table = engine::ParseCsv(bytes.str());
    int faults = 0;
    auto fault = [&](int line, const std::string& message) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
        ++faults;
    };
    if (!table.error.empty()) fault(table.errorLine, table.error);
    if (table.rows.empty()) {
        fault(1, "the table is empty");
        return 1;
    }
    std::vector<std::string> header = table.rows[0];
    std::vector<std::string> want = {"Key"};
    want.insert(want.end(), expected.begin(), expected.end());
    if (header != want) {
        std::string wanted;
        for (const auto& w : want) wanted += (wanted.empty() ? "" : ",") + w;
        fault(table.rowLines[0], "the header must be " + wanted);
    }
    std::set<std::string> keys;
    for (size_t r = 1; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        int line = table.rowLines[r];
        const std::string& key = row[0];
        if (key.empty()) fault(line, "a row without a key");
        if (!keys.insert(key).second) fault(line, "term \"" + key + "\" is listed twice");
        for (size_t c = 1; c < header.size(); ++c) {
            if (c >= row.size() || row[c].empty()) fault(line, "term \"" + key + "\" lacks " + header[c]);
        }
        if (row.size() > header.size()) fault(line, "term \"" + key + "\" has more texts than languages");
    }
    if (faults == 0)
        std::printf("%s: %zu terms in %zu languages\n", file.c_str(), table.rows.size() - 1, header.size() - 1);
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: moonhop-term-check TABLE.csv LANGUAGE,LANGUAGE,...\n");
        return 2;
    }
    return Check(argv[1], SplitList(argv[2]));
}
