#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/message.h"
#include "platform/host_activity.h"

namespace moonhop {

/// A host activity for tests: records every call and installs itself for its lifetime. It
/// answers "Authorize" with `authorizeAnswer` (none when empty) through the message queue,
/// addressed to the object named by "SendInstance", as the real SDK does.
class FakeHostActivity : public HostActivity {
public:
    struct CallRecord {
        std::string method;
        std::vector<std::string> arguments;
    };

    FakeHostActivity() : previous(Install(this)) {}
    ~FakeHostActivity() override { Install(previous); }
    FakeHostActivity(const FakeHostActivity&) = delete;
    FakeHostActivity& operator=(const FakeHostActivity&) = delete;

    void Call(std::string_view method, const std::vector<std::string>& arguments) override {
        calls.push_back({std::string(method), arguments});
        if (method == "SendInstance" && !arguments.empty()) instanceName = arguments.front();
        if (method == "Authorize" && authorizeAnswer)
            engine::SendMessage(instanceName, "OnAuthorizeResult", *authorizeAnswer);
    }

    /// Every analytics call as "name" or "name=value", in order.
    std::vector<std::string> Tracks() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.method != "SendAnalyticsTrack" || c.arguments.empty()) continue;
            out.push_back(c.arguments.size() > 1 ? c.arguments[0] + "=" + c.arguments[1] : c.arguments[0]);
        }
        return out;
    }
    int CountOf(std::string_view method) const {
        int n = 0;
        for (const auto& c : calls) n += c.method == method;
        return n;
    }

    std::optional<std::string> authorizeAnswer = "0";
    std::vector<CallRecord> calls;
    std::string instanceName;

private:
    HostActivity* previous;
};

}  // namespace moonhop
