#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ease.h"

namespace engine {

/// What a clip track changes on its object.
enum class TrackProperty { Position, Scale, Rotation, Alpha, Color, Active, Sprite };

struct AnimKey {
    float time = 0;
    float value[4] = {};  // position/scale xyz, rotation or alpha in [0], colour rgba, active in [0]
    std::string sprite;
    Ease ease = Ease::Linear;  // of the segment from this key to the next
};

struct AnimTrack {
    std::string path;  // child path under the animated object ("" for the object itself)
    TrackProperty property = TrackProperty::Position;
    std::vector<AnimKey> keys;  // sorted by time
};

struct AnimEvent {
    float time = 0;
    std::string name;
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // sorted by time
};

struct AnimParameter {
    enum class Type { Trigger, Float };
    std::string name;
    Type type = Type::Trigger;
    float defaultValue = 0;
};

struct AnimState {
    std::string name;
    int clip = -1;  // -1: an empty state of one second
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed
};

struct AnimTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    int trigger = -1;     // parameter index, -1: none
    float exitTime = -1;  // normalized time of `from` to wait for, < 0: none
    bool toSelf = true;   // an any-state transition may restart the state it is in
};

/// A state machine with its clips, shared by every animator that plays it. Read-only once
/// loaded; made from JSON (the format is in engine/anim/README.md).
class AnimatorController {
public:
    /// Null on a bad controller; the problem, naming `source` and the entry, is logged
    /// once and also written to `error` when given.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json, std::string_view source,
                                                              std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> FromText(std::string_view text, std::string_view source,
                                                              std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> FromFile(const std::filesystem::path& file,
                                                              std::string* error = nullptr);

    const std::string& Source() const { return source; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    std::string source;
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimClip> clips;
    std::vector<AnimTransition> transitions;  // any-state ones first, then in file order
    int defaultState = 0;
};

}  // namespace engine
