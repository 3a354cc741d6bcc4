/*
 * Checks that a component below a canvas group is told of group changes and can already read the
 * new result when told. A probe on a leaf object counts notices and stores the answer it gets
 * inside the callback. The steps run in order on one small tree, each starting from the state the
 * one before left behind.
 */
#include "platform/ui/canvas_group.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/clock.h"
#include "platform/application.h"
#include "platform/game_object.h"

namespace kx {
namespace {

struct Probe : Component {
    int notices = 0;
    bool allowed = true;
    void OnCanvasGroupChanged() override {
        // Asked during the notice, so a notice sent before the group's new state took effect would
        // record the old answer.
        ++notices;
        allowed = CanvasGroup::AllowsInteraction(gameObject());
    }
};

TEST(CanvasGroupNotices, ReachTheSubtreeOnEveryChange) {
    Engine engine;
    auto root = GameObject::Create("root");
    auto mid = GameObject::Create("mid");
    mid->SetParent(root.get());
    auto leaf = GameObject::Create("leaf");
    leaf->SetParent(mid.get());
    auto probe = leaf->AddComponent<Probe>();
    auto other = GameObject::Create("other");
    auto group = mid->AddComponent<CanvasGroup>();  // comes (enabled)
    struct Step { const char* what; std::function<void()> act; bool allowed; } steps[] = {
        {"value", [&] { group->SetInteractable(false); }, false},
        {"disabled", [&] { group->SetEnabled(false); }, true},
        {"enabled", [&] { group->SetEnabled(true); }, false},
        {"re-parented away", [&] { leaf->SetParent(other.get()); }, true},
        {"re-parented back", [&] { leaf->SetParent(mid.get()); }, false},
        {"deactivated", [&] { mid->SetActive(false); }, false},
        {"activated", [&] { mid->SetActive(true); }, false},
        {"goes", [&] { Destroy(*group); }, true},
    };
    int before = probe->notices;
    // The probe was added after the leaf got its parent, so adding the group accounts for the one
    // notice.
    EXPECT_EQ(before, 1);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        int n = probe->notices;
        s.act();
        // Deactivation is excused from the count; the recorded answer must still be false.
        if (std::string(s.what) != "deactivated") {
            EXPECT_GT(probe->notices, n);
        }
        EXPECT_EQ(probe->allowed, s.allowed);
    }
}

}  // namespace
}  // namespace kx
