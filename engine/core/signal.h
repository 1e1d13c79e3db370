#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// A list of subscribers, raised synchronously. Components subscribe when created or
/// enabled and unsubscribe when destroyed or disabled, by the id Subscribe returned.
template <class... Args>
class Signal {
public:
    using Id = uint32_t;
    Id Subscribe(std::function<void(Args...)> fn) {
        Id id = ++lastId;
        subscribers.push_back({id, std::move(fn)});
        return id;
    }
    void Unsubscribe(Id id) {
        for (auto& s : subscribers) {
            if (s.id == id) s.id = 0;  // removed lazily: raising may be in progress
        }
        dirty = true;
    }
    void Raise(Args... args) {
        ++raising;
        for (size_t i = 0; i < subscribers.size(); ++i) {
            if (subscribers[i].id != 0) {
                auto fn = subscribers[i].fn;  // a subscriber may unsubscribe itself
                fn(args...);
            }
        }
        if (--raising == 0 && dirty) {
            std::erase_if(subscribers, [](const Entry& e) { return e.id == 0; });
            dirty = false;
        }
    }
    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& s : subscribers) n += s.id != 0;
        return n;
    }
    void Clear() { subscribers.clear(); }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> subscribers;
    Id lastId = 0;
    int raising = 0;
    bool dirty = false;
};

}  // namespace engine
