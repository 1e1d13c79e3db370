#pragma once
#include <string>

namespace engine {

/// Starts and stops the platform library for one run. Headless runs start no video device
/// (the event queue still works, so scripted input travels the real path) and no audio.
class PlatformSession {
public:
    explicit PlatformSession(bool headless);
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    bool Ok() const { return ok; }
    const std::string& Error() const { return error; }
    /// The device's language as a locale string ("en_US", "hin", …), or "" when unknown.
    static std::string DeviceLocale();

private:
    bool ok = false;
    std::string error;
};

}  // namespace engine
