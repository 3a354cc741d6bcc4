/*
 * Checks start-up hooks through real engines: the hooks write into a local vector, and the tests
 * load scenes and compare what was written. The hook list is process-wide, so ScopedHooks takes
 * the hooks of a test out again at its end.
 */
#include "platform/startup_hooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace kx {
namespace {

// Adds hooks for one test and removes them again.
class ScopedHooks {
public:
    // The tests declare their ScopedHooks after the vector, so the hooks go before the vector they
    // refer to does.
    ~ScopedHooks() {
        for (int key : m_keys) StartupHooks::Remove(key);
    }
    void Add(std::function<void()> hook) { m_keys.push_back(StartupHooks::Add(std::move(hook))); }

private:
    std::vector<int> m_keys;
};

TEST(StartupHooks, RunOnceInRegistrationOrderAfterTheFirstSceneLoadOfEachEngine) {
    std::vector<std::string> ran;
    ScopedHooks hooks;
    hooks.Add([&] { ran.push_back("a@" + Engine::Current().sceneName()); });
    hooks.Add([&] { ran.push_back("b@" + Engine::Current().sceneName()); });
    {
        Engine engine;
        engine.Step(0.1);
        EXPECT_TRUE(ran.empty()) << "no scene has loaded yet";
        engine.LoadScene("Boot");
        EXPECT_EQ(ran, (std::vector<std::string>{"a@Boot", "b@Boot"}));
        engine.LoadScene("Main");
        engine.Step(0.1);
        // Still two entries: neither the second scene load nor the step after it ran the hooks
        // again.
        EXPECT_EQ(ran.size(), 2u);
    }
    // The hooks stay registered after the first engine is gone, so the next one runs both again.
    Engine next;
    next.LoadScene("Again");
    EXPECT_EQ(ran, (std::vector<std::string>{"a@Boot", "b@Boot", "a@Again", "b@Again"}));
}

TEST(StartupHooks, ASceneBuiltByCodeRunsThemAfterItsObjectsExist) {
    std::vector<std::string> ran;
    ScopedHooks hooks;
    // The object is made by the scene callback, so finding it proves that the callback ran first.
    hooks.Add([&] { ran.push_back(Engine::Current().FindObject("Built") ? "after" : "before"); });
    Engine engine;
    auto kept = engine.CreateObject("Old");
    engine.LoadScene("Boot", [&] { engine.CreateObject("Built"); });
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
    EXPECT_FALSE(kept) << "the scene load destroys the roots before it";
}

TEST(StartupHooks, AThrowingHookIsLoggedAndTheRestRun) {
    std::vector<std::string> ran;
    ScopedHooks hooks;
    hooks.Add([&] { ran.push_back("first"); });
    hooks.Add([] { throw std::runtime_error("boom"); });
    // An int is no std::exception, so this one takes the catch-all branch and gives the second of
    // the two errors counted below.
    hooks.Add([] { throw 7; });
    hooks.Add([&] { ran.push_back("last"); });
    int removed = StartupHooks::Add([&] { ran.push_back("removed"); });
    StartupHooks::Remove(removed);
    EXPECT_EQ(StartupHooks::Add(nullptr), 0);

    LogCapture log;
    Engine engine;
    engine.LoadScene("Boot");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

}  // namespace
}  // namespace kx
