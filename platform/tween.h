// Tweens of transforms, rectangles, canvas groups, graphics and plain floats, advanced in the
// engine's tween phase. Timing: a tween made in frame F counts from F's clock, first moves in
// frame F+1 and completes in the tween phase of the first frame whose clock reaches its end
// (within 1e-6 s); a duration of 0 or less completes in the next tween phase. Start values are
// taken when the tween is made. A tween ends once: completed (OnComplete, then OnKill) or
// killed (OnKill only), also when its target is destroyed.
#pragma once

#include <functional>
#include <memory>

#include "platform/animation_curve.h"
#include "platform/ease.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace kx {

class Component;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;

enum class LoopType { Restart, Yoyo };
// Fast takes the shortest way to the end angle; FastBeyond360 turns the full difference.
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
public:
    enum class Property : uint8_t {
        LocalPosition, LocalPositionX, LocalPositionY, AnchoredPosition, LocalScale, LocalEuler,
        GroupAlpha, GraphicColor, GraphicAlpha, Float,
    };

    Tween& SetEase(Ease ease) { m_ease = ease; m_curve.reset(); return *this; }
    // Eases by the curve's value at t in [0, 1].
    Tween& SetEase(AnimationCurve curve) { m_curve = std::make_shared<AnimationCurve>(std::move(curve)); return *this; }
    // loops -1 repeats without end; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { m_loops = loops; m_loopType = type; return *this; }
    // Unscaled time keeps running while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // Jumps to the end value now and tweens back to the value the target had.
    Tween& From();
    // Jumps to value now and tweens to the end value.
    Tween& From(float value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& From(Color value);
    // Ties a float tween to an object: it dies with it and Tweens::Kill finds it.
    Tween& SetTarget(const Ref<Component>& target);
    Tween& OnComplete(std::function<void()> callback) { m_onComplete = std::move(callback); return *this; }
    Tween& OnKill(std::function<void()> callback) { m_onKill = std::move(callback); return *this; }

    // Ends the tween; with complete it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const { return !m_killed; }
    bool IsComplete() const { return m_completed; }
    int completedLoops() const { return m_completedLoops; }
    double duration() const { return m_duration; }
    Property property() const { return m_property; }

private:
    friend class TweenDriver;
    friend struct Tweens;

    bool TargetAlive() const { return !m_key || (!m_alive.expired() && !m_key->IsDestroyed()); }
    void Advance(double now);
    void Apply(float t);
    void SetFrom(const float* values);
    void End(bool completed);

    Property m_property = Property::Float;
    uint8_t m_dims = 1;
    bool m_unscaled = false;
    bool m_killed = false;
    bool m_completed = false;
    Ease m_ease = Ease::OutQuad;
    LoopType m_loopType = LoopType::Restart;
    int m_loops = 1;
    int m_completedLoops = 0;
    int64_t m_startFrame = 0;
    double m_start = 0;
    double m_duration = 0;
    float m_from[4] = {};
    float m_to[4] = {};
    Component* m_object = nullptr;     // what the tween writes (absent for a free float tween)
    const SceneEntity* m_key = nullptr;  // what it dies with and is killed by
    std::weak_ptr<SceneEntity> m_alive;
    std::shared_ptr<AnimationCurve> m_curve;
    std::function<void(float)> m_setter;
    std::function<void()> m_onComplete;
    std::function<void()> m_onKill;
};

using TweenPtr = std::shared_ptr<Tween>;

struct Tweens {
    static TweenPtr DOLocalMove(Transform& target, Vector3 endValue, double duration);
    static TweenPtr DOLocalMoveX(Transform& target, float endValue, double duration);
    static TweenPtr DOLocalMoveY(Transform& target, float endValue, double duration);
    static TweenPtr DOAnchorPos(RectTransform& target, Vector2 endValue, double duration);
    static TweenPtr DOScale(Transform& target, Vector3 endValue, double duration);
    static TweenPtr DOScale(Transform& target, float endValue, double duration);
    // Rotates target's local Euler angles to endValue (degrees) in duration seconds.
    static TweenPtr DORotate(Transform& target, Vector3 endValue, double duration, RotateMode mode = RotateMode::Fast);
    static TweenPtr DOFade(CanvasGroup& target, float endValue, double duration);
    static TweenPtr DOFade(Graphic& target, float endValue, double duration);
    static TweenPtr DOColor(Graphic& target, Color endValue, double duration);
    // A float from getter's value to endValue, handed to setter each frame.
    static TweenPtr To(const std::function<float()>& getter, std::function<void(float)> setter, float endValue,
                       double duration);

    // Kills every tween whose target is target; returns how many.
    static int Kill(const SceneEntity& target, bool complete = false);
    static size_t ActiveCount();

private:
    static TweenPtr Make(Tween::Property property, Component& object, const float* end, uint8_t dims, double duration);
};

}  // namespace kx
