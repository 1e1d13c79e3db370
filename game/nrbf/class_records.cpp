// The class records of the walk: full class information checked against the allow-list
// and the members each class must declare, and the short records that reuse it.
#include "game/nrbf/record_walker.h"

namespace moonhop::nrbf {

// Reads the record in stream order: id, class name, member count, member names, member types and,
// for a non-system class, the library id last. Errors about the record as a whole are reported at
// `start`; the helpers below report at the member they are reading.
bool Walker::ReadClassWithTypes(bool system, std::size_t start, std::int32_t& id) {
    std::string_view name;
    std::int32_t memberCount = 0;
    if (!in.ReadInt32(id) || !in.ReadString(name) || !in.ReadInt32(memberCount)) return false;
    const auto kind = KindOfClassName(name);
    // A name such as "TempSkinData[]" does resolve to a kind, but its schema is empty, so the
    // second test refuses it as a class record.
    if (!kind || SchemaOf(*kind).empty())
        return in.FailAt(start, "class not allowed in progress data: " + Quoted(name));
    const auto schema = SchemaOf(*kind);
    // An exact match is required before the count is used. It refuses negative counts, bounds the
    // loops of the two helpers, and lets ReadMemberNames prove completeness just by ruling out
    // repeats. PlayerData has to declare 10.
    if (memberCount != static_cast<std::int32_t>(schema.size())) {
        return in.FailAt(start, std::string(DisplayName(*kind)) + " declares " + std::to_string(memberCount) +
                                    " members, expected " + std::to_string(schema.size()));
    }
    ClassMetadata meta;
    meta.kind = *kind;
    meta.memberCount = static_cast<std::uint8_t>(schema.size());
    if (!ReadMemberNames(meta, schema.size()) || !ReadMemberTypes(meta)) return false;
    if (!system && !ReadKnownLibrary()) return false;
    std::uint32_t index = 0;
    if (!NewObject(id, *kind, meta.memberCount, start, index)) return false;
    // Taken before the push, so it is the position the new entry will have. An index stays valid
    // as more classes are appended.
    const auto metadataIndex = static_cast<std::int32_t>(metadata.size());
    metadata.push_back(meta);
    // The key is the id of the object that carried the full description. If object 7 was the first
    // TempSkinData, a later short record names 7 to reuse its layout.
    metadataOfId[id] = metadataIndex;
    return Push(index, metadataIndex);
}

// Accepts the names in any order and records in slotOfMember which schema slot each stream
// position fills. A list declared as _size, _items, _version gives 1, 0, 2.
bool Walker::ReadMemberNames(ClassMetadata& meta, std::size_t count) {
    const auto schema = SchemaOf(meta.kind);
    std::array<bool, MAX_SCHEMA_MEMBERS> seen{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = in.Offset();
        std::string_view name;
        if (!in.ReadString(name)) return false;
        std::size_t slot = 0;
        while (slot < schema.size() && schema[slot].name != name) ++slot;
        if (slot == schema.size()) {
            return in.FailAt(at, "unexpected member " + Quoted(name) + " in " + std::string(DisplayName(meta.kind)));
        }
        // With as many names as slots and no slot taken twice, no slot can be left out, so no
        // separate check for missing members follows.
        if (seen[slot]) return in.FailAt(at, "member " + Quoted(name) + " declared twice");
        seen[slot] = true;
        meta.slotOfMember[i] = static_cast<std::uint8_t>(slot);
    }
    return true;
}

// The stream holds the type codes of the members in one run, then the extra details in a second
// run, so the codes are buffered before the details can be matched to them.
bool Walker::ReadMemberTypes(const ClassMetadata& meta) {
    const auto schema = SchemaOf(meta.kind);
    std::array<std::uint8_t, MAX_SCHEMA_MEMBERS> binaryTypes{};
    for (std::size_t i = 0; i < meta.memberCount; ++i) {
        if (!in.ReadByte(binaryTypes[i])) return false;
    }
    for (std::size_t i = 0; i < meta.memberCount; ++i) {
        const std::size_t at = in.Offset();
        MemberType declared;
        if (!ReadDeclaredType(static_cast<BinaryType>(binaryTypes[i]), declared)) return false;
        // Types arrive in declaration order, so the slot map from ReadMemberNames is needed to
        // find the schema entry to compare with.
        const SchemaMember& expected = schema[meta.slotOfMember[i]];
        if (!(declared == expected.type)) {
            return in.FailAt(at, "member " + Quoted(expected.name) + " of " + std::string(DisplayName(meta.kind)) +
                                     " has the wrong type");
        }
    }
    return true;
}

// Consumes exactly the details that belong to one type code. Reading too few or too many bytes
// would shift the details of the members after it.
bool Walker::ReadDeclaredType(BinaryType binaryType, MemberType& type) {
    const std::size_t at = in.Offset();
    std::uint8_t primitive = 0;
    std::string_view name;
    switch (binaryType) {
        case BinaryType::Primitive:
            if (!in.ReadByte(primitive)) return false;
            // The target keeps its default here, and the schema constants use the same one,
            // because equality compares both fields.
            if (primitive == static_cast<std::uint8_t>(PrimitiveType::Int32)) type = {MemberType::Tag::Int32};
            else if (primitive == static_cast<std::uint8_t>(PrimitiveType::Boolean)) type = {MemberType::Tag::Boolean};
            else return in.FailAt(at, "primitive type " + std::to_string(primitive) + " is not used by progress data");
            return true;
        case BinaryType::String: type = {MemberType::Tag::Reference, TypeKind::String}; return true;
        case BinaryType::PrimitiveArray:
            if (!in.ReadByte(primitive)) return false;
            if (primitive != static_cast<std::uint8_t>(PrimitiveType::Boolean)) {
                return in.FailAt(
                    at, "array of primitive type " + std::to_string(primitive) + " is not used by progress data");
            }
            type = {MemberType::Tag::Reference, TypeKind::ArrayOfBoolean};
            return true;
        case BinaryType::SystemClass:
        case BinaryType::Class: {
            if (!in.ReadString(name)) return false;
            // A Class type carries a library id after its name; a SystemClass type has the name
            // alone.
            if (binaryType == BinaryType::Class && !ReadKnownLibrary()) return false;
            const auto kind = KindOfClassName(name);
            if (!kind) return in.FailAt(at, "class not allowed in progress data: " + Quoted(name));
            type = {MemberType::Tag::Reference, *kind};
            return true;
        }
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            return in.FailAt(at, "members of type object, object[] or string[] are not allowed in progress data");
    }
    // Reached for a byte outside the enumeration, such as 8.
    return in.FailAt(at, "unknown member type " + std::to_string(static_cast<int>(binaryType)));
}

// The short record has two ids, its own and that of an earlier object whose class information
// applies. Kind, member count and slot order come from that entry, so nothing is checked against
// the schema again.
bool Walker::ReadClassWithId(std::size_t start, std::int32_t& id) {
    std::int32_t metadataId = 0;
    if (!in.ReadInt32(id) || !in.ReadInt32(metadataId)) return false;
    const auto found = metadataOfId.find(metadataId);
    if (found == metadataOfId.end()) {
        return in.FailAt(start, "class information of object " + std::to_string(metadataId) + " is not defined");
    }
    const ClassMetadata& meta = metadata[static_cast<std::size_t>(found->second)];
    std::uint32_t index = 0;
    if (!NewObject(id, meta.kind, meta.memberCount, start, index)) return false;
    return Push(index, found->second);
}

}  // namespace moonhop::nrbf
