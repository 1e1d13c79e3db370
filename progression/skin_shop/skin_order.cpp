/*
 * Sorts skins for the carousel, normal before special, each group ascending: special 2, normal 5,
 * normal 1 becomes 1, 5, 2.
 */
#include "progression/skin_shop/skin_order.h"

#include <algorithm>

namespace moonhop {

std::vector<SkinData> SkinsInSlotOrder(std::vector<SkinData> skins) {
    std::stable_sort(skins.begin(), skins.end(), [](const SkinData& a, const SkinData& b) {
        if (a.hasCustomTrail != b.hasCustomTrail) return !a.hasCustomTrail;
        return a.skinIdx < b.skinIdx;
    });
    return skins;
}

}  // namespace moonhop
