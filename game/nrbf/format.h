#pragma once
#include <cstdint>

// The record and type codes of the .NET binary serialization stream that the progress
// record uses. Only what the reader or the writer needs is named here.

namespace moonhop::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

/// How a member's type is described in the class information.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The two primitive types the progress record holds.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Int32 = 8,
};

/// The only kind of BinaryArray the record uses: one dimension, no lower bound.
inline constexpr std::uint8_t BINARY_ARRAY_SINGLE = 0;

inline constexpr std::int32_t HEADER_MAJOR_VERSION = 1;
inline constexpr std::int32_t HEADER_MINOR_VERSION = 0;

}  // namespace moonhop::nrbf
