// The runtime's multicast event: listeners are added under a key that removes them again, and
// an invocation runs over a snapshot so a listener may add or remove listeners while it runs.
// Copies start empty.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kx {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copied object starts without listeners (they belong to the original's subscribers).
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Adds a listener; the returned key removes it. A null listener is ignored (key 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        int key = m_nextKey++;
        m_listeners.push_back({key, std::make_shared<Listener>(std::move(listener))});
        return key;
    }
    // Removes the listener under key; an unknown key does nothing.
    void RemoveListener(int key) {
        std::erase_if(m_listeners, [key](const Entry& e) { return e.key == key; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    // Copies of the current listeners, to call after the event's owner is gone.
    std::vector<Listener> Listeners() const {
        std::vector<Listener> out;
        for (auto& e : m_listeners) out.push_back(*e.fn);
        return out;
    }
    size_t listenerCount() const { return m_listeners.size(); }
    bool empty() const { return m_listeners.empty(); }

    // Calls every listener present when the call began and not removed since.
    void Invoke(Args... args) {
        auto snapshot = m_listeners;
        for (auto& e : snapshot) {
            if (!Contains(e.key)) continue;
            (*e.fn)(args...);
        }
    }
    // As Invoke, but a listener that throws is handed to onFailure(std::exception_ptr) and the
    // remaining listeners still run.
    template <class OnFailure>
    void InvokeGuarded(OnFailure&& onFailure, Args... args) {
        auto snapshot = m_listeners;
        for (auto& e : snapshot) {
            if (!Contains(e.key)) continue;
            try {
                (*e.fn)(args...);
            } catch (...) {
                onFailure(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        int key;
        std::shared_ptr<Listener> fn;
    };
    bool Contains(int key) const {
        for (auto& e : m_listeners)
            if (e.key == key) return true;
        return false;
    }
    std::vector<Entry> m_listeners;
    int m_nextKey = 1;
};

}  // namespace kx
