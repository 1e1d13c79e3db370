#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The allow-list of the progress record: every class, list and element array the reader
// accepts, with the members each class must have. Names from the stream are compared
// against it after decoding; nothing is ever looked up or created from a stream name.

namespace moonhop::nrbf {

/// Everything an object in a progress stream can be.
enum class TypeKind : std::uint8_t {
    PlayerData,
    TempSkinData,
    PatternData,
    PatternType,
    ListOfTempSkinData,
    ListOfPatternData,
    ListOfBoolean,
    ArrayOfTempSkinData,
    ArrayOfPatternData,
    ArrayOfBoolean,
    String,
};

/// A member as the class information declares it: a primitive, or a reference to one kind.
struct MemberType {
    enum class Tag : std::uint8_t { Int32, Boolean, Reference };
    Tag tag = Tag::Int32;
    TypeKind target = TypeKind::String;  ///< for references only

    bool operator==(const MemberType&) const = default;
};

struct SchemaMember {
    std::string_view name;
    MemberType type;
};

/// The kind a class name stands for, whatever library it names; none when not allowed.
std::optional<TypeKind> KindOfClassName(std::string_view name);

/// The members a class record of `kind` must declare, in the order our writer puts them;
/// empty for kinds that are not class records (arrays, strings).
std::span<const SchemaMember> SchemaOf(TypeKind kind);

/// The element kind of an array kind, for the reference check of its slots.
std::optional<TypeKind> ElementKindOf(TypeKind arrayKind);

/// A readable name for messages ("List<TempSkinData>", "bool[]").
std::string_view DisplayName(TypeKind kind);

// Slot numbers of each class's members, in schema order.
enum PlayerDataSlot : std::uint8_t {
    CURR_STAGE,
    CURR_COIN,
    CURR_JEWEL,
    CURR_SKIN_DATA,
    CURR_PATTERN_DATA,
    DAILY_REWARD_GRANTED_COUNT,
    DAILY_REWARD_LAST_TIME,
    REWARDED_AD_WATCH_COUNT,
    REWARDED_AD_FIRST_WATCH_TIME,
    CURR_SKIN_IDX,
};
enum TempSkinDataSlot : std::uint8_t { SKIN_IDX, SKIN_NAME, HAS_CUSTOM_TRAIL };
enum PatternDataSlot : std::uint8_t {
    PATTERN_TYPE,
    PATTERN_TYPE_SUB_IDX,
    PATTERN_LAYOUT_IDX,
    IS_INVERSED,
    COINS_ACQUIRED,
};
enum PatternTypeSlot : std::uint8_t { ENUM_VALUE };
enum ListSlot : std::uint8_t { LIST_ITEMS, LIST_SIZE, LIST_VERSION };

}  // namespace moonhop::nrbf
