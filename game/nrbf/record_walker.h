#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/nrbf/byte_reader.h"
#include "game/nrbf/format.h"
#include "game/nrbf/record_graph.h"

// Internal to the reader: the record walk behind ReadRecordGraph. Its class records are
// read in class_records.cpp, everything else in record_walker.cpp.

namespace moonhop::nrbf {

inline constexpr std::size_t MAX_SCHEMA_MEMBERS = 10;

inline std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

/// The class information of one class record, shared by its later ClassWithId records.
struct ClassMetadata {
    TypeKind kind = TypeKind::PlayerData;
    std::uint8_t memberCount = 0;
    std::array<std::uint8_t, MAX_SCHEMA_MEMBERS> slotOfMember{};  ///< stream order to schema slot
};

/// An object whose member or element values are still being read.
struct Frame {
    std::uint32_t object = 0;
    std::uint32_t next = 0;      ///< the next stream member or array slot
    std::int32_t metadata = -1;  ///< the class information, or -1 for an element array
};

/// Walks the records with an explicit stack, so nesting costs no native stack depth.
class Walker {
public:
    Walker(std::string_view bytes, const ReadLimits& readLimits, RecordGraph& result)
        : in(bytes), limits(readLimits), graph(result) {}

    bool Run();
    const std::string& Error() const { return in.Error(); }

private:
    bool ReadHeader();
    bool ReadTopLevelRecord(bool& ended);
    bool FillNextSlot();
    bool ReadSlotRecord(const Frame& frame, std::uint32_t slot);
    bool ReadNullRun(const Frame& frame, std::uint8_t code);
    bool ReadObjectRecord(std::uint8_t code, std::size_t start, std::int32_t& id);
    bool ReadLibrary();
    bool ReadClassWithTypes(bool system, std::size_t start, std::int32_t& id);
    bool ReadMemberNames(ClassMetadata& meta, std::size_t count);
    bool ReadMemberTypes(const ClassMetadata& meta);
    bool ReadDeclaredType(BinaryType binaryType, MemberType& type);
    bool ReadClassWithId(std::size_t start, std::int32_t& id);
    bool ReadString(std::size_t start, std::int32_t& id);
    bool ReadBinaryArray(std::size_t start, std::int32_t& id);
    bool ReadPrimitiveArray(std::size_t start, std::int32_t& id);
    bool ReadBoolBytes(std::int32_t id, std::int32_t length, std::size_t start);
    bool ReadArrayLength(std::int32_t& length);
    bool ReadKnownLibrary();
    bool NewObject(std::int32_t id, TypeKind kind, std::uint32_t slots, std::size_t start, std::uint32_t& index);
    bool Push(std::uint32_t object, std::int32_t metadata);
    bool CountRecord();

    ByteReader in;
    const ReadLimits& limits;
    RecordGraph& graph;
    std::vector<ClassMetadata> metadata;
    std::unordered_map<std::int32_t, std::int32_t> metadataOfId;
    std::unordered_set<std::int32_t> libraries;
    std::vector<Frame> stack;
    std::size_t records = 0;
};

}  // namespace moonhop::nrbf
