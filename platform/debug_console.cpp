/*
 * Keeps a list of registered components by address and name, guarded by a mutex, and tracks the
 * current console in an atomic pointer.
 */
#include "platform/debug_console.h"

#include <algorithm>
#include <atomic>

namespace kx {

namespace {
std::atomic<DebugConsole*> g_console{nullptr};
}

// Each console remembers the one it replaced and restores it on destruction, so consoles must be
// destroyed in reverse order of creation.
DebugConsole::DebugConsole() : m_previous(g_console.exchange(this)) {}
DebugConsole::~DebugConsole() { g_console.store(m_previous); }

DebugConsole* DebugConsole::Current() { return g_console.load(); }

void DebugConsole::AddOptionContainer(const Component& container, std::string name) {
    std::lock_guard lock(m_mutex);
    // The address is the identity: registering a component again keeps its first name and place.
    for (const auto& e : m_entries)
        if (e.container == &container) return;
    // Only the address is kept, without ownership, so the owner has to remove the container before
    // it dies.
    m_entries.push_back({&container, std::move(name)});
}

void DebugConsole::RemoveOptionContainer(const Component& container) {
    std::lock_guard lock(m_mutex);
    // Removing an unregistered container does nothing.
    std::erase_if(m_entries, [&](const Entry& e) { return e.container == &container; });
}

bool DebugConsole::Contains(const Component& container) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.container == &container; });
}

std::vector<std::string> DebugConsole::containerNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& e : m_entries) out.push_back(e.name);
    return out;
}

}  // namespace kx
