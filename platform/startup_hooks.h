// Start-up registrations: process-wide hooks that each engine runs once, in registration order,
// right after its first scene load has completed. SDK adapters register their managers this way.
#pragma once

#include <functional>

namespace kx {

class StartupHooks {
public:
    // Adds a hook to run after the first scene load of every later engine; the key removes it.
    // A null hook is ignored (key 0).
    static int Add(std::function<void()> hook);
    static void Remove(int key);

    // Runs every hook once, in registration order; a hook that throws is logged and the rest run.
    // Called by the engine.
    static void RunAll();
};

}  // namespace kx
