// String messages to named objects: delivered at the frame's message point, in order, to every
// live receiver of the first active object of that name, after their delay on the real clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/message.h"
#include "engine/core/object.h"

namespace engine {
namespace {

class Listener : public Component, public MessageReceiver {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        if (method != "Ping") return false;
        log->push_back(tag + ":" + argument);
        return true;
    }
};

TEST(Messages, ReachEveryLiveReceiverOfTheNamedObjectInOrderAfterTheirDelay) {
    Engine engine;
    std::vector<std::string> log;
    auto listen = [&log](GameObject& object, const char* tag) -> Listener& {
        auto& l = object.AddComponent<Listener>();
        l.log = &log;
        l.tag = tag;
        return l;
    };
    auto& hidden = GameObject::Create("Target");
    listen(hidden, "hidden");
    hidden.SetActive(false);  // an inactive object of the same name is passed over
    auto& target = GameObject::Create("Target");
    listen(target, "a");
    listen(target, "b").SetEnabled(false);

    SendMessage("Target", "Ping", "later", 0.05);
    SendMessage("Target", "Ping", "1");
    SendMessage("Target", "Ping", "2");
    SendMessage("Target", "Unknown", "x");
    SendMessage("Nobody", "Ping", "x");
    EXPECT_TRUE(log.empty()) << "nothing is delivered outside the frame";
    engine.Frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2"}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(log.size(), 2u) << "the delayed one waits for its time";
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(log.back(), "a:later");
    EXPECT_EQ(engine.Messages().Pending(), 0u);
}

}  // namespace
}  // namespace engine
