#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

/// Scripted input: JSON lines in frame order, replayed through the platform event queue
/// so they travel the path a real finger takes.
///   {"frame":120,"finger":0,"phase":"began","x":540,"y":1500}   phases: began moved ended canceled
///   {"frame":300,"key":"back"}   {"frame":400,"app":"pause"} / {"frame":460,"app":"resume"}
///   {"frame":320,"key":"space","phase":"down"} / "up"   held and let go (no phase: press and release)
///   {"frame":330,"pad":"a","phase":"down"} / "up"       a game controller's button, the same way
///   {"frame":340,"axis":"leftx","value":-0.5}           a controller axis moved to a position
///   {"frame":150,"tap":"PlayButton"}   press, and release a frame later, at a named control
class InputScript {
public:
    /// Where a named control sits on screen this frame (screen pixels), or nothing.
    using ControlLocator = std::function<std::optional<Vec2>(std::string_view name)>;

    /// Reads and checks the whole file; on a problem returns false with "line N: reason".
    bool Load(const std::string& path, std::string* error);
    bool Parse(const std::string& text, std::string* error);
    /// Pushes every event of `frame` (and a key's release on the frame after it).
    void PushEventsForFrame(int64_t frame, Vec2 screenPixels);
    int64_t LastFrame() const { return entries.empty() ? 0 : entries.back().frame; }
    size_t EntryCount() const { return entries.size(); }
    void SetControlLocator(ControlLocator locator) { locateControl = std::move(locator); }

private:
    struct Entry {
        int64_t frame = 0;
        enum class Kind { Finger, KeyPress, KeyRelease, PadPress, PadRelease, PadMove, App, Tap } kind = Kind::Finger;
        InputEvent::Kind phase = InputEvent::Kind::FingerDown;
        int64_t finger = 0;
        Vec2 position;
        Key key = Key::Back;
        PadButton button = PadButton::A;
        PadAxis axis = PadAxis::LeftX;
        float value = 0;
        bool heldUntilUp = false;  // a key or button line with a phase: no automatic release
        bool pause = false;
        std::string control;  // a tap's control name
    };
    void PushTap(const Entry& tap, Vec2 screenPixels);
    /// A key or pad line: with no "phase" a press now and its release on the next frame.
    bool ParseButtonLine(const nlohmann::json& line, Entry& e, std::string& why);

    std::vector<Entry> entries;
    size_t next = 0;
    ControlLocator locateControl;
    struct PendingRelease {
        int64_t frame;
        Vec2 position;
    };
    std::optional<PendingRelease> tapRelease;
};

}  // namespace engine
