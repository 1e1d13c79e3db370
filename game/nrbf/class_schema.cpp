/*
 * Turns class names from the stream into kinds, and gives the member table, element kind or
 * display name that belongs to a kind. The reader first resolves a name with KindOfClassName, then
 * uses the resulting kind to fetch the schema it compares the declared members with. The tables
 * are constants, so the returned spans and names stay valid for the whole run and no state changes
 * between calls. A member's position in its table is its slot number, so a table and its slot
 * enumeration in the header have to change together.
 */
#include "game/nrbf/class_schema.h"

#include <array>

namespace moonhop::nrbf {

namespace {

// The target has no meaning for primitives, but it takes part in MemberType's comparison. It must
// equal the default that ReadDeclaredType leaves in place, or a correct declaration would be
// refused.
constexpr MemberType INT32{MemberType::Tag::Int32, TypeKind::String};
constexpr MemberType BOOLEAN{MemberType::Tag::Boolean, TypeKind::String};
constexpr MemberType RefTo(TypeKind kind) { return {MemberType::Tag::Reference, kind}; }

// The positions match PlayerDataSlot: currStage is 0 and currSkinIdx is 9. Inserting a row without
// the matching enumerator would make the mapper read the wrong values.
constexpr std::array<SchemaMember, 10> PLAYER_DATA_SCHEMA = {{
    {"currStage", INT32},
    {"currCoin", INT32},
    {"currJewel", INT32},
    {"currSkinData", RefTo(TypeKind::ListOfTempSkinData)},
    {"currPatternData", RefTo(TypeKind::ListOfPatternData)},
    {"dailyRewardGrantedCount", INT32},
    {"dailyRewardLastTime", INT32},
    {"rewardedAdWatchCount", INT32},
    {"rewardedAdFirstWatchTime", INT32},
    {"currSkinIdx", INT32},
}};
constexpr std::array<SchemaMember, 3> TEMP_SKIN_DATA_SCHEMA = {{
    {"skinIdx", INT32},
    {"skinName", RefTo(TypeKind::String)},
    {"hasCustomTrail", BOOLEAN},
}};
// patternType is a reference although it is an enumeration, because its number sits in an object
// of its own.
constexpr std::array<SchemaMember, 5> PATTERN_DATA_SCHEMA = {{
    {"patternType", RefTo(TypeKind::PatternType)},
    {"patternTypeSubIdx", INT32},
    {"patternLayoutIdx", INT32},
    {"isInversed", BOOLEAN},
    {"coinsAcquired", RefTo(TypeKind::ListOfBoolean)},
}};
// An enumeration value is a boxed record with the single member "value__".
constexpr std::array<SchemaMember, 1> PATTERN_TYPE_SCHEMA = {{{"value__", INT32}}};

// The three list classes differ just in the kind of their element array, so one builder keeps
// their slots aligned with ListSlot.
constexpr std::array<SchemaMember, 3> ListOf(TypeKind arrayKind) {
    return {{{"_items", RefTo(arrayKind)}, {"_size", INT32}, {"_version", INT32}}};
}
constexpr auto LIST_OF_TEMP_SKIN_DATA_SCHEMA = ListOf(TypeKind::ArrayOfTempSkinData);
constexpr auto LIST_OF_PATTERN_DATA_SCHEMA = ListOf(TypeKind::ArrayOfPatternData);
constexpr auto LIST_OF_BOOLEAN_SCHEMA = ListOf(TypeKind::ArrayOfBoolean);

constexpr std::string_view LIST_PREFIX = "System.Collections.Generic.List`1[[";
constexpr std::string_view LIST_SUFFIX = "]]";

// The generic argument of a list type name, without its library: "X" of "List`1[[X, lib]]".
std::optional<std::string_view> ListArgument(std::string_view name) {
    if (!name.starts_with(LIST_PREFIX) || !name.ends_with(LIST_SUFFIX)) return std::nullopt;
    if (name.size() < LIST_PREFIX.size() + LIST_SUFFIX.size()) return std::nullopt;
    std::string_view argument = name.substr(LIST_PREFIX.size(), name.size() - LIST_PREFIX.size() - LIST_SUFFIX.size());
    return argument.substr(0, argument.find(','));
}

}  // namespace

// Comparison is exact and case-sensitive. bool[] and string have no entry because the stream marks
// them with type codes of their own, not with a class name.
std::optional<TypeKind> KindOfClassName(std::string_view name) {
    if (name == "PlayerData") return TypeKind::PlayerData;
    if (name == "TempSkinData") return TypeKind::TempSkinData;
    if (name == "PatternData") return TypeKind::PatternData;
    if (name == "PatternType") return TypeKind::PatternType;
    if (name == "TempSkinData[]") return TypeKind::ArrayOfTempSkinData;
    if (name == "PatternData[]") return TypeKind::ArrayOfPatternData;
    const auto argument = ListArgument(name);
    if (!argument) return std::nullopt;
    if (*argument == "TempSkinData") return TypeKind::ListOfTempSkinData;
    if (*argument == "PatternData") return TypeKind::ListOfPatternData;
    if (*argument == "System.Boolean") return TypeKind::ListOfBoolean;
    return std::nullopt;
}

std::span<const SchemaMember> SchemaOf(TypeKind kind) {
    switch (kind) {
        case TypeKind::PlayerData: return PLAYER_DATA_SCHEMA;
        case TypeKind::TempSkinData: return TEMP_SKIN_DATA_SCHEMA;
        case TypeKind::PatternData: return PATTERN_DATA_SCHEMA;
        case TypeKind::PatternType: return PATTERN_TYPE_SCHEMA;
        case TypeKind::ListOfTempSkinData: return LIST_OF_TEMP_SKIN_DATA_SCHEMA;
        case TypeKind::ListOfPatternData: return LIST_OF_PATTERN_DATA_SCHEMA;
        case TypeKind::ListOfBoolean: return LIST_OF_BOOLEAN_SCHEMA;
        // Arrays and strings get an empty span, which ReadClassWithTypes takes as a refusal.
        default: return {};
    }
}

std::optional<TypeKind> ElementKindOf(TypeKind arrayKind) {
    switch (arrayKind) {
        case TypeKind::ArrayOfTempSkinData: return TypeKind::TempSkinData;
        case TypeKind::ArrayOfPatternData: return TypeKind::PatternData;
        default: return std::nullopt;  // bool[] holds no references
    }
}

// The switch has no default label, so a compiler that checks enumeration switches can point out a
// new kind without a name. The "?" covers values outside the enumeration.
std::string_view DisplayName(TypeKind kind) {
    switch (kind) {
        case TypeKind::PlayerData: return "PlayerData";
        case TypeKind::TempSkinData: return "TempSkinData";
        case TypeKind::PatternData: return "PatternData";
        case TypeKind::PatternType: return "PatternType";
        case TypeKind::ListOfTempSkinData: return "List<TempSkinData>";
        case TypeKind::ListOfPatternData: return "List<PatternData>";
        case TypeKind::ListOfBoolean: return "List<bool>";
        case TypeKind::ArrayOfTempSkinData: return "TempSkinData[]";
        case TypeKind::ArrayOfPatternData: return "PatternData[]";
        case TypeKind::ArrayOfBoolean: return "bool[]";
        case TypeKind::String: return "string";
    }
    return "?";
}

}  // namespace moonhop::nrbf
