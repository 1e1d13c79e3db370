#pragma once
#include <string>
#include <string_view>

#include "game/nrbf/nrbf.h"

// The canonical JSON of a progress record, as the reference peer prints it: one object,
// no whitespace, fields in declaration order, lists as arrays of their entries, absent
// lists as null, patternType as its number, only '"', '\' and control characters escaped.

namespace moonhop::nrbf {

/// The record as one line of canonical JSON, without the final newline.
std::string ToCanonicalJson(const PlayerData& data);

/// Reads a record from JSON with exactly the canonical fields (in any order). Never throws.
ReadResult FromCanonicalJson(std::string_view text);

}  // namespace moonhop::nrbf
