// Tweens of transforms, rectangles, canvas groups, graphics and plain floats, advanced in the
// engine's tween phase. Timing: a tween made in frame F counts from F's clock, first moves in
// frame F+1 and completes in the tween phase of the first frame whose clock reaches its end
// (within 1e-6 s); a duration of 0 or less completes in the next tween phase. Start values are
// taken when the tween is made. A tween ends once: completed (OnComplete, then OnKill) or
// killed (OnKill only), also when its target is destroyed.
#pragma once

#include <functional>
#include <cstdint>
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

class TweenStore;

// A handle to one tween of the engine's tween store; copies name the same tween. While a
// handle lives, an ended tween still answers IsActive, IsComplete and completedLoops; its
// setters then do nothing.
class Tween {
public:
    enum class Property : uint8_t {
        LocalPosition, LocalPositionX, LocalPositionY, AnchoredPosition, LocalScale, LocalEuler,
        GroupAlpha, GraphicColor, GraphicAlpha, Float,
    };

    Tween() = default;
    Tween(const Tween& other);
    Tween(Tween&& other) noexcept;
    Tween& operator=(Tween other) noexcept;
    ~Tween();

    Tween& SetEase(Ease ease);
    // Eases by the curve's value at t in [0, 1].
    Tween& SetEase(AnimationCurve curve);
    // loops -1 repeats without end; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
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
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Ends the tween; with complete it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsComplete() const;
    int completedLoops() const;
    double duration() const;
    Property property() const;

private:
    friend class TweenPtr;
    friend class TweenDriver;
    Tween(std::shared_ptr<TweenStore> store, uint32_t slot);
    Tween& SetFrom(const float* values);

    std::shared_ptr<TweenStore> m_store;
    uint32_t m_slot = 0;
};

// Holds a tween handle the way a pointer would: empty tests false, -> reaches the tween.
class TweenPtr {
public:
    TweenPtr() = default;
    TweenPtr(std::nullptr_t) {}
    explicit TweenPtr(Tween tween) : m_tween(std::move(tween)) {}

    explicit operator bool() const { return m_tween.m_store != nullptr; }
    Tween* operator->() const { return &m_tween; }
    Tween& operator*() const { return m_tween; }
    void reset() { m_tween = Tween(); }

private:
    mutable Tween m_tween;
};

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
