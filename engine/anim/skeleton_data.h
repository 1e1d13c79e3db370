#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// One drawn part of a skeleton in its setup pose. Slots draw in list order, first at the back.
struct SkeletonSlotData {
    std::string name;
    std::string attachment;  // sprite name shown by default; empty: nothing
    Vec3 position;
    float rotation = 0;
    Vec3 scale = Vec3::One();
    Color color = Color::White();
};

/// A named set of attachments that replaces the default ones of the slots it names.
struct SkeletonSkin {
    std::string name;
    std::vector<std::pair<int, std::string>> attachments;  // slot index, sprite name
    const std::string* AttachmentFor(int slot) const;
};

/// Slots and skins of a skeleton, shared by every skeleton that shows it (format in
/// engine/anim/README.md).
class SkeletonData {
public:
    /// Null on bad data; the problem, naming `source`, is logged once and written to `error`.
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& json, std::string_view source,
                                                        std::string* error = nullptr);
    static std::shared_ptr<const SkeletonData> FromText(std::string_view text, std::string_view source,
                                                        std::string* error = nullptr);
    static std::shared_ptr<const SkeletonData> FromFile(const std::filesystem::path& file,
                                                        std::string* error = nullptr);

    int FindSlot(std::string_view name) const;
    const SkeletonSkin* FindSkin(std::string_view name) const;

    std::string source;
    std::vector<SkeletonSlotData> slots;
    std::vector<SkeletonSkin> skins;
};

}  // namespace engine
