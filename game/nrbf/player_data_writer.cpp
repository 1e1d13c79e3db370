// Writes PlayerData with the record structure the .NET serializer produces for the same
// graph, byte for byte: object ids from one counter in the order objects are first met,
// referenced objects written after their holder in that order, full class information the
// first time a class appears and a short ClassWithId record after that.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "game/nrbf/format.h"
#include "game/nrbf/nrbf.h"
#include "game/nrbf/utf8.h"

namespace moonhop::nrbf {

namespace {

// The list names below repeat this library text inside their brackets, so a change here has to be
// made there too. The reader cuts a list argument at its first comma and does not compare the
// library part.
constexpr std::string_view LIBRARY_NAME = "Moonhop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view LIST_OF_TEMP_SKIN_DATA =
    "System.Collections.Generic.List`1[[TempSkinData, Moonhop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]";
constexpr std::string_view LIST_OF_PATTERN_DATA =
    "System.Collections.Generic.List`1[[PatternData, Moonhop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]";
constexpr std::string_view LIST_OF_BOOLEAN =
    "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

/// The element array a list built by one Add per element has: capacity 0, 4, 8, 16, ...
std::size_t CapacityAfterAdds(std::size_t count) {
    // bit_ceil rounds up to a power of two: 3 elements give 4 slots, 4 give 4, and 5 give 8. Zero
    // is handled apart because an empty list has no slots at all.
    return count == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(count));
}

/// What is still to be written, in the order its id was handed out.
enum class Pending : std::uint8_t {
    // A list and its element array are two objects in the stream but one vector here. The list
    // entry is written first and queues an array entry with the same data pointer.
    SkinList,
    PatternList,
    BoolList,
    SkinArray,
    PatternArray,
    BoolArray,
    Skin,
    Pattern
};

/// The classes whose full information is written once; later records point back to it.
enum class Described : std::uint8_t { PlayerData, SkinList, PatternList, BoolList, Skin, Pattern, PatternType, Count };

// The kind tells what the untyped pointer refers to: the vector for list and array kinds, a single
// element for Skin and Pattern. The pointers lead into the caller's PlayerData, which must stay
// unchanged until Write returns.
struct Item {
    Pending kind;
    std::int32_t id;
    const void* data;
};

// Writes breadth first. Writing one object hands out ids for the objects it refers to and queues
// them, and the loop in Write works through the queue. The counters and class ids carry over
// between calls, so one Writer serves one record.
class Writer {
public:
    explicit Writer(std::string& output) : out(output) {}
    void Write(const PlayerData& data);

private:
    void Byte(std::uint8_t value) { out.push_back(static_cast<char>(value)); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int(std::int32_t value);
    void String(std::string_view text);
    void Bool(bool value) { Byte(value ? 1 : 0); }
    void Types(std::initializer_list<BinaryType> types);
    void Primitive(PrimitiveType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Names(std::initializer_list<std::string_view> names);
    void Nulls(std::size_t count);
    void Reference(Pending kind, const void* data);
    /// Writes the class header; true when full class information was written.
    bool ClassHeader(Described described, std::int32_t id, RecordType fullType, std::string_view name);

    void WriteItem(const Item& item);
    void WriteRoot(const PlayerData& data);
    void WriteListHeader(Described described, std::int32_t id, std::string_view name, std::string_view arrayName);
    template <typename T>
    void WriteObjectArray(std::int32_t id, const std::vector<T>& list, std::string_view elementName, Pending element);
    void WriteBoolList(std::int32_t id, const std::vector<bool>& list);
    void WriteBoolArray(std::int32_t id, const std::vector<bool>& list);
    void WriteSkin(std::int32_t id, const TempSkinData& skin);
    void WritePattern(std::int32_t id, const PatternData& pattern);

    std::string& out;
    // Shared by objects, the library and the boxed enumeration values, so moving a single
    // `nextId++` renumbers everything after it and changes the output bytes.
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
    // Zero means that no empty bool array has been queued yet; real ids start at 1.
    std::int32_t emptyBoolArrayId = 0;
    // The id of the object that carried the full description of each class, or 0 while the class
    // has not been written. PatternType stores a negative id here, which still counts as written.
    std::array<std::int32_t, static_cast<std::size_t>(Described::Count)> metadataId{};
    std::vector<Item> queue;
};

// Lowest byte first, whatever the byte order of the machine. The shifts are done on the unsigned
// value: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF.
void Writer::Int(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
}

// The length prefix counts bytes, not characters, in groups of seven bits with the lowest group
// first; the high bit says that another group follows. A length of 300 is written as AC 02.
void Writer::String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        Byte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    out.append(text);
}

// Writes the type codes alone. The caller must follow with the details of those members that need
// them, in the same order.
void Writer::Types(std::initializer_list<BinaryType> types) {
    for (BinaryType type : types) Byte(static_cast<std::uint8_t>(type));
}

// The count in front is taken from the list itself, so it cannot disagree with the names that
// follow.
void Writer::Names(std::initializer_list<std::string_view> names) {
    Int(static_cast<std::int32_t>(names.size()));
    for (std::string_view name : names) String(name);
}

// One null alone, a short run, or a long run: the three forms the serializer uses.
void Writer::Nulls(std::size_t count) {
    // A full array has no spare slots and must get no null record at all.
    if (count == 0) return;
    if (count == 1) {
        Record(RecordType::ObjectNull);
    } else if (count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int(static_cast<std::int32_t>(count));
    }
}

// The id is fixed here, when the holder mentions the object, although the object itself is written
// later. Queue order therefore equals id order among queued objects.
void Writer::Reference(Pending kind, const void* data) {
    const std::int32_t id = nextId++;
    queue.push_back(Item{kind, id, data});
    Record(RecordType::MemberReference);
    Int(id);
}

// On true the caller must go on with names, types and, for a non-system class, the library id; on
// false the member values follow at once. With skins 7 and 8, object 7 gets the full description
// and object 8 is written as the pair 8, 7.
bool Writer::ClassHeader(Described described, std::int32_t id, RecordType fullType, std::string_view name) {
    std::int32_t& metadata = metadataId[static_cast<std::size_t>(described)];
    if (metadata != 0) {
        Record(RecordType::ClassWithId);
        Int(id);
        Int(metadata);
        return false;
    }
    metadata = id;
    Record(fullType);
    Int(id);
    String(name);
    return true;
}

void Writer::Write(const PlayerData& data) {
    Record(RecordType::SerializedStreamHeader);
    // Must equal the first id that WriteRoot takes from nextId.
    Int(1);   // root id
    Int(-1);  // header id
    Int(HEADER_MAJOR_VERSION);
    Int(HEADER_MINOR_VERSION);
    WriteRoot(data);
    // The queue grows while it is being worked through, so the size is read again on each pass and
    // entries are reached by index; iterators would not survive a reallocation.
    for (std::size_t next = 0; next < queue.size(); ++next) WriteItem(queue[next]);
    Record(RecordType::MessageEnd);
}

void Writer::WriteRoot(const PlayerData& data) {
    // The root takes id 1 and the library id 2, although the library record is written first. With
    // two skins and one pattern, the lists then get 3 and 4, their arrays 5 and 6, the skins 7 and
    // 8, and the pattern 9.
    const std::int32_t rootId = nextId++;
    libraryId = nextId++;
    Record(RecordType::BinaryLibrary);
    Int(libraryId);
    String(LIBRARY_NAME);
    // The result can be ignored: this is the first class header of the stream, so the full form is
    // certain.
    ClassHeader(Described::PlayerData, rootId, RecordType::ClassWithMembersAndTypes, "PlayerData");
    Names({"currStage", "currCoin", "currJewel", "currSkinData", "currPatternData", "dailyRewardGrantedCount",
           "dailyRewardLastTime", "rewardedAdWatchCount", "rewardedAdFirstWatchTime", "currSkinIdx"});
    constexpr BinaryType INT = BinaryType::Primitive;
    constexpr BinaryType LIST = BinaryType::SystemClass;
    Types({INT, INT, INT, LIST, LIST, INT, INT, INT, INT, INT});
    // The details follow the type codes in member order: three integers, the two list names, five
    // integers. A list type is a system class and brings its name without a library id.
    for (int i = 0; i < 3; ++i) Primitive(PrimitiveType::Int32);
    String(LIST_OF_TEMP_SKIN_DATA);
    String(LIST_OF_PATTERN_DATA);
    for (int i = 0; i < 5; ++i) Primitive(PrimitiveType::Int32);
    // Closes the class information; the member values start right after it.
    Int(libraryId);

    Int(data.currStage);
    Int(data.currCoin);
    Int(data.currJewel);
    Reference(Pending::SkinList, &data.currSkinData);
    // A missing list is a null record and takes no id, so the objects after it are numbered one
    // lower than they would be otherwise. The skin list has no such case and is written even when
    // empty.
    if (data.currPatternData) Reference(Pending::PatternList, &*data.currPatternData);
    else Record(RecordType::ObjectNull);
    Int(data.dailyRewardGrantedCount);
    Int(data.dailyRewardLastTime);
    Int(data.rewardedAdWatchCount);
    Int(data.rewardedAdFirstWatchTime);
    Int(data.currSkinIdx);
}

// `item` refers into the queue, and Reference may reallocate the queue. Each case therefore reads
// the id and the pointer before or while making that call and does not touch `item` afterwards.
void Writer::WriteItem(const Item& item) {
    switch (item.kind) {
        case Pending::SkinList: {
            const auto& list = *static_cast<const std::vector<TempSkinData>*>(item.data);
            WriteListHeader(Described::SkinList, item.id, LIST_OF_TEMP_SKIN_DATA, "TempSkinData[]");
            Reference(Pending::SkinArray, item.data);
            // `list` is still valid after the reference above because it names the caller's
            // vector, not the queue entry.
            Int(static_cast<std::int32_t>(list.size()));
            Int(static_cast<std::int32_t>(list.size()));  // _version: one change per Add
            break;
        }
        case Pending::PatternList: {
            const auto& list = *static_cast<const std::vector<PatternData>*>(item.data);
            WriteListHeader(Described::PatternList, item.id, LIST_OF_PATTERN_DATA, "PatternData[]");
            Reference(Pending::PatternArray, item.data);
            Int(static_cast<std::int32_t>(list.size()));
            Int(static_cast<std::int32_t>(list.size()));
            break;
        }
        case Pending::BoolList: WriteBoolList(item.id, *static_cast<const std::vector<bool>*>(item.data)); break;
        case Pending::SkinArray:
            WriteObjectArray(item.id, *static_cast<const std::vector<TempSkinData>*>(item.data), "TempSkinData",
                             Pending::Skin);
            break;
        case Pending::PatternArray:
            WriteObjectArray(item.id, *static_cast<const std::vector<PatternData>*>(item.data), "PatternData",
                             Pending::Pattern);
            break;
        case Pending::BoolArray: WriteBoolArray(item.id, *static_cast<const std::vector<bool>*>(item.data)); break;
        case Pending::Skin: WriteSkin(item.id, *static_cast<const TempSkinData*>(item.data)); break;
        case Pending::Pattern: WritePattern(item.id, *static_cast<const PatternData*>(item.data)); break;
    }
}

// The generic list of the class library is a system class: its record names no library.
void Writer::WriteListHeader(Described described, std::int32_t id, std::string_view name, std::string_view arrayName) {
    if (!ClassHeader(described, id, RecordType::SystemClassWithMembersAndTypes, name)) return;
    Names({"_items", "_size", "_version"});
    // The element array counts as a class of the program's own library, so its type needs a name
    // and a library id even though the list around it names none.
    Types({BinaryType::Class, BinaryType::Primitive, BinaryType::Primitive});
    String(arrayName);
    Int(libraryId);
    Primitive(PrimitiveType::Int32);
    Primitive(PrimitiveType::Int32);
}

template <typename T>
void Writer::WriteObjectArray(std::int32_t id, const std::vector<T>& list, std::string_view elementName,
                              Pending element) {
    const std::size_t capacity = CapacityAfterAdds(list.size());
    Record(RecordType::BinaryArray);
    Int(id);
    Byte(BINARY_ARRAY_SINGLE);
    Int(1);  // rank
    // The declared length is the capacity, not the element count. The real count is in the list
    // object's _size, which is what the reader goes by.
    Int(static_cast<std::int32_t>(capacity));
    Byte(static_cast<std::uint8_t>(BinaryType::Class));
    String(elementName);
    Int(libraryId);
    // The elements get consecutive ids here and are written after everything already queued.
    for (const T& entry : list) Reference(element, &entry);
    // Fills the array up to its declared length; a null run counts for as many slots as it states.
    Nulls(capacity - list.size());
}

void Writer::WriteBoolList(std::int32_t id, const std::vector<bool>& list) {
    if (ClassHeader(Described::BoolList, id, RecordType::SystemClassWithMembersAndTypes, LIST_OF_BOOLEAN)) {
        Names({"_items", "_size", "_version"});
        Types({BinaryType::PrimitiveArray, BinaryType::Primitive, BinaryType::Primitive});
        Primitive(PrimitiveType::Boolean);
        Primitive(PrimitiveType::Int32);
        Primitive(PrimitiveType::Int32);
    }
    // Every list that never had an Add shares the class library's one empty array.
    if (list.empty() && emptyBoolArrayId != 0) {
        // Points at the array queued by an earlier empty list. It takes no id and queues nothing,
        // so the array is written once.
        Record(RecordType::MemberReference);
        Int(emptyBoolArrayId);
    } else {
        // Must come before the call below, which hands out exactly this id and moves the counter
        // on.
        if (list.empty()) emptyBoolArrayId = nextId;
        Reference(Pending::BoolArray, &list);
    }
    Int(static_cast<std::int32_t>(list.size()));
    Int(static_cast<std::int32_t>(list.size()));
}

// Primitive elements follow as bare bytes without records of their own, so spare slots are zero
// bytes instead of a null run. Five coins give a length of 8, five value bytes and three zeros.
void Writer::WriteBoolArray(std::int32_t id, const std::vector<bool>& list) {
    const std::size_t capacity = CapacityAfterAdds(list.size());
    Record(RecordType::ArraySinglePrimitive);
    Int(id);
    Int(static_cast<std::int32_t>(capacity));
    Primitive(PrimitiveType::Boolean);
    for (bool value : list) Bool(value);
    out.append(capacity - list.size(), '\0');
}

void Writer::WriteSkin(std::int32_t id, const TempSkinData& skin) {
    if (ClassHeader(Described::Skin, id, RecordType::ClassWithMembersAndTypes, "TempSkinData")) {
        Names({"skinIdx", "skinName", "hasCustomTrail"});
        Types({BinaryType::Primitive, BinaryType::String, BinaryType::Primitive});
        Primitive(PrimitiveType::Int32);
        Primitive(PrimitiveType::Boolean);
        Int(libraryId);
    }
    Int(skin.skinIdx);
    Record(RecordType::BinaryObjectString);  // each name its own string object, in place
    // The name takes its id when the skin is written, not when it is queued. In the example with
    // skins 7 and 8 and pattern 9, the names become 10 and 11.
    Int(nextId++);
    // A name that is already strict UTF-8 is written without a copy. Otherwise the converted text
    // is passed on, so the length prefix matches the bytes actually written.
    if (IsStrictUtf8(skin.skinName)) String(skin.skinName);
    else String(ToStrictUtf8(skin.skinName));
    Bool(skin.hasCustomTrail);
}

void Writer::WritePattern(std::int32_t id, const PatternData& pattern) {
    if (ClassHeader(Described::Pattern, id, RecordType::ClassWithMembersAndTypes, "PatternData")) {
        Names({"patternType", "patternTypeSubIdx", "patternLayoutIdx", "isInversed", "coinsAcquired"});
        Types({BinaryType::Class, BinaryType::Primitive, BinaryType::Primitive, BinaryType::Primitive,
               BinaryType::SystemClass});
        String("PatternType");
        Int(libraryId);
        Primitive(PrimitiveType::Int32);
        Primitive(PrimitiveType::Int32);
        Primitive(PrimitiveType::Boolean);
        String(LIST_OF_BOOLEAN);
        // This is the library of PatternData itself. The list type just before it is a system
        // class and ends with its name.
        Int(libraryId);
    }
    // The enumeration value is a boxed value written in place, under a negative id.
    const std::int32_t valueId = -(nextId++);
    // Later patterns refer back to the negative id of the first value, so the sign must be kept in
    // the stored class id.
    if (ClassHeader(Described::PatternType, valueId, RecordType::ClassWithMembersAndTypes, "PatternType")) {
        Names({"value__"});
        Types({BinaryType::Primitive});
        Primitive(PrimitiveType::Int32);
        Int(libraryId);
    }
    // The boxed value ends with this number, and the remaining members of the pattern continue
    // directly after it, in the order of the names above.
    Int(static_cast<std::int32_t>(pattern.patternType));
    Int(pattern.patternTypeSubIdx);
    Int(pattern.patternLayoutIdx);
    Bool(pattern.isInversed);
    if (pattern.coinsAcquired) Reference(Pending::BoolList, &*pattern.coinsAcquired);
    else Record(RecordType::ObjectNull);
}

}  // namespace

// Bytes already in `out` stay where they are; the record is added behind them.
void WritePlayerData(const PlayerData& data, std::string& out) { Writer(out).Write(data); }

std::string WritePlayerData(const PlayerData& data) {
    std::string out;
    // A starting size that spares small records some regrowth; longer ones still grow the string
    // as needed.
    out.reserve(1024);
    WritePlayerData(data, out);
    return out;
}

}  // namespace moonhop::nrbf
