/*
 * Keeps a process-wide list of callbacks under the keys that Add hands out. RunAll calls them in
 * the order added and leaves the list as it was, so a later call runs them again.
 */
#include "platform/startup_hooks.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace kx {

namespace {

struct Hook {
    int key;
    std::function<void()> run;
};

struct Hooks {
    std::vector<Hook> list;
    int nextKey = 1;
};

Hooks& State() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

int StartupHooks::Add(std::function<void()> hook) {
    if (!hook) return 0;
    auto& s = State();
    s.list.push_back({s.nextKey, std::move(hook)});
    // Keys start at 1, which leaves 0 to mean that nothing was added.
    return s.nextKey++;
}

void StartupHooks::Remove(int key) {
    std::erase_if(State().list, [key](const Hook& h) { return h.key == key; });
}

void StartupHooks::RunAll() {
    // A hook may add or remove hooks: run over a snapshot.
    auto snapshot = State().list;
    // A hook removed during this loop still runs this time; one added waits for the next RunAll.
    for (auto& h : snapshot) {
        try {
            h.run();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a start-up hook: ") + e.what());
        } catch (...) {
            Log::Error("Unknown exception in a start-up hook");
        }
    }
}

}  // namespace kx
