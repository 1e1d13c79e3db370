#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/nrbf/class_schema.h"
#include "game/nrbf/read_limits.h"

// The first half of reading: a generic walk over the records of a stream, keeping the
// objects it defines and the values of their members, without interpreting them yet.

namespace moonhop::nrbf {

/// A member or array slot: a primitive, null, or the id of another object.
struct Value {
    enum class Tag : std::uint8_t { Null, Int32, Boolean, Reference };
    Tag tag = Tag::Null;
    std::int32_t number = 0;  ///< the integer, 0/1, or the referenced object id
};

struct GraphObject {
    std::int32_t id = 0;
    TypeKind kind = TypeKind::String;
    std::uint32_t firstValue = 0;  ///< class members in schema order, or array slots
    std::uint32_t valueCount = 0;
    std::string_view bytes;  ///< a string's UTF-8 text, or a bool array's raw bytes
    std::size_t offset = 0;  ///< where its record starts, for messages
};

struct RecordGraph {
    std::int32_t rootId = 0;
    std::vector<GraphObject> objects;
    std::vector<Value> values;
    std::unordered_map<std::int32_t, std::uint32_t> indexOfId;

    const GraphObject* Find(std::int32_t id) const;
    std::span<const Value> ValuesOf(const GraphObject& object) const {
        return std::span<const Value>(values).subspan(object.firstValue, object.valueCount);
    }
};

/// Reads the header and every record up to the message end (bytes after it are ignored),
/// accepting only the allow-listed classes, then checks that every reference resolves to an
/// object of the kind its slot declares. On failure returns false with the reason.
bool ReadRecordGraph(std::string_view bytes, const ReadLimits& limits, RecordGraph& graph, std::string& error);

}  // namespace moonhop::nrbf
