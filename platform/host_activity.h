#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace moonhop {

/// The activity that hosts the game on the device, through which the publisher's SDK is
/// reached: a method called by name with string arguments, fire and forget. The SDK answers,
/// when it answers at all, with a string message to a scene object it was told the name of
/// (`engine::SendMessage`), never through a return value.
class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual void Call(std::string_view method, const std::vector<std::string>& arguments) = 0;

    /// The installed host activity, or null when the game runs without one.
    static HostActivity* Current();
    /// Installs `activity` (null: none); returns the previous one.
    static HostActivity* Install(HostActivity* activity);
};

}  // namespace moonhop
