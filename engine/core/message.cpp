/*
 * Carries string messages to components of an object known by name. Post stamps each message with
 * a due time and appends it under the mutex. Deliver moves the due ones into a second vector and
 * calls the receivers once the lock is released, so a receiver may post again without deadlock.
 */
#include "engine/core/message.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

void MessageQueue::Post(std::string objectName, std::string method, std::string argument, double delayRealSeconds) {
    std::lock_guard lock(mutex);
    // The delay counts from the last Deliver, not from this call: with now at 10.0, a delay of 0.5
    // gives due 10.5.
    queue.push_back({std::move(objectName), std::move(method), std::move(argument), now + delayRealSeconds});
}

size_t MessageQueue::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

void MessageQueue::Clear() {
    std::lock_guard lock(mutex);
    queue.clear();
}

namespace {
bool DeliverOne(const std::string& objectName, const std::string& method, const std::string& argument) {
    GameObject* target = FindObject(objectName);
    if (!target) return false;
    bool answered = false;
    // A receiver may add or remove components: walk a snapshot of the list.
    std::vector<Component*> components;
    for (const auto& c : target->Components()) components.push_back(c.get());
    for (Component* c : components) {
        // An earlier receiver may have removed c, so its address is looked up in the live list
        // before anything is read through it.
        if (!HasComponentPointer(*target, c) || !c->IsActiveAndEnabled()) continue;
        // The |= does not short-circuit, so later receivers still get the message after one has
        // answered.
        if (auto* receiver = dynamic_cast<MessageReceiver*>(c)) answered |= receiver->ReceiveMessage(method, argument);
    }
    return answered;
}
}  // namespace

void MessageQueue::Deliver(double realTime) {
    {
        std::lock_guard lock(mutex);
        now = realTime;
        delivering.clear();
        for (size_t i = 0; i < queue.size();) {
            if (queue[i].due <= realTime) {
                delivering.push_back(std::move(queue[i]));
                // The next message slides into slot i, so i stays put; erasing in place keeps the
                // posting order.
                queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    for (const Message& m : delivering) {
        if (!DeliverOne(m.objectName, m.method, m.argument)) {
            log::Once("message-" + m.objectName + "-" + m.method, LogLevel::Warning,
                      "message " + m.method + " for \"" + m.objectName + "\": no object of that name answers it");
        }
    }
    delivering.clear();
}

void SendMessage(std::string objectName, std::string method, std::string argument, double delayRealSeconds) {
    if (!Engine::HasCurrent()) {
        log::Once("message-no-engine", LogLevel::Warning, "message " + method + " dropped: no engine is running");
        return;
    }
    Engine::Current().Messages().Post(std::move(objectName), std::move(method), std::move(argument), delayRealSeconds);
}

}  // namespace engine
