// The in-game debug console stand-in for test devices: components register themselves as
// options containers and the console lists them. One console is current at a time.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace kx {

class Component;

class DebugConsole {
public:
    DebugConsole();
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // The current console, or null when the program runs without one.
    static DebugConsole* Current();

    void AddOptionContainer(const Component& container, std::string name);
    void RemoveOptionContainer(const Component& container);
    bool Contains(const Component& container) const;
    std::vector<std::string> containerNames() const;

private:
    struct Entry { const Component* container; std::string name; };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    DebugConsole* m_previous = nullptr;
};

}  // namespace kx
