/*
 * Checks when the singleton templates create, adopt or replace their instance, and that
 * CoroutineStarter's host follows the same pattern. The slots outlive a single test, so each test
 * that needs a scene makes its own engine first.
 */
#include "foundation/singleton.h"

#include <gtest/gtest.h>

#include "foundation/coroutine_starter.h"
#include "foundation/scene_singleton.h"
#include "platform/engine.h"

namespace KXCommon {
namespace {

struct Counted : Singleton<Counted> {
    inline static int constructed = 0;
    Counted() { ++constructed; }
};

TEST(Singleton, CreatedOnceOnFirstRead) {
    auto& a = Counted::Instance();
    auto& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counted::constructed, 1);
}

class Queue : public SceneSingleton<Queue> {};

TEST(SceneSingleton, AdoptsActiveComponentElseCreatesBracketedObject) {
    kx::Engine engine;
    auto existing = kx::GameObject::Create("existing")->AddComponent<Queue>();
    EXPECT_EQ(&Queue::Instance(), existing.get());
    // Still one object: the existing component was adopted and nothing was created.
    EXPECT_EQ(engine.objectCount(), 1u);

    // With the component in use gone, the next read searches again; the inactive one is passed
    // over and a new object is made.
    kx::Destroy(existing->gameObject());
    auto inactive = kx::GameObject::Create("inactive");
    inactive->AddComponent<Queue>();
    inactive->SetActive(false);
    auto& created = Queue::Instance();
    EXPECT_EQ(created.name(), "[Queue]");
    EXPECT_NE(&created, inactive->GetComponent<Queue>().get());

    kx::Destroy(created.gameObject());
    EXPECT_NE(&Queue::Instance(), &created);
    EXPECT_EQ(Queue::Instance().name(), "[Queue]");
}

TEST(CoroutineStarter, HostIsCreatedOnDemandAndSurvivesSceneLoads) {
    kx::Engine engine;
    // No routine was started under this handle, yet the call alone brings the host into being.
    CoroutineStarter::StopCoroutine(kx::RoutineHandle{42});
    ASSERT_NE(engine.FindObject("[CoroutineStarter]"), nullptr);
    int n = 0;
    // n is a parameter, not a capture: the coroutine frame keeps its parameters, while the lambda
    // object dies at the end of this statement.
    auto h = CoroutineStarter::StartCoroutine([](int& n) -> kx::Routine {
        for (;;) {
            ++n;
            co_await kx::NextFrame{};
        }
    }(n));
    // The routine runs up to its first co_await inside StartCoroutine, before any Step.
    EXPECT_EQ(n, 1);
    engine.LoadScene("other");
    engine.Step(0.1);
    EXPECT_EQ(n, 2);
    CoroutineStarter::StopCoroutine(h);
    engine.Step(0.1);
    EXPECT_EQ(n, 2);

    // This one waits before counting, so destroying the host ahead of the next Step leaves n at 2.
    CoroutineStarter::StartCoroutine([](int& n) -> kx::Routine {
        co_await kx::NextFrame{};
        ++n;
    }(n));
    kx::Destroy(*engine.FindObject("[CoroutineStarter]"));
    engine.Step(0.1);
    EXPECT_EQ(n, 2);  // ended with its host
    CoroutineStarter::StopAllCoroutines();
    EXPECT_NE(engine.FindObject("[CoroutineStarter]"), nullptr);  // a new host
}

}  // namespace
}  // namespace KXCommon
