#pragma once

namespace engine {

/// Whether the device reports internet reachability. The desktop platform has no carrier
/// state to ask, so the app sets it from the command line (--offline) and tests set it directly.
class Reachability {
public:
    static bool IsReachable() { return reachable; }
    static void Set(bool value) { reachable = value; }

private:
    static inline bool reachable = true;
};

}  // namespace engine
