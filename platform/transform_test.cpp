/*
 * Checks world values, reparenting and the Euler order against numbers worked out by hand. The
 * fixture makes a root with one child, and results are compared within a small tolerance because
 * they pass through float rotations.
 */
#include "platform/game_object.h"
#include "platform/transform.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace kx {
namespace {

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // Declared first, so the engine exists before the objects are created and outlives the
    // references to them.
    Engine engine;
    Ref<GameObject> root = GameObject::Create("root");
    Ref<GameObject> child = GameObject::Create("child");
    void SetUp() override { child->SetParent(root.get(), false); }
};

TEST_F(TransformTest, WorldValuesCombineScaleRotationAndTranslationUpTheChain) {
    auto& r = root->transform();
    r.localPosition = {10, 0, 0};
    r.localEulerAngles = {0, 0, 90};
    r.localScale = {2, 2, 2};
    auto& c = child->transform();
    c.localPosition = {1, 0, 0};
    c.localScale = {3, 1, 1};
    ExpectNear(c.position(), {10, 2, 0});  // (1,0,0) scaled to (2,0,0), turned to (0,2,0)
    ExpectNear(c.lossyScale(), {6, 2, 2});
    ExpectNear(c.rotation().eulerAngles(), {0, 0, 90});
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({4, 5, 6})), {4, 5, 6});

    c.SetPosition({10, 0, 0});
    // The target is the root's own position, which is the origin of the child's space.
    ExpectNear(c.localPosition, {0, 0, 0});
    c.SetRotation(Quaternion::identity());
    // Cancelling the root's 90 degrees takes -90 about z, which reads back as 270.
    ExpectNear(c.localEulerAngles, {0, 0, 270});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    root->transform().localPosition = {5, 5, 0};
    root->transform().localScale = {2, 2, 1};
    root->transform().localEulerAngles = {0, 0, 30};
    auto other = GameObject::Create("other");
    other->transform().localPosition = {1, 2, 3};

    auto before = other->transform().worldPlacement();
    other->SetParent(root.get(), true);
    ExpectNear(other->transform().position(), before.position);
    // The root's scale of 2, 2, 1 is offset by a local scale of 0.5, 0.5, 1.
    ExpectNear(other->transform().lossyScale(), {1, 1, 1});
    ExpectNear(other->transform().rotation().eulerAngles(), {0, 0, 0});

    other->SetParent(nullptr, true);
    ExpectNear(other->transform().localPosition, {1, 2, 3});
    child->SetParent(nullptr, false);
    // The local position stays and the world position moves, from the root's (5, 5, 0) to the
    // origin.
    ExpectNear(child->transform().localPosition, {0, 0, 0});
}

TEST(Quaternion, EulerRoundTripsInTheEngineOrder) {
    // Angles come back in the range from 0 up to 360, so 350 must not return as -10.
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 45, 5}}) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e);
    }
    // z first, then x, then y: (0,0,1) turned 90 about x goes to (0,-1,0), then 90 about y stays.
    ExpectNear(Quaternion::Euler({90, 90, 0}) * Vector3{0, 0, 1}, {0, -1, 0});
    // The z turn takes (1,0,0) to (0,1,0), which lies on the y axis, so the y turn leaves it
    // there.
    ExpectNear(Quaternion::Euler({0, 90, 90}) * Vector3{1, 0, 0}, {0, 1, 0});
}

}  // namespace
}  // namespace kx
