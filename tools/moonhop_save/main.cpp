// moonhop-save dump FILE        print a progress file as canonical JSON
// moonhop-save write JSON FILE  write a progress file from canonical JSON ("-" reads stdin)
//
// Exit codes: 0 done, 1 unreadable input or a failed write (one line on stderr), 2 bad usage.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/storage/atomic_file.h"
#include "game/nrbf/canonical_json.h"
#include "game/nrbf/nrbf.h"
#include "game/save/progress_file.h"

namespace {

constexpr std::string_view USAGE = "usage: moonhop-save dump FILE | moonhop-save write JSON FILE";

int Usage() {
    std::cerr << USAGE << '\n';
    return 2;
}

// Hands back the exit code, so a caller can report and leave in one return statement.
int Problem(const std::string& line) {
    std::cerr << "moonhop-save: " << line << '\n';
    return 1;
}

// Nothing goes to stdout until the whole record has been read and converted, so a file that cannot
// be read leaves the output empty.
int Dump(const std::string& file) {
    std::string error;
    const auto bytes = engine::ReadWholeFile(file, &error);
    if (!bytes) return Problem(error);
    const moonhop::nrbf::ReadResult read = moonhop::nrbf::ReadPlayerData(*bytes);
    if (!read) return Problem("progress that cannot be read: " + file + ": " + read.error);
    const std::string json = moonhop::nrbf::ToCanonicalJson(*read.playerData) + "\n";
    std::fwrite(json.data(), 1, json.size(), stdout);
    // Flushing here brings a failure to deliver the buffered text into the exit code, instead of
    // leaving it to the unchecked flush at exit.
    return std::fflush(stdout) == 0 ? 0 : Problem("cannot write the output");
}

int Write(const std::string& jsonFile, const std::string& file) {
    std::string error;
    std::optional<std::string> text;
    // Standard input is read to its end and yields a value even when empty, so the converter below
    // judges an empty document.
    if (jsonFile == "-") text = std::string(std::istreambuf_iterator<char>(std::cin), {});
    else text = engine::ReadWholeFile(jsonFile, &error);
    if (!text) return Problem(error);
    // The conversion finishes before the save begins, so a malformed document leaves the target
    // file untouched.
    const moonhop::nrbf::ReadResult record = moonhop::nrbf::FromCanonicalJson(*text);
    if (!record) return Problem("not a progress record: " + jsonFile + ": " + record.error);
    if (!moonhop::SaveProgressFile(file, *record.playerData, &error)) return Problem(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    // The argument counts are exact: a surplus argument leads to the usage line and exit code 2,
    // not to a run that ignores it.
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "write" && argc == 4) return Write(argv[2], argv[3]);
    if ((command == "--help" || command == "-h") && argc == 2) {
        std::cout << USAGE << '\n';
        return 0;
    }
    return Usage();
}
