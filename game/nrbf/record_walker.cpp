/*
 * Turns the record stream into graph objects and slots with a loop instead of recursion. While the
 * stack is empty, records are read at top level; an object with slots pushes a frame, and the loop
 * then fills the slots of the topmost frame until it is complete and popped. An object written
 * inside a slot gets its own frame, so its values are read before the outer object continues.
 * Failures are recorded in the reader and passed up as false, which ends the walk.
 */
#include "game/nrbf/record_walker.h"

namespace moonhop::nrbf {

// Appends to the graph and clears neither it nor the walker's own state, so both must be fresh for
// each run.
bool Walker::Run() {
    // Room for a typical record (a few dozen objects) without growing.
    graph.objects.reserve(64);
    graph.values.reserve(256);
    graph.indexOfId.reserve(64);
    metadata.reserve(8);
    if (!ReadHeader()) return false;
    bool ended = false;
    while (!ended) {
        const bool ok = stack.empty() ? ReadTopLevelRecord(ended) : FillNextSlot();
        if (!ok) return false;
    }
    return true;
}

// The count goes up before the comparison, so exactly maxRecords records pass and the next one
// fails.
bool Walker::CountRecord() {
    if (++records > limits.maxRecords) return in.Fail("more than " + std::to_string(limits.maxRecords) + " records");
    return true;
}

bool Walker::ReadHeader() {
    std::uint8_t code = 0;
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!in.ReadByte(code)) return false;
    if (code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        return in.FailAt(0, "not a serialization stream: it does not start with a header record");
    }
    if (!in.ReadInt32(graph.rootId) || !in.ReadInt32(headerId) || !in.ReadInt32(major) || !in.ReadInt32(minor)) {
        return false;
    }
    // The offset 9 is where the major version starts: one byte of record code, then two four-byte
    // integers, the root id and the header id.
    if (major != HEADER_MAJOR_VERSION || minor != HEADER_MINOR_VERSION) {
        return in.FailAt(9, "stream version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0");
    }
    // The header counts towards maxRecords like the records after it.
    return CountRecord();
}

// Runs only while no frame is open, so a message end inside an unfinished object is rejected by
// ReadSlotRecord instead of ending the walk.
bool Walker::ReadTopLevelRecord(bool& ended) {
    const std::size_t start = in.Offset();
    std::uint8_t code = 0;
    if (!in.ReadByte(code) || !CountRecord()) return false;
    switch (static_cast<RecordType>(code)) {
        case RecordType::MessageEnd: ended = true; return true;
        case RecordType::BinaryLibrary: return ReadLibrary();
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive: {
            std::int32_t id = 0;
            // The id matters only to a slot that has to point at the object; here it is dropped,
            // since NewObject has already indexed it.
            return ReadObjectRecord(code, start, id);
        }
        default: return in.FailAt(start, "record type " + std::to_string(code) + " is not allowed here");
    }
}

bool Walker::FillNextSlot() {
    // A copy, because the stack may be popped or may reallocate when a nested object pushes its
    // frame. It also keeps the old position after stack.back().next has been advanced.
    const Frame frame = stack.back();
    const GraphObject& object = graph.objects[frame.object];
    if (frame.next == object.valueCount) {
        stack.pop_back();
        return true;
    }
    // In an array the stream position is the slot itself. In a class, members may come in another
    // order than in the schema: if slotOfMember[0] is 2, the first value read goes to firstValue +
    // 2, while next still counts in stream order.
    std::uint32_t slot = frame.next;
    if (frame.metadata >= 0) {
        const ClassMetadata& meta = metadata[static_cast<std::size_t>(frame.metadata)];
        slot = meta.slotOfMember[frame.next];
        const MemberType type = SchemaOf(meta.kind)[slot].type;
        Value& value = graph.values[object.firstValue + slot];
        // Primitive members are written bare, without a record code, so they are read here and do
        // not count as records.
        if (type.tag == MemberType::Tag::Int32) {
            value.tag = Value::Tag::Int32;
            ++stack.back().next;
            return in.ReadInt32(value.number);
        }
        if (type.tag == MemberType::Tag::Boolean) {
            std::uint8_t byte = 0;
            value.tag = Value::Tag::Boolean;
            ++stack.back().next;
            if (!in.ReadByte(byte)) return false;
            // Any nonzero byte becomes 1, so later code sees just 0 or 1.
            value.number = byte != 0 ? 1 : 0;
            return true;
        }
    }
    return ReadSlotRecord(frame, slot);
}

// A slot of a reference type holds a record: null, a reference, or an object written in place.
bool Walker::ReadSlotRecord(const Frame& frame, std::uint32_t slot) {
    std::size_t start = in.Offset();
    std::uint8_t code = 0;
    if (!in.ReadByte(code) || !CountRecord()) return false;
    // A library is announced just before the first record that uses it, even inside a value.
    while (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        if (!ReadLibrary()) return false;
        // Moves start past the library record, so that messages and the object's offset point at
        // the value's own record.
        start = in.Offset();
        if (!in.ReadByte(code) || !CountRecord()) return false;
    }
    // Kept as an index, not a reference: reading a nested object grows graph.values, which may
    // move its storage.
    const std::uint32_t valueIndex = graph.objects[frame.object].firstValue + slot;
    switch (static_cast<RecordType>(code)) {
        case RecordType::ObjectNull: ++stack.back().next; return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: return ReadNullRun(frame, code);
        case RecordType::MemberReference: {
            Value& value = graph.values[valueIndex];
            value.tag = Value::Tag::Reference;
            ++stack.back().next;
            // The id is stored unchecked, as its object may not have been read yet;
            // CheckReferences resolves it after the walk.
            return in.ReadInt32(value.number);
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive: {
            ++stack.back().next;  // before the nested record may push its own frame
            std::int32_t id = 0;
            // Returns once the nested object is registered and, if it has slots, its frame is
            // pushed; the main loop fills those slots later. The reference can therefore be stored
            // before the object is complete.
            if (!ReadObjectRecord(code, start, id)) return false;
            graph.values[valueIndex] = Value{Value::Tag::Reference, id};
            return true;
        }
        default: return in.FailAt(start, "record type " + std::to_string(code) + " cannot stand for a member value");
    }
}

// Handles one record that stands for several null slots. With 5 slots and next at 2, 3 are left: a
// run of 3 finishes the array, while a run of 4 or of 0 fails.
bool Walker::ReadNullRun(const Frame& frame, std::uint8_t code) {
    // The record code has already been consumed, so the record starts one byte back.
    const std::size_t start = in.Offset() - 1;
    if (frame.metadata >= 0) return in.FailAt(start, "a run of nulls outside an array");
    std::int32_t count = 0;
    if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
        std::uint8_t small = 0;
        if (!in.ReadByte(small)) return false;
        count = small;
    } else if (!in.ReadInt32(count)) {
        return false;
    }
    const std::uint32_t left = graph.objects[frame.object].valueCount - frame.next;
    // The test for count < 1 comes first, so a negative count never reaches the unsigned
    // conversion.
    if (count < 1 || static_cast<std::uint32_t>(count) > left) {
        return in.FailAt(start, "a run of " + std::to_string(count) + " nulls where " + std::to_string(left) +
                                    " array slots are left");
    }
    stack.back().next += static_cast<std::uint32_t>(count);  // the slots are null already
    return true;
}

bool Walker::ReadObjectRecord(std::uint8_t code, std::size_t start, std::int32_t& id) {
    switch (static_cast<RecordType>(code)) {
        case RecordType::ClassWithId: return ReadClassWithId(start, id);
        case RecordType::SystemClassWithMembersAndTypes: return ReadClassWithTypes(true, start, id);
        case RecordType::ClassWithMembersAndTypes: return ReadClassWithTypes(false, start, id);
        case RecordType::BinaryObjectString: return ReadString(start, id);
        case RecordType::BinaryArray: return ReadBinaryArray(start, id);
        case RecordType::ArraySinglePrimitive: return ReadPrimitiveArray(start, id);
        default: return in.FailAt(start, "record type " + std::to_string(code) + " is not an object");
    }
}

bool Walker::ReadLibrary() {
    const std::size_t start = in.Offset() - 1;
    std::int32_t libraryId = 0;
    std::string_view name;
    if (!in.ReadInt32(libraryId) || !in.ReadString(name)) return false;
    // The library name is not checked: classes are matched by name whatever library they claim.
    if (libraryId < -limits.maxObjectId || libraryId > limits.maxObjectId) {
        return in.FailAt(start, "library id " + std::to_string(libraryId) + " out of range");
    }
    // The set remembers which ids are defined, so that ReadKnownLibrary can refuse a class naming
    // a library not yet announced.
    if (!libraries.insert(libraryId).second) {
        return in.FailAt(start, "library id " + std::to_string(libraryId) + " defined twice");
    }
    return true;
}

bool Walker::ReadKnownLibrary() {
    const std::size_t start = in.Offset();
    std::int32_t libraryId = 0;
    if (!in.ReadInt32(libraryId)) return false;
    if (!libraries.contains(libraryId)) return in.FailAt(start, "undefined library id " + std::to_string(libraryId));
    return true;
}

// Registers an object and reserves all its slots at once, before any value is read. With 10 values
// present, an object of 3 slots takes 10 to 12, and objects nested in it come after them, so each
// object's slots stay contiguous as ValuesOf requires.
bool Walker::NewObject(std::int32_t id, TypeKind kind, std::uint32_t slots, std::size_t start, std::uint32_t& index) {
    // Negative ids are accepted within the same bound; zero is not.
    if (id == 0 || id < -limits.maxObjectId || id > limits.maxObjectId) {
        return in.FailAt(start, "object id " + std::to_string(id) + " out of range");
    }
    if (graph.values.size() + slots > limits.maxTotalSlots) {
        return in.FailAt(start, "more than " + std::to_string(limits.maxTotalSlots) + " member and array slots");
    }
    index = static_cast<std::uint32_t>(graph.objects.size());
    // The index is the position push_back will use below. A duplicate id leaves the existing entry
    // untouched and fails before anything is appended.
    if (!graph.indexOfId.emplace(id, index).second) {
        return in.FailAt(start, "object id " + std::to_string(id) + " defined twice");
    }
    GraphObject object;
    object.id = id;
    object.kind = kind;
    object.firstValue = static_cast<std::uint32_t>(graph.values.size());
    object.valueCount = slots;
    object.offset = start;
    graph.objects.push_back(object);
    // New slots start as Null, which is why null records only need to advance the position.
    graph.values.resize(graph.values.size() + slots);
    return true;
}

bool Walker::Push(std::uint32_t object, std::int32_t metadataIndex) {
    // An object without slots is already complete, so it needs no frame and does not count towards
    // the depth.
    if (graph.objects[object].valueCount == 0) return true;
    if (stack.size() >= limits.maxDepth) {
        return in.FailAt(graph.objects[object].offset, "records nested deeper than " + std::to_string(limits.maxDepth));
    }
    stack.push_back(Frame{object, 0, metadataIndex});
    return true;
}

bool Walker::ReadString(std::size_t start, std::int32_t& id) {
    std::string_view text;
    std::uint32_t index = 0;
    // A string has no slots; its text is kept as a view, which does not own the characters.
    if (!in.ReadInt32(id) || !in.ReadString(text) || !NewObject(id, TypeKind::String, 0, start, index)) return false;
    graph.objects[index].bytes = text;
    return true;
}

bool Walker::ReadArrayLength(std::int32_t& length) {
    const std::size_t at = in.Offset();
    if (!in.ReadInt32(length)) return false;
    // Checked before any conversion to unsigned, so callers can cast the length without losing its
    // value.
    if (length < 0 || length > limits.maxArrayLength) {
        return in.FailAt(
            at, "array length " + std::to_string(length) + " outside 0.." + std::to_string(limits.maxArrayLength));
    }
    return true;
}

bool Walker::ReadBoolBytes(std::int32_t id, std::int32_t length, std::size_t start) {
    const auto count = static_cast<std::size_t>(length);
    // Each element takes one byte, so a length beyond the remaining input is refused before an
    // object is registered.
    if (count > in.Remaining()) {
        return in.FailAt(start, "bool array of " + std::to_string(count) + " slots, beyond the " +
                                    std::to_string(in.Remaining()) + " bytes left");
    }
    std::uint32_t index = 0;
    // Registered with zero slots: the elements stay as raw bytes, so they use no Value entries and
    // do not count towards maxTotalSlots.
    if (!NewObject(id, TypeKind::ArrayOfBoolean, 0, start, index)) return false;
    return in.ReadBytes(count, graph.objects[index].bytes);
}

// Handles arrays whose element type is spelled out in the record. Boolean arrays end in
// ReadBoolBytes, just as in ReadPrimitiveArray, so both encodings give the same kind of object;
// class arrays get one slot per element and a frame.
bool Walker::ReadBinaryArray(std::size_t start, std::int32_t& id) {
    std::uint8_t shape = 0;
    std::int32_t rank = 0;
    std::int32_t length = 0;
    std::uint8_t elementType = 0;
    if (!in.ReadInt32(id) || !in.ReadByte(shape) || !in.ReadInt32(rank)) return false;
    if (shape != BINARY_ARRAY_SINGLE || rank != 1) {
        return in.FailAt(start, "only single-dimension arrays are used by progress data");
    }
    if (!ReadArrayLength(length) || !in.ReadByte(elementType)) return false;
    const std::size_t at = in.Offset();
    MemberType element;
    if (static_cast<BinaryType>(elementType) == BinaryType::Primitive) {
        std::uint8_t primitive = 0;
        if (!in.ReadByte(primitive)) return false;
        if (primitive != static_cast<std::uint8_t>(PrimitiveType::Boolean)) {
            return in.FailAt(at,
                             "array of primitive type " + std::to_string(primitive) + " is not used by progress data");
        }
        return ReadBoolBytes(id, length, start);
    }
    if (!ReadDeclaredType(static_cast<BinaryType>(elementType), element)) return false;
    TypeKind kind = TypeKind::ArrayOfTempSkinData;
    if (element.target == TypeKind::TempSkinData) kind = TypeKind::ArrayOfTempSkinData;
    else if (element.target == TypeKind::PatternData) kind = TypeKind::ArrayOfPatternData;
    else return in.FailAt(at, "array of " + std::string(DisplayName(element.target)) + " is not used by progress data");
    std::uint32_t index = 0;
    if (!NewObject(id, kind, static_cast<std::uint32_t>(length), start, index)) return false;
    // The -1 marks an element array: FillNextSlot then uses positions directly as slots, and
    // ReadNullRun accepts runs of nulls.
    return Push(index, -1);
}

// Here the length comes before the element type, and there is no shape or rank to read.
bool Walker::ReadPrimitiveArray(std::size_t start, std::int32_t& id) {
    std::int32_t length = 0;
    std::uint8_t primitive = 0;
    if (!in.ReadInt32(id) || !ReadArrayLength(length) || !in.ReadByte(primitive)) return false;
    if (primitive != static_cast<std::uint8_t>(PrimitiveType::Boolean)) {
        return in.FailAt(start,
                         "array of primitive type " + std::to_string(primitive) + " is not used by progress data");
    }
    return ReadBoolBytes(id, length, start);
}

}  // namespace moonhop::nrbf
