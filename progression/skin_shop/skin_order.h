#pragma once
#include <vector>

#include "vocabulary/skin_data.h"

namespace moonhop {

/// The carousel's order: the normal skins by number (slot = number), then the special ones
/// by ascending number.
std::vector<SkinData> SkinsInSlotOrder(std::vector<SkinData> skins);

}  // namespace moonhop
