/*
 * Converts a player record to compact JSON and back. The writer appends fields to one string in a
 * fixed order without whitespace, so equal records give equal text. The reader parses with
 * nlohmann::json, then walks the tree through JsonReader, which accepts exactly the expected
 * fields and keeps the first error. The field names appear both in the writer and in the reader's
 * KEYS arrays, so a field added to one must be added to the other or the output can no longer be
 * read back.
 */
#include "game/nrbf/canonical_json.h"

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace moonhop::nrbf {

namespace {

// Short escapes are used where JSON has them, and other control characters become a four-digit
// escape with lowercase hex digits. The choice is fixed so that a string has one written form.
void AppendString(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    // The two hex digits of the byte: 0x1F ends up as 1 then f.
                    out.push_back(HEX[(c >> 4) & 0xF]);
                    out.push_back(HEX[c & 0xF]);
                } else {
                    out.push_back(c);  // everything else, non-ASCII too, as raw UTF-8
                }
        }
    }
    out.push_back('"');
}

// Starts with a comma, so it can't write an object's first field; callers write that one by hand
// along with the brace. The name is not escaped and must therefore be plain text.
void AppendField(std::string& out, std::string_view name) {
    out += ",\"";
    out += name;
    out += "\":";
}

void AppendInt(std::string& out, std::string_view name, std::int32_t value) {
    AppendField(out, name);
    out += std::to_string(value);
}

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

void AppendSkin(std::string& out, const TempSkinData& skin) {
    out += "{\"skinIdx\":";
    out += std::to_string(skin.skinIdx);
    AppendField(out, "skinName");
    AppendString(out, skin.skinName);
    AppendField(out, "hasCustomTrail");
    AppendBool(out, skin.hasCustomTrail);
    out.push_back('}');
}

void AppendPattern(std::string& out, const PatternData& pattern) {
    out += "{\"patternType\":";
    out += std::to_string(static_cast<std::int32_t>(pattern.patternType));
    AppendInt(out, "patternTypeSubIdx", pattern.patternTypeSubIdx);
    AppendInt(out, "patternLayoutIdx", pattern.patternLayoutIdx);
    AppendField(out, "isInversed");
    AppendBool(out, pattern.isInversed);
    AppendField(out, "coinsAcquired");
    // An unset list is written as null and an empty one as [], and the reader keeps the two apart.
    if (!pattern.coinsAcquired) {
        out += "null";
    } else {
        out.push_back('[');
        for (std::size_t i = 0; i < pattern.coinsAcquired->size(); ++i) {
            if (i > 0) out.push_back(',');
            AppendBool(out, (*pattern.coinsAcquired)[i]);
        }
        out.push_back(']');
    }
    out.push_back('}');
}

// ---- reading ------------------------------------------------------------------------

using Json = nlohmann::json;

// Each method returns false on failure, so checks can be chained with || and stop at the first
// problem. Output arguments may be partly filled by then, and the caller must discard them.
struct JsonReader {
    std::string error;

    bool Fail(std::string reason) {
        // Keeps the first reason. The false return lets callers fail and return in one statement.
        if (error.empty()) error = std::move(reason);
        return false;
    }

    /// The object must hold exactly these keys.
    template <std::size_t N>
    bool Keys(const Json& object, std::string_view what, const std::array<std::string_view, N>& keys) {
        if (!object.is_object()) return Fail(std::string(what) + ": expected an object");
        // The first pass rejects names that aren't expected and the second finds those that are
        // absent; together they require an exact match.
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (std::string_view name : keys) known = known || key == name;
            if (!known) return Fail(std::string(what) + ": unknown field '" + key + "'");
        }
        // Once this has passed, the later at() calls find their keys; at() throws on a missing
        // one.
        for (std::string_view name : keys) {
            if (!object.contains(name)) return Fail(std::string(what) + ": missing field '" + std::string(name) + "'");
        }
        return true;
    }

    // The key must already be known to exist. A number written with a fraction, such as 1.0, is
    // refused because the parser stores it as floating point.
    bool Int(const Json& object, std::string_view name, std::int32_t& out) {
        const Json& value = object.at(name);
        // Non-negative numbers are stored as unsigned and need their own comparison:
        // 18446744073709551615 read as signed 64-bit would turn into -1 and wrongly pass.
        // 3000000000 is refused as too large.
        const bool fits =
            value.is_number_integer() &&
            (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                        : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                              value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!fits) return Fail(std::string(name) + ": expected a 32-bit integer");
        // The range check above makes this narrowing exact.
        out = static_cast<std::int32_t>(value.get<std::int64_t>());
        return true;
    }

    bool Bool(const Json& value, std::string_view name, bool& out) {
        if (!value.is_boolean()) return Fail(std::string(name) + ": expected true or false");
        out = value.get<bool>();
        return true;
    }

    bool Array(const Json& value, std::string_view name) {
        // The right side runs only when the value isn't an array, and then yields false after
        // recording the reason.
        return value.is_array() || Fail(std::string(name) + ": expected an array");
    }

    bool Skin(const Json& value, TempSkinData& out) {
        static constexpr std::array<std::string_view, 3> KEYS = {"skinIdx", "skinName", "hasCustomTrail"};
        // Keys comes first in the chain because Int and the at() calls below rely on the fields
        // being there.
        if (!Keys(value, "currSkinData entry", KEYS) || !Int(value, "skinIdx", out.skinIdx)) return false;
        if (!value.at("skinName").is_string()) return Fail("skinName: expected a string");
        out.skinName = value.at("skinName").get<std::string>();
        return Bool(value.at("hasCustomTrail"), "hasCustomTrail", out.hasCustomTrail);
    }

    bool Pattern(const Json& value, PatternData& out) {
        static constexpr std::array<std::string_view, 5> KEYS = {"patternType", "patternTypeSubIdx", "patternLayoutIdx",
                                                                 "isInversed", "coinsAcquired"};
        // Int writes to a 32-bit integer, so the enum is read through this variable and cast once
        // the plain fields have passed.
        std::int32_t type = 0;
        if (!Keys(value, "currPatternData entry", KEYS) || !Int(value, "patternType", type) ||
            !Int(value, "patternTypeSubIdx", out.patternTypeSubIdx) ||
            !Int(value, "patternLayoutIdx", out.patternLayoutIdx) ||
            !Bool(value.at("isInversed"), "isInversed", out.isInversed)) {
            return false;
        }
        out.patternType = static_cast<PatternType>(type);
        const Json& coins = value.at("coinsAcquired");
        // Null leaves the list unset. This relies on being given a fresh PatternData, as Player
        // does.
        if (coins.is_null()) return true;
        if (!Array(coins, "coinsAcquired")) return false;
        // Sized up front so entries can be assigned by index. An empty array still creates a list,
        // which is then written back as [].
        out.coinsAcquired.emplace(coins.size());
        for (std::size_t i = 0; i < coins.size(); ++i) {
            bool coin = false;
            if (!Bool(coins[i], "coinsAcquired entry", coin)) return false;
            (*out.coinsAcquired)[i] = coin;
        }
        return true;
    }

    bool Player(const Json& value, PlayerData& out) {
        static constexpr std::array<std::string_view, 10> KEYS = {"currStage",
                                                                  "currCoin",
                                                                  "currJewel",
                                                                  "currSkinData",
                                                                  "currPatternData",
                                                                  "dailyRewardGrantedCount",
                                                                  "dailyRewardLastTime",
                                                                  "rewardedAdWatchCount",
                                                                  "rewardedAdFirstWatchTime",
                                                                  "currSkinIdx"};
        if (!Keys(value, "the record", KEYS) || !Int(value, "currStage", out.currStage) ||
            !Int(value, "currCoin", out.currCoin) || !Int(value, "currJewel", out.currJewel) ||
            !Int(value, "dailyRewardGrantedCount", out.dailyRewardGrantedCount) ||
            !Int(value, "dailyRewardLastTime", out.dailyRewardLastTime) ||
            !Int(value, "rewardedAdWatchCount", out.rewardedAdWatchCount) ||
            !Int(value, "rewardedAdFirstWatchTime", out.rewardedAdFirstWatchTime) ||
            !Int(value, "currSkinIdx", out.currSkinIdx) || !Array(value.at("currSkinData"), "currSkinData")) {
            return false;
        }
        for (const Json& entry : value.at("currSkinData")) {
            // The new entry is filled in place through the reference emplace_back returns, which
            // is used before the next append could move it. A bad entry stays in the list, but the
            // whole record is then dropped.
            if (!Skin(entry, out.currSkinData.emplace_back())) return false;
        }
        const Json& patterns = value.at("currPatternData");
        // Null means no pattern list at all, unlike an empty array, and is a valid record.
        if (patterns.is_null()) return true;
        if (!Array(patterns, "currPatternData")) return false;
        // Created before the loop, so an empty array still counts as a present list.
        out.currPatternData.emplace();
        for (const Json& entry : patterns) {
            if (!Pattern(entry, out.currPatternData->emplace_back())) return false;
        }
        return true;
    }
};

}  // namespace

std::string ToCanonicalJson(const PlayerData& data) {
    std::string out;
    // Only an estimate to reduce reallocations: ten skins reserve 896 bytes, and the string grows
    // beyond that if needed.
    out.reserve(256 + 64 * data.currSkinData.size());
    // The first field is written by hand, since AppendField would put a comma before it.
    out += "{\"currStage\":" + std::to_string(data.currStage);
    AppendInt(out, "currCoin", data.currCoin);
    AppendInt(out, "currJewel", data.currJewel);
    AppendField(out, "currSkinData");
    out.push_back('[');
    for (std::size_t i = 0; i < data.currSkinData.size(); ++i) {
        if (i > 0) out.push_back(',');
        AppendSkin(out, data.currSkinData[i]);
    }
    out.push_back(']');
    AppendField(out, "currPatternData");
    if (!data.currPatternData) {
        out += "null";
    } else {
        out.push_back('[');
        for (std::size_t i = 0; i < data.currPatternData->size(); ++i) {
            if (i > 0) out.push_back(',');
            AppendPattern(out, (*data.currPatternData)[i]);
        }
        out.push_back(']');
    }
    AppendInt(out, "dailyRewardGrantedCount", data.dailyRewardGrantedCount);
    AppendInt(out, "dailyRewardLastTime", data.dailyRewardLastTime);
    AppendInt(out, "rewardedAdWatchCount", data.rewardedAdWatchCount);
    AppendInt(out, "rewardedAdFirstWatchTime", data.rewardedAdFirstWatchTime);
    AppendInt(out, "currSkinIdx", data.currSkinIdx);
    out.push_back('}');
    return out;
}

ReadResult FromCanonicalJson(std::string_view text) {
    ReadResult result;
    // Json::parse throws on malformed text, and the catch turns this into an error result, so
    // callers need only look at the result.
    try {
        const Json value = Json::parse(text);
        JsonReader reader;
        PlayerData data;
        // The record is filled in a local and moved out only on full success, so a failed read
        // never hands back a half-filled one.
        if (reader.Player(value, data)) result.playerData = std::move(data);
        else result.error = reader.error;
    } catch (const std::exception& failure) {
        result.error = std::string("not valid JSON: ") + failure.what();
    }
    return result;
}

}  // namespace moonhop::nrbf
