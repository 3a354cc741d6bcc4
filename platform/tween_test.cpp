#include "platform/tween.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace kx {
namespace {

TEST(Tween, EndlessLinearRotationRestartsEachLoop) {
    Engine engine;
    auto go = GameObject::Create("spinner");
    auto tw = Tweens::DORotate(go->transform(), {0, 0, -360}, 2, RotateMode::FastBeyond360);
    tw->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    struct Step { double dt; float z; int loops; } steps[] = {
        {0.5, -90, 0}, {0.5, -180, 0}, {1.0, 0, 1}, {0.5, -90, 1}, {4.0, -90, 3},
    };
    for (const auto& s : steps) {
        engine.Step(s.dt);
        EXPECT_NEAR(go->transform().localEulerAngles.z, s.z, 1e-3);
        EXPECT_EQ(tw->completedLoops(), s.loops);
    }
    tw->Kill();
    engine.Step(0.5);
    EXPECT_NEAR(go->transform().localEulerAngles.z, -90, 1e-3);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(Tween, FiniteTweenCompletesOnceAndDestroyedTargetKills) {
    Engine engine;
    auto go = GameObject::Create("a");
    int done = 0;
    Tweens::DORotate(go->transform(), {0, 0, 270}, 1)->SetEase(Ease::Linear);
    auto t2 = Tweens::DORotate(go->transform(), {0, 0, 90}, 1);
    t2->SetEase(Ease::Linear).OnComplete([&] { ++done; });
    EXPECT_EQ(Tweens::Kill(go->transform()), 2);  // kill by target
    auto t3 = Tweens::DORotate(go->transform(), {0, 0, 90}, 1);
    t3->SetEase(Ease::Linear).OnComplete([&] { ++done; });
    engine.Run(2, 0.25);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t3->IsActive());
    EXPECT_NEAR(go->transform().localEulerAngles.z, 90, 1e-3);

    auto t4 = Tweens::DORotate(go->transform(), {0, 0, 0}, 1);
    t4->OnComplete([&] { ++done; });
    Destroy(*go);
    engine.Step(0.5);
    EXPECT_FALSE(t4->IsActive());
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace kx
