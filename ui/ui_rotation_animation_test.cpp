#include "ui/ui_rotation_animation.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace Orvanta::UI {
namespace {

using Orientation = UIRotationAnimation::Orientation;

class UIRotationAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        spinner = kx::GameObject::Create("spinner");
        rotation = spinner->AddComponent<UIRotationAnimation>();
        rotation->m_RotateOnStart = true;
    }
    // Angle and turning flag after each 0.1 s frame (speed 5: 30 degrees a frame).
    struct Frame {
        float angle;
        bool rotating;
    };
    void Expect(std::initializer_list<Frame> frames) {
        int i = 0;
        for (const auto& f : frames) {
            SCOPED_TRACE(i++);
            engine.Step(0.1);
            EXPECT_FLOAT_EQ(spinner->transform().localEulerAngles.z, f.angle);
            EXPECT_EQ(rotation->rotating, f.rotating);
        }
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(0.1);
    }
    kx::Engine engine;
    kx::Ref<kx::GameObject> spinner;
    kx::Ref<UIRotationAnimation> rotation;
};

TEST_F(UIRotationAnimationTest, OneTurnClockwiseEndsAtZero) {
    Expect({{-30, true}, {-60, true}});
    Step(9);
    EXPECT_FLOAT_EQ(spinner->transform().localEulerAngles.z, -330);
    Expect({{0, false}, {0, false}});
}

TEST_F(UIRotationAnimationTest, CounterClockwiseLoopKeepsTurning) {
    rotation->m_Orientation = Orientation::CCW;
    rotation->m_Loop = true;
    Step(11);
    EXPECT_FLOAT_EQ(spinner->transform().localEulerAngles.z, 330);
    Expect({{0, true}, {30, true}, {60, true}});
}

TEST_F(UIRotationAnimationTest, LoopPausesBetweenTurnsOnScaledTime) {
    rotation->m_Loop = true;
    rotation->m_LoopInterval = 0.3f;
    Step(11);
    Expect({{0, false}, {0, false}, {0, false}});
    kx::Time::SetTimeScale(0);  // the pause waits on scaled time
    Expect({{0, false}, {0, false}});
    kx::Time::SetTimeScale(1);
    // The restart runs after that frame's update: turning resumes on the next one.
    Expect({{0, true}, {-30, true}});
}

TEST_F(UIRotationAnimationTest, StopRotateResetsAndCancelsThePause) {
    rotation->m_Loop = true;
    rotation->m_LoopInterval = 0.2f;
    Step(3);
    rotation->StopRotate(false);
    Expect({{-90, false}});
    rotation->StopRotate(true);
    EXPECT_FLOAT_EQ(spinner->transform().localEulerAngles.z, 0);
    rotation->StartRotate();
    Step(12);  // a full turn: the pause begins
    ASSERT_FALSE(rotation->rotating);
    rotation->StopRotate(true);
    Expect({{0, false}, {0, false}, {0, false}});  // the pending restart never comes
}

TEST_F(UIRotationAnimationTest, ADestroyedTargetStopsQuietly) {
    auto other = kx::GameObject::Create("other");
    rotation->m_Target = kx::RefTo(other->transform());
    kx::LogCapture log;
    Step(2);
    EXPECT_FLOAT_EQ(other->transform().localEulerAngles.z, -60);
    kx::Destroy(*other);
    Step(2);
    EXPECT_FALSE(rotation->rotating);
    EXPECT_EQ(log.Count(kx::LogLevel::Warning) + log.Count(kx::LogLevel::Error), 0u);
    EXPECT_FLOAT_EQ(spinner->transform().localEulerAngles.z, 0);  // its own transform never moved
}

TEST_F(UIRotationAnimationTest, StartsFromTheTargetsAngleOnlyWhenAsked) {
    spinner->transform().localEulerAngles.z = 90;
    rotation->m_RotateOnStart = false;
    Expect({{90, false}});
    rotation->StartRotate();
    Expect({{60, true}});
}

}  // namespace
}  // namespace Orvanta::UI
