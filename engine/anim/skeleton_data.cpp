/*
 * Loads skeleton data from JSON and checks its slots and skins on the way. FromFile passes the
 * text to FromText, which parses it and calls FromJson; a problem found at any of these steps goes
 * to Report and gives null. Slots are read before skins, because skins store slot indices found by
 * name. The readers stop by throwing through Fail, which Guarded catches, so a half-filled object
 * is never returned.
 */
#include "engine/anim/skeleton_data.h"

#include <nlohmann/json.hpp>

#include "engine/anim/json_content.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

using nlohmann::json;

using anim_content::Fail;

// A single number sets x and y and keeps the fallback's z: a scale of 2 gives (2, 2, 1), and [2,
// 3] gives (2, 3, 1).
Vec3 ReadVec(const json& v, Vec3 fallback, const std::string& where) {
    if (v.is_number()) return {v.get<float>(), v.get<float>(), fallback.z};
    // Type and size are tested first because indexing a const JSON array past its end is
    // undefined.
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
        (v.size() == 3 && !v[2].is_number())) {
        Fail(where + ": must be a list of 2 or 3 numbers");
    }
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fallback.z};
}

SkeletonSlotData ReadSlot(const json& j, size_t index) {
    // Errors name the slot by index until its name is known, then by both.
    std::string where = "slot " + std::to_string(index);
    if (!j.is_object()) Fail(where + ": must be an object");
    SkeletonSlotData slot;
    auto name = j.find("name");
    // The chain stops before get_ref on a non-string, which would throw the library's less helpful
    // message.
    if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        Fail(where + ": needs a \"name\"");
    }
    slot.name = name->get<std::string>();
    where += " (\"" + slot.name + "\")";
    // From here on the fields are optional, and an absent one keeps the default in
    // SkeletonSlotData.
    if (auto a = j.find("attachment"); a != j.end()) {
        if (!a->is_string()) Fail(where + ": \"attachment\" must be a sprite name");
        slot.attachment = a->get<std::string>();
    }
    if (auto p = j.find("position"); p != j.end()) slot.position = ReadVec(*p, {}, where + " position");
    if (auto s = j.find("scale"); s != j.end()) slot.scale = ReadVec(*s, Vec3::One(), where + " scale");
    if (auto r = j.find("rotation"); r != j.end()) {
        if (!r->is_number()) Fail(where + ": \"rotation\" must be a number");
        slot.rotation = r->get<float>();
    }
    if (auto c = j.find("color"); c != j.end()) {
        // Length 7 is the hash sign and three two-digit channels; 9 adds alpha.
        if (!c->is_string() ||
            (c->get_ref<const std::string&>().size() != 7 && c->get_ref<const std::string&>().size() != 9)) {
            Fail(where + ": \"color\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        slot.color = Color::FromHex(c->get_ref<const std::string&>().c_str());
    }
    return slot;
}

// Needs `data` to hold all slots and the skins read so far, for the unknown-slot and duplicate
// tests.
SkeletonSkin ReadSkin(const json& j, size_t index, const SkeletonData& data) {
    std::string where = "skin " + std::to_string(index);
    if (!j.is_object()) Fail(where + ": must be an object");
    SkeletonSkin skin;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        Fail(where + ": needs a \"name\"");
    }
    skin.name = name->get<std::string>();
    where = "skin \"" + skin.name + "\"";
    if (data.FindSkin(skin.name)) Fail(where + ": defined twice");
    auto attachments = j.find("attachments");
    if (attachments == j.end() || !attachments->is_object())
        Fail(where + ": \"attachments\" must map slots to sprites");
    for (const auto& [slotName, sprite] : attachments->items()) {
        // Names become indices here, so applying a skin needs no slot search.
        int slot = data.FindSlot(slotName);
        if (slot < 0) Fail(where + ": unknown slot \"" + slotName + "\"");
        if (!sprite.is_string()) Fail(where + ": the attachment of \"" + slotName + "\" must be a sprite name");
        skin.attachments.emplace_back(slot, sprite.get<std::string>());
    }
    return skin;
}

void Report(std::string_view source, const std::string& problem, std::string* error) {
    // The whole message is also the log key, so loading the same bad file again adds no second
    // entry, while `error` is filled in each time.
    std::string message = "skeleton: " + std::string(source) + ": " + problem;
    log::Once(message, LogLevel::Error, message);
    if (error) *error = message;
}

}  // namespace

// A pointer rather than a string, so that a slot the skin leaves out (null) differs from one it
// gives an empty attachment.
const std::string* SkeletonSkin::AttachmentFor(int slot) const {
    for (const auto& [s, sprite] : attachments) {
        if (s == slot) return &sprite;
    }
    return nullptr;
}

// Loading rejects duplicate names, so in loaded data the first match is the only one.
int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The result points into `skins` and would dangle if that vector grew; Skeleton keeps it alongside
// its shared pointer to the const data.
const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const json& j, std::string_view source, std::string* error) {
    auto data = std::make_shared<SkeletonData>();
    data->source = source;
    return anim_content::Guarded<SkeletonData>(
        [&]() -> std::shared_ptr<const SkeletonData> {
            if (!j.is_object()) Fail("the skeleton must be a JSON object");
            auto slotList = j.find("slots");
            if (slotList == j.end() || !slotList->is_array() || slotList->empty())
                Fail("\"slots\" must be a list of at least one slot");
            for (size_t i = 0; i < slotList->size(); ++i) {
                SkeletonSlotData slot = ReadSlot((*slotList)[i], i);
                // Tested before the push, or the slot would find itself.
                if (data->FindSlot(slot.name) >= 0) Fail("slot \"" + slot.name + "\" is defined twice");
                data->slots.push_back(std::move(slot));
            }
            if (auto skinList = j.find("skins"); skinList != j.end()) {
                if (!skinList->is_array()) Fail("\"skins\" must be a list");
                // ReadSkin finishes before push_back adds its result, so its duplicate test sees
                // only earlier skins.
                for (size_t i = 0; i < skinList->size(); ++i) data->skins.push_back(ReadSkin((*skinList)[i], i, *data));
            }
            return data;
        },
        [&](const std::string& problem) { Report(source, problem, error); });
}

std::shared_ptr<const SkeletonData> SkeletonData::FromText(std::string_view text, std::string_view source,
                                                           std::string* error) {
    // Text that does not parse is reported by the last lambda and bad content inside FromJson, so
    // one failure is not reported twice.
    return anim_content::FromText<SkeletonData>(
        text, [&](const json& j) { return FromJson(j, source, error); },
        [&](const std::string& problem) { Report(source, problem, error); });
}

std::shared_ptr<const SkeletonData> SkeletonData::FromFile(const std::filesystem::path& file, std::string* error) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        Report(file.string(), "cannot be read", error);
        return nullptr;
    }
    // Later messages carry only the file name as source, while the unreadable case above gives the
    // path as passed in.
    return FromText(*text, file.filename().string(), error);
}

}  // namespace engine
