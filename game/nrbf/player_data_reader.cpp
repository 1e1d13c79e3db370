// The second half of reading: the checked record graph mapped onto PlayerData.
#include <exception>
#include <span>

#include "game/nrbf/nrbf.h"
#include "game/nrbf/record_graph.h"

namespace moonhop::nrbf {

namespace {

/// Walks from the root along the schema. The graph already guarantees that every
/// reference resolves to the declared kind, so this only checks counts and nulls, and
/// bounds what shared references could multiply.
class Mapper {
public:
    // The graph is held by reference and must outlive the mapper. The budget is spent across the
    // whole record, not per list.
    Mapper(const RecordGraph& recordGraph, std::size_t budget) : graph(recordGraph), entriesLeft(budget) {}

    bool Map(PlayerData& out);
    const std::string& Error() const { return error; }

private:
    // Gives null for a value that is not a reference, which is how callers recognise a null
    // member.
    const GraphObject* Target(const Value& value) const {
        return value.tag == Value::Tag::Reference ? graph.Find(value.number) : nullptr;
    }
    // The slot must come from the enumeration of the object's own class; the kind is not checked
    // here. The same number field holds integers, booleans and reference ids, depending on the
    // value's tag.
    std::int32_t Int(const GraphObject& object, std::uint32_t slot) const {
        return graph.ValuesOf(object)[slot].number;
    }
    bool Bool(const GraphObject& object, std::uint32_t slot) const { return Int(object, slot) != 0; }

    // Returns false so that a caller can record the reason and give up in one statement.
    bool Fail(std::string reason) {
        error = std::move(reason);
        return false;
    }
    bool Spend(std::size_t entries);
    bool ListCount(const GraphObject& list, const GraphObject* items, std::size_t slots, std::size_t& count);
    bool MapSkins(const Value& listValue, std::vector<TempSkinData>& out);
    bool MapPatterns(const Value& listValue, std::optional<std::vector<PatternData>>& out);
    bool MapPattern(const GraphObject& object, PatternData& out);
    bool MapBools(const Value& listValue, std::optional<std::vector<bool>>& out);

    const RecordGraph& graph;
    std::size_t entriesLeft;
    std::string error;
};

// Counts entries as they are mapped, not as they are stored. If 1000 pattern slots pointed at one
// pattern with 1000 coins, the small graph would expand to 1000 + 1000 * 1000 entries. Comparing
// before subtracting keeps the unsigned remainder from wrapping.
bool Mapper::Spend(std::size_t entries) {
    if (entries > entriesLeft) return Fail("the lists hold more entries than any progress could");
    entriesLeft -= entries;
    return true;
}

// The list's count must fit its element array; spare slots after it are ignored.
bool Mapper::ListCount(const GraphObject& list, const GraphObject* items, std::size_t slots, std::size_t& count) {
    const std::int32_t size = Int(list, LIST_SIZE);
    // A list without an array is accepted when its count is 0; the caller then passes 0 slots and
    // its loop does not run.
    if (items == nullptr && size != 0) return Fail(std::string(DisplayName(list.kind)) + " has no element array");
    // The sign is tested first because a negative count would turn into a huge size_t. With 4
    // slots, counts 0 to 4 pass and 5 fails.
    if (size < 0 || static_cast<std::size_t>(size) > slots) {
        return Fail(std::string(DisplayName(list.kind)) + " count " + std::to_string(size) + " outside its array of " +
                    std::to_string(slots) + " slots");
    }
    count = static_cast<std::size_t>(size);
    // Charged before the caller reserves memory, so the reservation is bounded by the budget as
    // well as by the array.
    return Spend(count);
}

bool Mapper::Map(PlayerData& out) {
    const GraphObject* root = graph.Find(graph.rootId);
    if (root == nullptr) return Fail("the root object " + std::to_string(graph.rootId) + " is not defined");
    // A graph can be well formed and still start at another kind, so the root is checked before
    // PlayerData slots are used on it.
    if (root->kind != TypeKind::PlayerData) {
        return Fail("the root object is a " + std::string(DisplayName(root->kind)) + ", not PlayerData");
    }
    const auto values = graph.ValuesOf(*root);
    out.currStage = Int(*root, CURR_STAGE);
    out.currCoin = Int(*root, CURR_COIN);
    out.currJewel = Int(*root, CURR_JEWEL);
    out.dailyRewardGrantedCount = Int(*root, DAILY_REWARD_GRANTED_COUNT);
    out.dailyRewardLastTime = Int(*root, DAILY_REWARD_LAST_TIME);
    out.rewardedAdWatchCount = Int(*root, REWARDED_AD_WATCH_COUNT);
    out.rewardedAdFirstWatchTime = Int(*root, REWARDED_AD_FIRST_WATCH_TIME);
    out.currSkinIdx = Int(*root, CURR_SKIN_IDX);
    // Skins are mapped first, and a failure there stops the patterns from being tried. `out` may
    // then be half filled, which ReadChecked handles by dropping it.
    return MapSkins(values[CURR_SKIN_DATA], out.currSkinData) &&
           MapPatterns(values[CURR_PATTERN_DATA], out.currPatternData);
}

// A missing skin list reads as no skins, and a missing entry or name is skipped or
// empty, rather than throwing the player's whole progress away.
bool Mapper::MapSkins(const Value& listValue, std::vector<TempSkinData>& out) {
    out.clear();
    const GraphObject* list = Target(listValue);
    if (list == nullptr) return true;
    const GraphObject* items = Target(graph.ValuesOf(*list)[LIST_ITEMS]);
    std::size_t count = 0;
    if (!ListCount(*list, items, items ? items->valueCount : 0, count)) return false;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // `items` can be dereferenced here because ListCount lets a missing array through with a
        // count of 0 only.
        const GraphObject* skin = Target(graph.ValuesOf(*items)[i]);
        // Skipping closes the gap: three entries with a null in the middle give two skins, and the
        // last one moves from index 2 to 1.
        if (skin == nullptr) continue;
        TempSkinData entry;
        entry.skinIdx = Int(*skin, SKIN_IDX);
        if (const GraphObject* name = Target(graph.ValuesOf(*skin)[SKIN_NAME])) entry.skinName.assign(name->bytes);
        entry.hasCustomTrail = Bool(*skin, HAS_CUSTOM_TRAIL);
        out.push_back(std::move(entry));
    }
    return true;
}

// Unlike the skin list, a missing pattern list stays distinct from an empty one: null gives no
// value, a list with count 0 gives an empty vector. The writer keeps the same distinction.
bool Mapper::MapPatterns(const Value& listValue, std::optional<std::vector<PatternData>>& out) {
    out.reset();
    const GraphObject* list = Target(listValue);
    if (list == nullptr) return true;
    const GraphObject* items = Target(graph.ValuesOf(*list)[LIST_ITEMS]);
    std::size_t count = 0;
    if (!ListCount(*list, items, items ? items->valueCount : 0, count)) return false;
    out.emplace();
    out->reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const GraphObject* pattern = Target(graph.ValuesOf(*items)[i]);
        if (pattern == nullptr) continue;
        PatternData entry;
        // A null entry is skipped, but an entry that is present and cannot be mapped fails the
        // whole read.
        if (!MapPattern(*pattern, entry)) return false;
        out->push_back(std::move(entry));
    }
    return true;
}

bool Mapper::MapPattern(const GraphObject& object, PatternData& out) {
    const auto values = graph.ValuesOf(object);
    // The enumeration value is boxed, so its number is one reference away, in the single slot of
    // the object found here.
    const GraphObject* type = Target(values[PATTERN_TYPE]);
    if (type == nullptr) return Fail("PatternData.patternType is null");
    out.patternType = static_cast<PatternType>(Int(*type, ENUM_VALUE));
    out.patternTypeSubIdx = Int(object, PATTERN_TYPE_SUB_IDX);
    out.patternLayoutIdx = Int(object, PATTERN_LAYOUT_IDX);
    out.isInversed = Bool(object, IS_INVERSED);
    return MapBools(values[COINS_ACQUIRED], out.coinsAcquired);
}

bool Mapper::MapBools(const Value& listValue, std::optional<std::vector<bool>>& out) {
    out.reset();
    const GraphObject* list = Target(listValue);
    if (list == nullptr) return true;
    const GraphObject* items = Target(graph.ValuesOf(*list)[LIST_ITEMS]);
    std::size_t count = 0;
    // A bool array keeps its elements as raw bytes instead of values, so its slots are counted by
    // byte length. Five coins in an array of 8 bytes give count 5, and the last 3 bytes are not
    // looked at.
    if (!ListCount(*list, items, items ? items->bytes.size() : 0, count)) return false;
    out.emplace(count);
    for (std::size_t i = 0; i < count; ++i) (*out)[i] = items->bytes[i] != 0;
    return true;
}

// Runs the two stages, graph first and mapping second. The record is built in a local and moved
// into the result at the very end, so a failed read carries an error and no partial data.
ReadResult ReadChecked(std::string_view bytes, const ReadLimits& limits) {
    ReadResult result;
    RecordGraph graph;
    if (!ReadRecordGraph(bytes, limits, graph, result.error)) return result;
    PlayerData data;
    // The slot limit given to the graph reader also serves as the budget for mapped entries.
    Mapper mapper(graph, limits.maxTotalSlots);
    if (!mapper.Map(data)) {
        result.error = mapper.Error();
        return result;
    }
    result.playerData = std::move(data);
    return result;
}

}  // namespace

ReadResult ReadPlayerData(std::string_view bytes, const ReadLimits& limits) {
    // Keeps the promise not to throw. The graph and the partial record are already destroyed when
    // the handler runs, so their memory is free again before the message is built.
    try {
        return ReadChecked(bytes, limits);
    } catch (const std::exception& failure) {  // only allocation can throw here
        ReadResult result;
        result.error = std::string("out of memory while reading: ") + failure.what();
        return result;
    }
}

}  // namespace moonhop::nrbf
