// The runtime's multicast event: listeners are added under a key that removes them again. An
// invocation calls the listeners present when it began, in the order they were added; a
// listener may add or remove listeners (itself included) while it runs. Invoking allocates
// nothing. Copies start empty.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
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
        m_listeners.push_back({key, std::move(listener)});
        return key;
    }
    // Removes the listener under key; an unknown key does nothing. Keeps the storage.
    void RemoveListener(int key) {
        auto it = Find(key);
        if (it != m_listeners.end()) m_listeners.erase(it);
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    // Copies of the current listeners, to call after the event's owner is gone.
    std::vector<Listener> Listeners() const {
        std::vector<Listener> out;
        for (auto& e : m_listeners)
            if (e.fn) out.push_back(e.fn);
        return out;
    }
    size_t listenerCount() const { return m_listeners.size(); }
    bool empty() const { return m_listeners.empty(); }

    // Calls every listener present when the call began and not removed since. The running
    // listener is moved out of the list for its call, so it may remove itself or grow the list.
    void Invoke(Args... args) {
        Each([&](Listener& fn) { fn(args...); });
    }
    // As Invoke, but a listener that throws is handed to onFailure(std::exception_ptr) and the
    // remaining listeners still run.
    template <class OnFailure>
    void InvokeGuarded(OnFailure&& onFailure, Args... args) {
        Each([&](Listener& fn) {
            try {
                fn(args...);
            } catch (...) {
                onFailure(std::current_exception());
            }
        });
    }

private:
    template <class Call>
    void Each(Call&& call) {
        const int endKey = m_nextKey;
        int lastKey = 0;
        for (;;) {
            auto it = std::upper_bound(m_listeners.begin(), m_listeners.end(), lastKey,
                                       [](int k, const Entry& e) { return k < e.key; });
            if (it == m_listeners.end() || it->key >= endKey) return;
            lastKey = it->key;
            if (!it->fn) continue;  // running further up the stack
            Running running{*this, lastKey, std::move(it->fn)};
            it->fn = nullptr;
            call(running.fn);
        }
    }

    struct Entry {
        int key;
        Listener fn;
    };
    // Puts the running listener back into its entry, unless that was removed meanwhile.
    struct Running {
        Event& event;
        int key;
        Listener fn;
        ~Running() {
            auto it = event.Find(key);
            if (it != event.m_listeners.end()) it->fn = std::move(fn);
        }
    };
    typename std::vector<Entry>::iterator Find(int key) {
        auto it = std::lower_bound(m_listeners.begin(), m_listeners.end(), key,
                                   [](const Entry& e, int k) { return e.key < k; });
        return (it != m_listeners.end() && it->key == key) ? it : m_listeners.end();
    }
    std::vector<Entry> m_listeners;  // ascending keys
    int m_nextKey = 1;
};

}  // namespace kx
