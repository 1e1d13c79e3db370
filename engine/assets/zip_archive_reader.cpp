// A zip reader for platforms without PhysicsFS: the central directory is read once, each entry
// on demand, stored or deflated (inflated by the stb_image library that ships with emscripten).
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "engine/assets/archive_reader.h"

// Inflates raw deflate data with no zlib header, the form zip entries hold, and returns the number
// of bytes written or -1 on failure.
extern "C" int stbi_zlib_decode_noheader_buffer(char* obuffer, int olen, const char* ibuffer, int ilen);

namespace engine {

namespace {
constexpr uint32_t END_OF_DIRECTORY = 0x06054b50;
constexpr uint32_t DIRECTORY_ENTRY = 0x02014b50;
constexpr uint32_t LOCAL_HEADER = 0x04034b50;
constexpr size_t END_RECORD_BYTES = 22;
constexpr size_t MAX_COMMENT_BYTES = 0xffff;
constexpr uint16_t STORED = 0;
constexpr uint16_t DEFLATED = 8;

// Builds the value byte by byte, low byte first, so neither the alignment of p nor the host's byte
// order matters: 50 4b gives 0x4b50.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }

struct Entry {
    uint16_t method = 0;
    uint32_t packedSize = 0;
    uint32_t size = 0;
    uint32_t localHeader = 0;
};

// A short read leaves fail bits on the stream, and without clear() the next read would fail too.
// Fewer than count bytes gives false.
bool ReadAt(std::ifstream& in, uint64_t offset, uint8_t* out, size_t count) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

class ZipArchiveReader final : public ArchiveReader {
public:
    explicit ZipArchiveReader(std::ifstream in) : in(std::move(in)) {}

    // Fills entries from the central directory, which is found through the end record at the back
    // of the file. Until this has run, Read finds no names.
    bool ReadDirectory(std::string* error) {
        in.seekg(0, std::ios::end);
        const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
        if (fileSize < END_RECORD_BYTES) return Fail(error, "too short for a zip");
        // The end record is 22 bytes plus a comment of up to 65535, so it must start within the
        // last 65557 bytes; a smaller file is read whole.
        const size_t tail = static_cast<size_t>(std::min<uint64_t>(fileSize, END_RECORD_BYTES + MAX_COMMENT_BYTES));
        std::vector<uint8_t> end(tail);
        if (!ReadAt(in, fileSize - tail, end.data(), tail)) return Fail(error, "unreadable");
        // The search runs backwards from the last place a full record fits. The loop decrements
        // first, hence the + 1: a tail of 100 bytes starts at 79 and tests 78 first.
        size_t at = tail - END_RECORD_BYTES + 1;
        do {
            --at;
        } while (at > 0 && U32(&end[at]) != END_OF_DIRECTORY);
        if (U32(&end[at]) != END_OF_DIRECTORY) return Fail(error, "no zip directory");
        const uint16_t count = U16(&end[at + 10]);
        const uint32_t directorySize = U32(&end[at + 12]), directoryOffset = U32(&end[at + 16]);
        // The sum is taken in 64 bits because two 32-bit values could wrap round and pass the
        // test. It also bounds the allocation below by the file size.
        if (uint64_t{directoryOffset} + directorySize > fileSize) return Fail(error, "zip directory out of bounds");
        std::vector<uint8_t> dir(directorySize);
        if (!ReadAt(in, directoryOffset, dir.data(), dir.size())) return Fail(error, "unreadable zip directory");
        size_t p = 0;
        for (uint16_t i = 0; i < count; ++i) {
            if (p + 46 > dir.size() || U32(&dir[p]) != DIRECTORY_ENTRY) return Fail(error, "damaged zip directory");
            Entry e{U16(&dir[p + 10]), U32(&dir[p + 20]), U32(&dir[p + 24]), U32(&dir[p + 42])};
            const size_t nameLength = U16(&dir[p + 28]);
            // An entry is 46 fixed bytes followed by its name, extra field and comment; skipping
            // all four parts lands on the next signature.
            const size_t skip = 46 + nameLength + U16(&dir[p + 30]) + U16(&dir[p + 32]);
            if (p + skip > dir.size()) return Fail(error, "damaged zip directory");
            std::string name(reinterpret_cast<const char*>(&dir[p + 46]), nameLength);
            while (!name.empty() && name.front() == '/') name.erase(0, 1);
            // A trailing slash marks a folder, which has no data to read. A name that occurs twice
            // keeps the later entry.
            if (!name.empty() && name.back() != '/') entries[name] = e;
            p += skip;
        }
        return true;
    }

    std::vector<std::string> Entries() const override {
        std::vector<std::string> names;
        for (const auto& [name, entry] : entries) names.push_back(name);
        return names;
    }

    std::optional<std::vector<uint8_t>> Read(const std::string& name, std::string* error) override {
        auto it = entries.find(name);
        if (it == entries.end()) return Damaged(error, "cannot be opened (not found)");
        const Entry& e = it->second;
        uint8_t local[30];
        if (!ReadAt(in, e.localHeader, local, sizeof local) || U32(local) != LOCAL_HEADER) {
            return Damaged(error, "damaged (bad local header)");
        }
        // The lengths come from the local header because its extra field may differ in size from
        // the directory's. With the header at 100, an 8-byte name and no extra field, the data
        // starts at 138.
        const uint64_t data = uint64_t{e.localHeader} + sizeof local + U16(&local[26]) + U16(&local[28]);
        std::vector<uint8_t> packed(e.packedSize);
        if (!ReadAt(in, data, packed.data(), packed.size())) return Damaged(error, "damaged (truncated)");
        if (e.method == STORED) {
            if (packed.size() != e.size) return Damaged(error, "damaged (size)");
            return packed;
        }
        if (e.method != DEFLATED) return Damaged(error, "damaged (unknown compression)");
        std::vector<uint8_t> bytes(e.size);
        const int got = stbi_zlib_decode_noheader_buffer(
            reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
            reinterpret_cast<const char*>(packed.data()), static_cast<int>(packed.size()));
        if (got != static_cast<int>(e.size)) return Damaged(error, "damaged (does not inflate)");
        return bytes;
    }

private:
    static bool Fail(std::string* error, const char* what) {
        *error = what;
        return false;
    }
    static std::nullopt_t Damaged(std::string* error, const char* what) {
        *error = what;
        return std::nullopt;
    }

    std::ifstream in;
    std::map<std::string, Entry> entries;
};
}  // namespace

// The reader takes over the open stream and keeps it for later Read calls; if the directory cannot
// be read, both are dropped and the caller gets null.
std::unique_ptr<ArchiveReader> ArchiveReader::Open(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot be read as a zip (cannot be opened)";
        return nullptr;
    }
    auto reader = std::make_unique<ZipArchiveReader>(std::move(in));
    std::string problem;
    if (!reader->ReadDirectory(&problem)) {
        *error = "cannot be read as a zip (" + problem + ")";
        return nullptr;
    }
    return reader;
}

}  // namespace engine
