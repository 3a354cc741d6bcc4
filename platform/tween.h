// Tweens of transforms, advanced once per frame on the scaled clock by an engine frame system.
// A tween whose target is destroyed is killed without completing.
#pragma once

#include <functional>
#include <memory>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace kx {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };
enum class LoopType { Restart, Yoyo };
// Fast takes the shortest way to the end angle; FastBeyond360 turns the full difference.
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
public:
    Tween& SetEase(Ease ease) { m_ease = ease; return *this; }
    // loops -1 repeats without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { m_loops = loops; m_loopType = type; return *this; }
    Tween& OnComplete(std::function<void()> callback) { m_onComplete = std::move(callback); return *this; }
    // Stops the tween; with complete it first jumps to the end and runs the completion.
    void Kill(bool complete = false);
    bool IsActive() const { return !m_killed; }
    int completedLoops() const { return m_completedLoops; }

private:
    friend class TweenDriver;
    friend struct Tweens;
    void Advance(double dt);
    void Apply(double t);

    Ref<Transform> m_target;
    Vector3 m_from, m_to;
    double m_duration = 0;
    double m_elapsed = 0;
    Ease m_ease = Ease::OutQuad;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    int m_completedLoops = 0;
    bool m_killed = false;
    std::function<void()> m_onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

struct Tweens {
    // Rotates target's local Euler angles to endValue (degrees) in duration seconds.
    static TweenPtr DORotate(Transform& target, Vector3 endValue, double duration, RotateMode mode = RotateMode::Fast);
    // Kills every tween of target; returns how many.
    static int Kill(const Transform& target, bool complete = false);
    static size_t ActiveCount();
};

}  // namespace kx
