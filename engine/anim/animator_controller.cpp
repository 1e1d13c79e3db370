/*
 * Turns JSON into an AnimatorController, checking it fully so that the animator can use its
 * indices and key lists without further tests. Parameters are read first, then clips, states and
 * transitions, because the later parts refer to the earlier ones by name and the names become
 * indices here. The readers call Fail at the first problem and count on it not to return; FromJson
 * wraps them in a guard that passes the problem to Report. FromFile and FromText lead into
 * FromJson, so content from any source meets the same rules.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/json_content.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

using nlohmann::json;

using anim_content::Fail;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Relies on Fail not returning, since the iterator is dereferenced right after. The `where` text
// names the place in the file and goes in front of each message.
const json& Need(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) Fail(where + ": missing \"" + key + "\"");
    return *it;
}

// An empty string is refused like a wrong type, so no clip, state, parameter or event has an empty
// name.
std::string NeedString(const json& object, const char* key, const std::string& where) {
    const json& v = Need(object, key, where);
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(where + ": \"" + key + "\" must be a name");
    return v.get<std::string>();
}

// The fallback is for an absent key only. One that is present with another type, null included,
// fails, so a slip in the file doesn't quietly become the default.
float NumberOr(const json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(where + ": \"" + key + "\" must be a number");
    return it->get<float>();
}

std::optional<TrackProperty> PropertyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, TrackProperty> NAMES[] = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale}, {"rotation", TrackProperty::Rotation},
        {"alpha", TrackProperty::Alpha},       {"color", TrackProperty::Color}, {"active", TrackProperty::Active},
        {"sprite", TrackProperty::Sprite},
    };
    // The match is exact, case included.
    for (auto [n, p] : NAMES) {
        if (n == name) return p;
    }
    return std::nullopt;
}

// The count is checked before anything is written, so maxCount must not exceed the room at `out`.
// Entries the list leaves out keep what the caller put there, which is how ReadValue supplies its
// defaults.
void ReadNumbers(const json& v, float* out, size_t minCount, size_t maxCount, const std::string& where) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        Fail(where + ": value must be a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
             " numbers");
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) Fail(where + ": value must hold numbers only");
        out[i] = v[i].get<float>();
    }
}

// Fills the parts of the key that ApplyTrack reads for this property. The default for an optional
// last number has to be set before ReadNumbers: position [3, 4] becomes 3, 4, 0 and scale [2, 3]
// becomes 2, 3, 1.
void ReadValue(const json& v, TrackProperty property, AnimKey& key, const std::string& where) {
    switch (property) {
        case TrackProperty::Position:
            key.value[2] = 0;
            ReadNumbers(v, key.value, 2, 3, where);
            return;
        case TrackProperty::Scale:
            // A single number scales evenly: 1.5 becomes 1.5, 1.5, 1.5, the third axis included,
            // while a list of two leaves that at 1.
            if (v.is_number()) {
                key.value[0] = key.value[1] = key.value[2] = v.get<float>();
                return;
            }
            key.value[2] = 1;
            ReadNumbers(v, key.value, 2, 3, where);
            return;
        case TrackProperty::Rotation:
        case TrackProperty::Alpha:
            if (!v.is_number()) Fail(where + ": value must be a number");
            key.value[0] = v.get<float>();
            return;
        case TrackProperty::Color:
            if (v.is_string()) {
                const std::string& hex = v.get_ref<const std::string&>();
                // The length counts the leading #, so 7 characters carry no alpha and 9 do.
                if (hex.size() != 7 && hex.size() != 9) Fail(where + ": colour must be \"#RRGGBB\" or \"#RRGGBBAA\"");
                Color c = Color::FromHex(hex.c_str());
                key.value[0] = c.r, key.value[1] = c.g, key.value[2] = c.b, key.value[3] = c.a;
                return;
            }
            key.value[3] = 1;
            ReadNumbers(v, key.value, 3, 4, where);
            return;
        case TrackProperty::Active:
            if (!v.is_boolean()) Fail(where + ": value must be true or false");
            // Stored as a number like the other values; ApplyTrack reads anything but 0 as active.
            key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
            return;
        case TrackProperty::Sprite:
            if (!v.is_string()) Fail(where + ": value must be a sprite name");
            key.sprite = v.get<std::string>();
            return;
    }
}

AnimTrack ReadTrack(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where + ": must be an object");
    AnimTrack track;
    // Without a path the string stays empty, which Resolve takes as the animator's own object.
    if (auto it = j.find("path"); it != j.end()) {
        if (!it->is_string()) Fail(where + ": \"path\" must be a string");
        track.path = it->get<std::string>();
    }
    std::string property = NeedString(j, "property", where);
    auto p = PropertyFromName(property);
    if (!p) Fail(where + ": unknown property " + Quoted(property));
    track.property = *p;
    const json& keys = Need(j, "keys", where);
    // At least one key is a rule others lean on: ReadClip takes the last key's time and ApplyTrack
    // indexes the list without looking at its size.
    if (!keys.is_array() || keys.empty()) Fail(where + ": \"keys\" must be a list of at least one key");
    for (size_t k = 0; k < keys.size(); ++k) {
        std::string at = where + " key " + std::to_string(k);
        if (!keys[k].is_object()) Fail(at + ": must be an object");
        AnimKey key;
        key.time = NumberOr(keys[k], "t", 0, at);
        // ApplyTrack searches forward and needs this order. Equal times pass and make a jump, as
        // the later key takes over at that moment. A key without "t" counts as 0, so it fails
        // after one at 1.
        if (!track.keys.empty() && key.time < track.keys.back().time) Fail(at + ": keys must be in time order");
        ReadValue(Need(keys[k], "value", at), track.property, key, at);
        // The ease shapes the stretch from this key to the next, so on the last key it has no
        // effect.
        if (auto e = keys[k].find("ease"); e != keys[k].end()) {
            auto ease = e->is_string() ? EaseFromName(e->get<std::string>()) : std::nullopt;
            if (!ease) Fail(at + ": unknown ease " + e->dump());
            key.ease = *ease;
        }
        track.keys.push_back(std::move(key));
    }
    return track;
}

AnimClip ReadClip(const json& j, size_t index) {
    std::string where = "clip " + std::to_string(index);
    if (!j.is_object()) Fail(where + ": must be an object");
    AnimClip clip;
    clip.name = NeedString(j, "name", where);
    where = "clip " + Quoted(clip.name);
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) Fail(where + ": \"loop\" must be true or false");
        clip.loop = it->get<bool>();
    }
    // Gathers the latest time of any key or event, which becomes the default length and the least
    // one allowed.
    float last = 0;
    if (auto it = j.find("tracks"); it != j.end()) {
        if (!it->is_array()) Fail(where + ": \"tracks\" must be a list");
        for (size_t t = 0; t < it->size(); ++t) {
            clip.tracks.push_back(ReadTrack((*it)[t], where + " track " + std::to_string(t)));
            last = std::max(last, clip.tracks.back().keys.back().time);
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) Fail(where + ": \"events\" must be a list");
        for (size_t e = 0; e < it->size(); ++e) {
            std::string at = where + " event " + std::to_string(e);
            if (!(*it)[e].is_object()) Fail(at + ": must be an object");
            AnimEvent ev{NumberOr((*it)[e], "t", 0, at), NeedString((*it)[e], "name", at)};
            if (ev.time < 0) Fail(at + ": time must not be negative");
            last = std::max(last, ev.time);
            clip.events.push_back(std::move(ev));
        }
        // FireEvents walks the list in order, so sorting makes operations run in time order. The
        // sort is stable so that events at the same time run in the order the file gives them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    // With a last key at 0.4 and an event at 0.6 the length is 0.6 by default; giving 1 adds a
    // rest of 0.4 before a loop starts again. Giving 0.5 fails, because a pass would end before
    // the event.
    clip.length = NumberOr(j, "length", last, where);
    if (clip.length < last) Fail(where + ": \"length\" is shorter than its last key or event");
    // A clip of a single pose still needs a length for normalized time to grow past 1.
    clip.length = std::max(clip.length, 1e-3f);
    return clip;
}

// Returns -1 for an unknown name. The readers also call it on the half-built list, to find
// duplicates and to turn names into indices.
int IndexOf(const std::vector<AnimState>& states, std::string_view name) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void ReadParameters(const json& j, AnimatorController& c) {
    auto it = j.find("parameters");
    if (it == j.end()) return;
    if (!it->is_array()) Fail("\"parameters\" must be a list");
    for (size_t i = 0; i < it->size(); ++i) {
        std::string where = "parameter " + std::to_string(i);
        const json& p = (*it)[i];
        if (!p.is_object()) Fail(where + ": must be an object");
        AnimParameter param;
        param.name = NeedString(p, "name", where);
        std::string type = NeedString(p, "type", where);
        if (type == "trigger") {
            param.type = AnimParameter::Type::Trigger;
        } else if (type == "float") {
            param.type = AnimParameter::Type::Float;
            param.defaultValue = NumberOr(p, "default", 0, where);
        } else {
            Fail(where + ": type must be \"trigger\" or \"float\", not " + Quoted(type));
        }
        // Triggers and floats share one set of names, because FindParameter looks by name alone
        // and would never reach the second.
        if (c.FindParameter(param.name) >= 0) Fail(where + ": " + Quoted(param.name) + " is defined twice");
        c.parameters.push_back(std::move(param));
    }
}

// Needs the parameters and clips in place already, as both are looked up here by name.
void ReadStates(const json& j, AnimatorController& c) {
    const json& states = Need(j, "states", "controller");
    if (!states.is_array() || states.empty()) Fail("\"states\" must be a list of at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string where = "state " + std::to_string(i);
        const json& s = states[i];
        if (!s.is_object()) Fail(where + ": must be an object");
        AnimState state;
        state.name = NeedString(s, "name", where);
        where += " (" + Quoted(state.name) + ")";
        if (IndexOf(c.states, state.name) >= 0) Fail(where + ": the name is used twice");
        // A state may go without a clip; it then shows nothing new and its time counts in seconds.
        // A clip name that is given must exist.
        if (auto it = s.find("clip"); it != s.end()) {
            if (!it->is_string()) Fail(where + ": \"clip\" must be a clip name");
            auto found = std::find_if(c.clips.begin(), c.clips.end(),
                                      [&](const AnimClip& clip) { return clip.name == it->get<std::string>(); });
            if (found == c.clips.end()) Fail(where + ": unknown clip " + it->dump());
            state.clip = static_cast<int>(found - c.clips.begin());
        }
        state.speed = NumberOr(s, "speed", 1, where);
        if (auto it = s.find("speedParameter"); it != s.end()) {
            int p = it->is_string() ? c.FindParameter(it->get<std::string>()) : -1;
            // The type matters as well as the name: a trigger's value is 0 or 1 and would stop and
            // start the state.
            if (p < 0 || c.parameters[p].type != AnimParameter::Type::Float) {
                Fail(where + ": \"speedParameter\" must name a float parameter, not " + it->dump());
            }
            state.speedParameter = p;
        }
        c.states.push_back(std::move(state));
    }
    if (auto it = j.find("defaultState"); it != j.end()) {
        // A value that isn't a string takes the same path as an unknown name, so both end in one
        // message.
        c.defaultState = it->is_string() ? IndexOf(c.states, it->get<std::string>()) : -1;
        if (c.defaultState < 0) Fail("\"defaultState\" names no state: " + it->dump());
    }
}

void ReadTransitions(const json& j, AnimatorController& c) {
    auto it = j.find("transitions");
    if (it == j.end()) return;
    if (!it->is_array()) Fail("\"transitions\" must be a list");
    // Kept in two lists so that transitions from any state can be put ahead of the others,
    // whatever their order in the file.
    std::vector<AnimTransition> any, specific;
    for (size_t i = 0; i < it->size(); ++i) {
        std::string where = "transition " + std::to_string(i);
        const json& t = (*it)[i];
        if (!t.is_object()) Fail(where + ": must be an object");
        AnimTransition tr;
        std::string from = NeedString(t, "from", where);
        // "any" is reserved here: a state of that name can be a target but not a source. For it
        // tr.from is left alone, and the checks below take a value under 0 to mean any state.
        if (from != "any") {
            tr.from = IndexOf(c.states, from);
            if (tr.from < 0) Fail(where + ": unknown state " + Quoted(from));
        }
        std::string to = NeedString(t, "to", where);
        tr.to = IndexOf(c.states, to);
        if (tr.to < 0) Fail(where + ": unknown state " + Quoted(to));
        if (auto trig = t.find("trigger"); trig != t.end()) {
            tr.trigger = trig->is_string() ? c.FindParameter(trig->get<std::string>()) : -1;
            if (tr.trigger < 0 || c.parameters[tr.trigger].type != AnimParameter::Type::Trigger) {
                Fail(where + ": \"trigger\" must name a trigger parameter, not " + trig->dump());
            }
        }
        // -1 stands for no exit time, and TakeTransition treats every negative value that way.
        tr.exitTime = NumberOr(t, "exitTime", -1, where);
        // With neither condition, TakeTransition would find nothing to hold it back and take it at
        // the end of each Advance in its state.
        if (tr.trigger < 0 && tr.exitTime < 0) Fail(where + ": needs a \"trigger\" or an \"exitTime\"");
        if (tr.from < 0 && tr.trigger < 0) Fail(where + ": a transition from any state needs a \"trigger\"");
        // Only matters for a transition from any state, which otherwise is passed over when its
        // target is already playing. One written from a state to itself restarts it regardless.
        if (auto self = t.find("toSelf"); self != t.end()) {
            if (!self->is_boolean()) Fail(where + ": \"toSelf\" must be true or false");
            tr.toSelf = self->get<bool>();
        }
        (tr.from < 0 ? any : specific).push_back(tr);
    }
    // TakeTransition takes the first that fits, so this order is the priority. If "go" leads from
    // A to B and from any state to C, then in A it leads to C, even when the file lists A to B
    // first. Within each group the file's order holds.
    c.transitions = std::move(any);
    c.transitions.insert(c.transitions.end(), specific.begin(), specific.end());
}

// Gives the same text to the log and, if the caller passed `error`, to the caller; null means the
// log is enough.
void Report(std::string_view source, const std::string& problem, std::string* error) {
    std::string message = "anim: " + std::string(source) + ": " + problem + "; the animator does nothing";
    log::Once(message, LogLevel::Error, message);
    if (error) *error = message;
}

}  // namespace

int AnimatorController::FindState(std::string_view name) const { return IndexOf(states, name); }

// The index also picks the entry in each animator's own list of values, so the parameters must
// keep their order once a controller is in use.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& j, std::string_view source,
                                                                       std::string* error) {
    // Filled through a pointer that can write and handed out as const, since several animators may
    // share it. It is returned only after the last reader is done, so a failure part way gives out
    // no half-read controller.
    auto c = std::make_shared<AnimatorController>();
    c->source = source;
    return anim_content::Guarded<AnimatorController>(
        [&]() -> std::shared_ptr<const AnimatorController> {
            if (!j.is_object()) Fail("the controller must be a JSON object");
            ReadParameters(j, *c);
            if (auto it = j.find("clips"); it != j.end()) {
                if (!it->is_array()) Fail("\"clips\" must be a list");
                for (size_t i = 0; i < it->size(); ++i) {
                    c->clips.push_back(ReadClip((*it)[i], i));
                    // Compares the clip just added with each one before it, stopping short of
                    // itself: for the third clip, k is 0 and 1. States find clips by name, so a
                    // second of the same name could never be reached.
                    for (size_t k = 0; k + 1 < c->clips.size(); ++k) {
                        if (c->clips[k].name == c->clips.back().name)
                            Fail("clip " + Quoted(c->clips[k].name) + " is defined twice");
                    }
                }
            }
            ReadStates(j, *c);
            ReadTransitions(j, *c);
            return c;
        },
        [&](const std::string& problem) { Report(source, problem, error); });
}

std::shared_ptr<const AnimatorController> AnimatorController::FromText(std::string_view text, std::string_view source,
                                                                       std::string* error) {
    // FromJson reports bad content itself, with the same source and `error` as the callback below
    // it.
    return anim_content::FromText<AnimatorController>(
        text, [&](const json& j) { return FromJson(j, source, error); },
        [&](const std::string& problem) { Report(source, problem, error); });
}

std::shared_ptr<const AnimatorController> AnimatorController::FromFile(const std::filesystem::path& file,
                                                                       std::string* error) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        // Names the full path, as the trouble is in finding or opening the file; problems in the
        // content name just the file.
        Report(file.string(), "cannot be read", error);
        return nullptr;
    }
    return FromText(*text, file.filename().string(), error);
}

}  // namespace engine
