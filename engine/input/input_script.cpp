/*
 * Reads a script of JSON lines into a list of entries sorted by frame, then replays them into the
 * platform's event queue. Load reads the file and hands its text to Parse, which checks it line by
 * line and keeps nothing if a line is bad. PushEventsForFrame is then called with rising frame
 * numbers and moves a cursor, next, through the list without going back. A tap names a control, so
 * its position is looked up only at replay, and its release waits in tapRelease for the following
 * frame.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/platform_events.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {
// Scripted taps use a finger of their own, so they never end a scripted finger's touch.
constexpr int64_t TAP_FINGER = 1'000'000;
// About five centuries of frames at 60 a second: far past any run, far from overflowing when
// a key's release is put on the frame after its press.
constexpr int64_t LAST_FRAME = int64_t{1} << 40;
// A script is a few lines a frame; a file far larger is not one.
constexpr std::uintmax_t MAX_SCRIPT_BYTES = 64u << 20;

bool ParsePhase(const std::string& name, InputEvent::Kind& out) {
    if (name == "began") out = InputEvent::Kind::FingerDown;
    else if (name == "moved") out = InputEvent::Kind::FingerMove;
    else if (name == "ended") out = InputEvent::Kind::FingerUp;
    else if (name == "canceled") out = InputEvent::Kind::FingerCancel;
    else return false;
    return true;
}

// The array is taken by reference so that its length N is deduced from the table. Names must match
// exactly, case included, and out is written only on a match.
template <class T, size_t N>
bool ParseName(const std::pair<const char*, T> (&names)[N], const std::string& name, T& out) {
    for (auto& [n, value] : names) {
        if (name == n) {
            out = value;
            return true;
        }
    }
    return false;
}

// "x" stands for any key the game has no name for: the one-switch mode takes any key.
const std::pair<const char*, Key> KEY_NAMES[] = {
    {"back", Key::Back},         {"enter", Key::Enter}, {"space", Key::Space}, {"left", Key::Left},
    {"right", Key::Right},       {"up", Key::Up},       {"down", Key::Down},   {"tab", Key::Tab},
    {"shift+tab", Key::TabBack}, {"pause", Key::Pause}, {"x", Key::Other},     {"fullscreen", Key::Fullscreen}};

// The names of the platform's controller database.
const std::pair<const char*, PadButton> PAD_BUTTON_NAMES[] = {{"a", PadButton::A},
                                                              {"b", PadButton::B},
                                                              {"x", PadButton::X},
                                                              {"y", PadButton::Y},
                                                              {"back", PadButton::Back},
                                                              {"guide", PadButton::Guide},
                                                              {"start", PadButton::Start},
                                                              {"leftstick", PadButton::LeftStick},
                                                              {"rightstick", PadButton::RightStick},
                                                              {"leftshoulder", PadButton::LeftShoulder},
                                                              {"rightshoulder", PadButton::RightShoulder},
                                                              {"dpup", PadButton::DpadUp},
                                                              {"dpdown", PadButton::DpadDown},
                                                              {"dpleft", PadButton::DpadLeft},
                                                              {"dpright", PadButton::DpadRight}};

const std::pair<const char*, PadAxis> PAD_AXIS_NAMES[] = {{"leftx", PadAxis::LeftX},
                                                          {"lefty", PadAxis::LeftY},
                                                          {"rightx", PadAxis::RightX},
                                                          {"righty", PadAxis::RightY},
                                                          {"lefttrigger", PadAxis::TriggerLeft},
                                                          {"righttrigger", PadAxis::TriggerRight}};
}  // namespace

// Parse calls this once it has seen "key" or "pad" in the line, and the lookup below relies on
// that, since reading a missing name from a const object is not allowed. A line with both is read
// as a key, and its "pad" is ignored.
bool InputScript::ParseButtonLine(const nlohmann::json& j, Entry& e, std::string& why) {
    const bool isKey = j.contains("key");
    const nlohmann::json& name = isKey ? j["key"] : j["pad"];
    // The type is tested first because reading a string out of another JSON type throws.
    const bool known = name.is_string() && (isKey ? ParseName(KEY_NAMES, name.get<std::string>(), e.key)
                                                  : ParseName(PAD_BUTTON_NAMES, name.get<std::string>(), e.button));
    if (!known) {
        why = isKey ? "unknown key" : "unknown pad button";
        return false;
    }
    e.kind = isKey ? Entry::Kind::KeyPress : Entry::Kind::PadPress;
    // Without a phase heldUntilUp stays false, which tells Parse to add the release itself.
    if (!j.contains("phase")) return true;
    const std::string phase = j["phase"].is_string() ? j["phase"].get<std::string>() : "";
    if (phase != "down" && phase != "up") {
        why = "a key's or pad button's \"phase\" must be down or up";
        return false;
    }
    if (phase == "up") e.kind = isKey ? Entry::Kind::KeyRelease : Entry::Kind::PadRelease;
    e.heldUntilUp = true;
    return true;
}

// error must point to a string, as each failure writes to it. A file that cannot be read leaves
// the entries of an earlier script in place, because they are cleared only in Parse.
bool InputScript::Load(const std::string& path, std::string* error) {
    StoredFile file = ReadStoredFile(path, MAX_SCRIPT_BYTES);
    if (file.status == StoredFile::Status::Missing) {
        *error = "cannot open " + path;
        return false;
    }
    if (file.status != StoredFile::Status::Read) {
        *error = file.error;
        return false;
    }
    return Parse(file.bytes, error);
}

bool InputScript::Parse(const std::string& text, std::string* error) {
    entries.clear();
    next = 0;
    tapRelease.reset();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    int64_t lastLineFrame = 0;  // a key's release is not a line: the next line may share its frame
    // Clears what was read so far, so a bad line does not leave half a script to replay. lineNo is
    // captured by reference and gives the line being read.
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(lineNo) + ": " + why;
        entries.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // Blank lines are skipped but still counted, so error messages keep the file's own
        // numbering. The \r covers files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The last argument turns exceptions off: bad JSON comes back as a discarded value
        // instead.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        const nlohmann::json& frame = j.contains("frame") ? j["frame"] : nlohmann::json();
        // Whole numbers from 0 up are read as unsigned; anything negative or fractional is not one.
        const bool inRange = frame.is_number_unsigned() && frame.get<uint64_t>() >= 1 &&
                             frame.get<uint64_t>() <= static_cast<uint64_t>(LAST_FRAME);
        if (!inRange) {
            return fail("needs \"frame\", a whole number from 1 to " + std::to_string(LAST_FRAME));
        }
        Entry e;
        e.frame = frame.get<int64_t>();
        // Equal frames are fine: 10, 10, 12 passes, while 12 followed by 11 is refused.
        if (e.frame < lastLineFrame) return fail("frames must not go back");
        lastLineFrame = e.frame;
        // The first name found in this chain decides the line's kind, so a line with both "finger"
        // and "key" is a finger line.
        if (j.contains("finger")) {
            if (!j["finger"].is_number_integer()) return fail("\"finger\" must be a whole number");
            if (!j.contains("phase") || !j["phase"].is_string() || !ParsePhase(j["phase"], e.phase)) {
                return fail("\"phase\" must be began, moved, ended or canceled");
            }
            if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) {
                return fail("a finger needs numbers \"x\" and \"y\"");
            }
            e.kind = Entry::Kind::Finger;
            e.finger = j["finger"].get<int64_t>();
            e.position = {j["x"].get<float>(), j["y"].get<float>()};
        } else if (j.contains("key") || j.contains("pad")) {
            std::string why;
            if (!ParseButtonLine(j, e, why)) return fail(why);
        } else if (j.contains("axis")) {
            if (!j["axis"].is_string() || !ParseName(PAD_AXIS_NAMES, j["axis"].get<std::string>(), e.axis)) {
                return fail("unknown pad axis");
            }
            if (!j.contains("value") || !j["value"].is_number() || !(std::fabs(j["value"].get<double>()) <= 1)) {
                return fail("an axis needs a \"value\" from -1 to 1");
            }
            e.kind = Entry::Kind::PadMove;
            e.value = j["value"].get<float>();
        } else if (j.contains("app")) {
            std::string what = j["app"].is_string() ? j["app"].get<std::string>() : "";
            if (what != "pause" && what != "resume") return fail("\"app\" must be pause or resume");
            e.kind = Entry::Kind::App;
            e.pause = what == "pause";
        } else if (j.contains("tap")) {
            // The name is not looked up here; an unknown control shows only when its frame is
            // replayed.
            if (!j["tap"].is_string() || j["tap"].get<std::string>().empty())
                return fail("\"tap\" must be a control's name");
            e.kind = Entry::Kind::Tap;
            e.control = j["tap"].get<std::string>();
        } else {
            return fail("needs \"finger\", \"key\", \"pad\", \"axis\", \"app\" or \"tap\"");
        }
        entries.push_back(e);
        // A press at frame 300 gets a release at 301 straight after it in the list. Another line
        // for frame 300 may follow, giving 300, 301, 300, which is why the list is sorted at the
        // end. That sort is stable, so entries of one frame keep the order they were added in.
        if ((e.kind == Entry::Kind::KeyPress || e.kind == Entry::Kind::PadPress) && !e.heldUntilUp) {
            Entry release = e;
            release.kind = e.kind == Entry::Kind::KeyPress ? Entry::Kind::KeyRelease : Entry::Kind::PadRelease;
            release.frame = e.frame + 1;
            entries.push_back(release);
        }
    }
    // Releases were put right after their presses; keep the whole list in frame order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return true;
}

// Presses now at the point the locator gives and books the release one frame later: a tap at 150
// ends at 151. The release uses the stored point, so it ends where it began even if the control
// has moved.
void InputScript::PushTap(const Entry& tap, Vec2 screenPixels) {
    const std::optional<Vec2> centre = locateControl ? locateControl(tap.control) : std::nullopt;
    // A tap that finds no control, or has no locator to ask, is logged and dropped; the rest of
    // the script goes on.
    if (!centre) {
        log::Error("--input frame " + std::to_string(tap.frame) + ": no active, visible control named \"" +
                   tap.control + "\" to tap");
        return;
    }
    PushFingerEvent(InputEvent::Kind::FingerDown, TAP_FINGER, *centre, screenPixels);
    tapRelease = PendingRelease{tap.frame + 1, *centre};
}

void InputScript::PushEventsForFrame(int64_t frame, Vec2 screenPixels) {
    // The old tap is released before new entries are pushed. Both use TAP_FINGER, so a tap on the
    // very next frame would otherwise send its press while that finger is still down, and
    // InputSystem would drop it as a duplicate.
    if (tapRelease && tapRelease->frame <= frame) {
        PushFingerEvent(InputEvent::Kind::FingerUp, TAP_FINGER, tapRelease->position, screenPixels);
        tapRelease.reset();
    }
    // Catches up on skipped frames too: if the calls go from 10 to 13, entries for 11 and 12 are
    // pushed now, ahead of those for 13.
    while (next < entries.size() && entries[next].frame <= frame) {
        const Entry& e = entries[next++];
        switch (e.kind) {
            case Entry::Kind::Finger: PushFingerEvent(e.phase, e.finger, e.position, screenPixels); break;
            case Entry::Kind::KeyPress: PushKeyEvent(e.key, true); break;
            case Entry::Kind::KeyRelease: PushKeyEvent(e.key, false); break;
            case Entry::Kind::PadPress: PushPadButtonEvent(e.button, true); break;
            case Entry::Kind::PadRelease: PushPadButtonEvent(e.button, false); break;
            case Entry::Kind::PadMove: PushPadAxisEvent(e.axis, e.value); break;
            case Entry::Kind::App: PushAppEvent(e.pause); break;
            case Entry::Kind::Tap: PushTap(e, screenPixels); break;
        }
    }
}

}  // namespace engine
