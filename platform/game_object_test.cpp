/*
 * Exercises object lifetime, activation, scene loading, messages and sibling order against a live
 * engine. Each test declares its Engine before creating objects, because GameObject::Create puts
 * them into the current engine. Hook calls are read back from a component that counts them, and
 * work left for the end of a frame is driven by engine.Step.
 */
#include "platform/game_object.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace kx {
namespace {

// The counts tell a hook that ran once from one that ran twice or not at all.
class Counter : public Component {
public:
    int enables = 0, disables = 0, destroys = 0, messages = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override { ++destroys; }
};

TEST(GameObject, HandlesAreAbsentAfterDestroyButMemoryLivesUntilFrameEnd) {
    Engine engine;
    auto go = GameObject::Create("a");
    auto c = go->AddComponent<Counter>();
    // Watches the allocation without keeping it alive, which the handles cannot show: they read as
    // absent as soon as the object is destroyed.
    std::weak_ptr<Component> raw = c.Weak();
    Destroy(*go);
    EXPECT_FALSE(go);
    EXPECT_FALSE(c);
    EXPECT_TRUE(c == nullptr);
    EXPECT_FALSE(raw.expired());  // still allocated: the caller keeps running safely
    EXPECT_EQ(raw.lock()->IsDestroyed(), true);
    engine.Step(0.1);
    EXPECT_TRUE(raw.expired());
    EXPECT_THROW((void)c->enables, MissingReferenceError);
}

TEST(GameObject, DestroyRunsDisableAndDestroyHooksOnce) {
    Engine engine;
    auto parent = GameObject::Create("p");
    auto child = GameObject::Create("c");
    child->SetParent(parent.get());
    auto cc = child->AddComponent<Counter>();
    // Plain pointers are taken now because the handles turn absent after Destroy; they stay usable
    // since no Step runs in this test.
    auto* raw = cc.get();
    auto* p = parent.get();
    Destroy(*p);
    // The repeated call must change nothing, so both counts below stay at 1.
    Destroy(*p);
    EXPECT_EQ(raw->disables, 1);
    EXPECT_EQ(raw->destroys, 1);
    EXPECT_FALSE(child);
    EXPECT_EQ(engine.RootObjects().size(), 0u);
}

TEST(GameObject, ActivationPropagatesThroughHierarchy) {
    Engine engine;
    auto parent = GameObject::Create("p");
    auto child = GameObject::Create("c");
    child->SetParent(parent.get());
    auto cc = child->AddComponent<Counter>();
    parent->SetActive(false);
    // Only the derived flag drops. The child's own flag is left alone, so reactivating the parent
    // brings the child back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(cc->disables, 1);
    parent->SetActive(true);
    // The first enable came from AddComponent on an active object, the second from the parent's
    // reactivation.
    EXPECT_EQ(cc->enables, 2);
    cc->SetEnabled(false);
    EXPECT_FALSE(cc->isActiveAndEnabled());
    EXPECT_EQ(parent->Find("c"), child.get());
    EXPECT_EQ(parent->Find("missing"), nullptr);
}

TEST(GameObject, SceneLoadKeepsOnlySurvivors) {
    Engine engine;
    auto keep = GameObject::Create("keep");
    keep->DontDestroyOnLoad();
    auto keptChild = GameObject::Create("keptChild");
    // The child is never marked itself; it survives because its root is.
    keptChild->SetParent(keep.get());
    auto gone = GameObject::Create("gone");
    engine.LoadScene("next");
    engine.Step(0.1);
    EXPECT_TRUE(keep);
    EXPECT_TRUE(keptChild);
    EXPECT_FALSE(gone);
    EXPECT_EQ(engine.sceneName(), "next");
}

TEST(GameObject, FindFirstObjectOfTypeSeesOnlyActiveInCreationOrder) {
    Engine engine;
    auto inactive = GameObject::Create("inactive");
    inactive->AddComponent<Counter>();
    inactive->SetActive(false);
    auto first = GameObject::Create("first")->AddComponent<Counter>();
    // No handle is kept: the engine owns the object, so it outlives this statement.
    GameObject::Create("second")->AddComponent<Counter>();
    EXPECT_EQ(engine.FindFirstObjectOfType<Counter>().get(), first.get());
    // Disabling the component is enough for the search to pass over it, although its object stays
    // active.
    first->SetEnabled(false);
    EXPECT_EQ(engine.FindFirstObjectOfType<Counter>()->name(), "second");
}

TEST(GameObject, SendMessageReachesRegisteredHandlersOnly) {
    Engine engine;
    LogCapture log;
    auto go = GameObject::Create("a");
    auto c = go->AddComponent<Counter>();
    int got = 0;
    c->RegisterMessage("OnPing", [&](const std::any& a) { got += std::any_cast<int>(a); });
    c->RegisterMessage("OnBoom", [](const std::any&) { throw std::runtime_error("boom"); });
    SendMessage(*go, "OnPing", 5);
    SendMessage(*go, "OnNobody");
    // The handler's exception does not reach the sender; it ends up in the error log.
    SendMessage(*go, "OnBoom");
    EXPECT_EQ(got, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    go->SetActive(false);
    // An inactive object receives nothing, so got stays 5 instead of reaching 10.
    SendMessage(*go, "OnPing", 5);
    EXPECT_EQ(got, 5);
}

TEST(GameObject, TagsAndSiblingOrder) {
    Engine engine;
    auto root = GameObject::Create("root");
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    a->SetParent(root.get());
    b->SetParent(root.get());
    b->SetTag("Player");
    EXPECT_EQ(engine.FindWithTag("Player"), b.get());
    // Moves b from index 1 to 0, which pushes a to index 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(&root->GetChild(0), b.get());
    EXPECT_EQ(a->GetSiblingIndex(), 1u);
    EXPECT_THROW(root->GetChild(5), IndexError);
}

}  // namespace
}  // namespace kx
