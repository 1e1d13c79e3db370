#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A component that answers string messages addressed to its object by method name: the way
/// something outside the game (a host SDK) calls back into a scene object it knows by name.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    /// Runs the method called `method` with `argument`; false when this component has none.
    virtual bool ReceiveMessage(std::string_view method, const std::string& argument) = 0;
};

/// Messages waiting for their frame. Posting is safe from any thread; delivery happens on the
/// main thread, once per frame, right after the input events and before the physics steps, in
/// the order the messages were posted.
class MessageQueue {
public:
    /// Queues `method(argument)` for the object named `objectName`, to be delivered at the first
    /// frame at least `delayRealSeconds` of real time from now.
    void Post(std::string objectName, std::string method, std::string argument, double delayRealSeconds = 0);
    /// Delivers every message that is due at `realTime`; the engine calls it each frame. Each goes
    /// to every live `MessageReceiver` component of the first active object with that name; one
    /// that nobody answers is reported once and dropped. Messages posted meanwhile wait a frame.
    void Deliver(double realTime);
    size_t Pending() const;
    void Clear();

private:
    struct Message {
        std::string objectName, method, argument;
        double due;  // on the real clock of the deliveries
    };
    mutable std::mutex mutex;
    std::vector<Message> queue;
    std::vector<Message> delivering;  // kept to reuse its storage frame after frame
    double now = 0;                   // the real time of the last delivery
};

/// Posts a message to the current engine's queue (dropped, with a log line, when none runs).
void SendMessage(std::string objectName, std::string method, std::string argument, double delayRealSeconds = 0);

}  // namespace engine
