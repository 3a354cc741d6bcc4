#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/engine_service.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kx {

class TweenDriver;

namespace {
EngineServiceSlot g_driver;
}  // namespace

// Holds the current engine's tweens on a hidden object kept across scenes and ticks them in
// the engine's tween phase.
class TweenDriver : public Component {
public:
    std::vector<TweenPtr> tweens;

    void Awake() override {
        m_system = Engine::Current().AddFrameSystem(FramePhase::Tweens, [this] { Tick(); });
    }
    void OnDestroy() override {
        if (m_system) Engine::Current().RemoveFrameSystem(m_system);
        m_system = 0;
        auto list = std::move(tweens);
        for (auto& t : list) t->End(false);
    }
    void Tick() {
        const auto& clock = Engine::Current().clock();
        const int64_t frame = clock.frameCount;
        // Tweens made during the pass are appended and wait for the next frame anyway.
        const size_t n = tweens.size();
        bool ended = false;
        for (size_t i = 0; i < n; ++i) {
            Tween* t = tweens[i].get();
            if (t->m_killed) { ended = true; continue; }
            if (!t->TargetAlive()) {
                t->End(false);
                ended = true;
                continue;
            }
            if (t->m_startFrame >= frame) continue;
            t->Advance(t->m_unscaled ? clock.unscaledTime : clock.time);
            ended = ended || t->m_killed;
        }
        if (ended) std::erase_if(tweens, [](const TweenPtr& t) { return t->m_killed; });
    }

    static TweenDriver& Get() { return GetEngineService<TweenDriver>(g_driver, "[Tweens]"); }

    static void Add(TweenPtr t) {
        auto& clock = Engine::Current().clock();
        t->m_startFrame = clock.frameCount;
        t->m_start = clock.time;
        Get().tweens.push_back(std::move(t));
    }

private:
    int m_system = 0;
};

namespace {

float ShortestEnd(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

void Read(const Tween::Property p, Component* o, float* v) {
    using P = Tween::Property;
    switch (p) {
        case P::LocalPosition: { auto& q = static_cast<Transform*>(o)->localPosition; v[0] = q.x; v[1] = q.y; v[2] = q.z; break; }
        case P::LocalPositionX: v[0] = static_cast<Transform*>(o)->localPosition.x; break;
        case P::LocalPositionY: v[0] = static_cast<Transform*>(o)->localPosition.y; break;
        case P::AnchoredPosition: { auto q = static_cast<RectTransform*>(o)->anchoredPosition(); v[0] = q.x; v[1] = q.y; break; }
        case P::LocalScale: { auto& q = static_cast<Transform*>(o)->localScale; v[0] = q.x; v[1] = q.y; v[2] = q.z; break; }
        case P::LocalEuler: { auto& q = static_cast<Transform*>(o)->localEulerAngles; v[0] = q.x; v[1] = q.y; v[2] = q.z; break; }
        case P::GroupAlpha: v[0] = static_cast<CanvasGroup*>(o)->alpha; break;
        case P::GraphicColor: { auto& c = static_cast<Graphic*>(o)->color; v[0] = c.r; v[1] = c.g; v[2] = c.b; v[3] = c.a; break; }
        case P::GraphicAlpha: v[0] = static_cast<Graphic*>(o)->color.a; break;
        case P::Float: break;
    }
}

}  // namespace

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (unscaledTime != m_unscaled && Engine::HasCurrent()) {
        auto& clock = Engine::Current().clock();
        // Keep the time already counted on the other clock.
        double counted = (m_unscaled ? clock.unscaledTime : clock.time) - m_start;
        m_start = (unscaledTime ? clock.unscaledTime : clock.time) - counted;
    }
    m_unscaled = unscaledTime;
    return *this;
}

void Tween::SetFrom(const float* values) {
    std::copy(values, values + m_dims, m_from);
    if (!m_killed && TargetAlive()) Apply(0);
}

Tween& Tween::From() {
    float end[4];
    std::copy(std::begin(m_to), std::end(m_to), end);
    std::copy(std::begin(m_from), std::end(m_from), m_to);
    SetFrom(end);
    return *this;
}

Tween& Tween::From(float value) { SetFrom(&value); return *this; }
Tween& Tween::From(Vector2 value) { float v[] = {value.x, value.y}; SetFrom(v); return *this; }
Tween& Tween::From(Vector3 value) { float v[] = {value.x, value.y, value.z}; SetFrom(v); return *this; }
Tween& Tween::From(Color value) { float v[] = {value.r, value.g, value.b, value.a}; SetFrom(v); return *this; }

Tween& Tween::SetTarget(const Ref<Component>& target) {
    auto p = target.lock();
    m_key = p.get();
    m_alive = p;
    return *this;
}

void Tween::Apply(float t) {
    float k = m_curve ? m_curve->Evaluate(t) : Evaluate(m_ease, t);
    float v[4];
    for (int i = 0; i < m_dims; ++i) v[i] = m_from[i] + (m_to[i] - m_from[i]) * k;
    using P = Property;
    Component* o = m_object;
    switch (m_property) {
        case P::LocalPosition: static_cast<Transform*>(o)->localPosition = {v[0], v[1], v[2]}; break;
        case P::LocalPositionX: static_cast<Transform*>(o)->localPosition.x = v[0]; break;
        case P::LocalPositionY: static_cast<Transform*>(o)->localPosition.y = v[0]; break;
        case P::AnchoredPosition: static_cast<RectTransform*>(o)->SetAnchoredPosition({v[0], v[1]}); break;
        case P::LocalScale: static_cast<Transform*>(o)->localScale = {v[0], v[1], v[2]}; break;
        case P::LocalEuler: static_cast<Transform*>(o)->localEulerAngles = {v[0], v[1], v[2]}; break;
        case P::GroupAlpha: static_cast<CanvasGroup*>(o)->SetAlpha(v[0]); break;
        case P::GraphicColor: static_cast<Graphic*>(o)->SetColor({v[0], v[1], v[2], v[3]}); break;
        case P::GraphicAlpha: {
            auto* g = static_cast<Graphic*>(o);
            Color c = g->color;
            c.a = v[0];
            g->SetColor(c);
            break;
        }
        case P::Float:
            if (m_setter) m_setter(v[0]);
            break;
    }
}

void Tween::Advance(double now) {
    const double elapsed = now - m_start;
    const bool finite = m_loops >= 0;
    const int loops = std::max(m_loops, 1);
    if (m_duration <= 0 || (finite && elapsed + kTimeEpsilon >= m_duration * loops)) {
        if (!finite) {  // an endless tween of no length sits at its end
            Apply(1);
            ++m_completedLoops;
            return;
        }
        m_completedLoops = loops;
        Apply(m_loopType == LoopType::Yoyo && loops % 2 == 0 ? 0.f : 1.f);
        End(true);
        return;
    }
    const double loop = std::floor((elapsed + kTimeEpsilon) / m_duration);
    m_completedLoops = static_cast<int>(loop);
    const double local = std::max(0.0, elapsed - loop * m_duration);
    const float t = static_cast<float>(std::min(1.0, local / m_duration));
    const bool reverse = m_loopType == LoopType::Yoyo && m_completedLoops % 2 == 1;
    Apply(reverse ? 1 - t : t);
}

void Tween::End(bool completed) {
    if (m_killed) return;
    m_killed = true;
    m_completed = completed;
    if (completed)
        if (auto cb = std::move(m_onComplete)) cb();
    m_onComplete = nullptr;
    if (auto cb = std::move(m_onKill)) cb();
    m_setter = nullptr;
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    if (complete && TargetAlive()) Apply(m_loopType == LoopType::Yoyo && m_loops > 0 && m_loops % 2 == 0 ? 0.f : 1.f);
    End(complete);
}

TweenPtr Tweens::Make(Tween::Property p, Component& object, const float* end, uint8_t dims, double duration) {
    auto t = std::make_shared<Tween>();
    t->m_property = p;
    t->m_dims = dims;
    t->m_object = &object;
    t->m_duration = duration;
    t->m_key = &object;
    t->m_alive = std::static_pointer_cast<SceneEntity>(object.shared_from_this());
    Read(p, &object, t->m_from);
    std::copy(end, end + dims, t->m_to);
    TweenDriver::Add(t);
    return t;
}

TweenPtr Tweens::DOLocalMove(Transform& target, Vector3 e, double duration) {
    float v[] = {e.x, e.y, e.z};
    return Make(Tween::Property::LocalPosition, target, v, 3, duration);
}
TweenPtr Tweens::DOLocalMoveX(Transform& target, float e, double duration) {
    return Make(Tween::Property::LocalPositionX, target, &e, 1, duration);
}
TweenPtr Tweens::DOLocalMoveY(Transform& target, float e, double duration) {
    return Make(Tween::Property::LocalPositionY, target, &e, 1, duration);
}
TweenPtr Tweens::DOAnchorPos(RectTransform& target, Vector2 e, double duration) {
    float v[] = {e.x, e.y};
    return Make(Tween::Property::AnchoredPosition, target, v, 2, duration);
}
TweenPtr Tweens::DOScale(Transform& target, Vector3 e, double duration) {
    float v[] = {e.x, e.y, e.z};
    return Make(Tween::Property::LocalScale, target, v, 3, duration);
}
TweenPtr Tweens::DOScale(Transform& target, float e, double duration) { return DOScale(target, {e, e, e}, duration); }

TweenPtr Tweens::DORotate(Transform& target, Vector3 e, double duration, RotateMode mode) {
    Vector3 from = target.localEulerAngles;
    if (mode == RotateMode::Fast) e = {ShortestEnd(from.x, e.x), ShortestEnd(from.y, e.y), ShortestEnd(from.z, e.z)};
    float v[] = {e.x, e.y, e.z};
    return Make(Tween::Property::LocalEuler, target, v, 3, duration);
}

TweenPtr Tweens::DOFade(CanvasGroup& target, float e, double duration) {
    return Make(Tween::Property::GroupAlpha, target, &e, 1, duration);
}
TweenPtr Tweens::DOFade(Graphic& target, float e, double duration) {
    return Make(Tween::Property::GraphicAlpha, target, &e, 1, duration);
}
TweenPtr Tweens::DOColor(Graphic& target, Color e, double duration) {
    float v[] = {e.r, e.g, e.b, e.a};
    return Make(Tween::Property::GraphicColor, target, v, 4, duration);
}

TweenPtr Tweens::To(const std::function<float()>& getter, std::function<void(float)> setter, float e, double duration) {
    auto t = std::make_shared<Tween>();
    t->m_property = Tween::Property::Float;
    t->m_duration = duration;
    t->m_from[0] = getter ? getter() : 0.f;
    t->m_to[0] = e;
    t->m_setter = std::move(setter);
    TweenDriver::Add(t);
    return t;
}

int Tweens::Kill(const SceneEntity& target, bool complete) {
    if (!Engine::HasCurrent()) return 0;
    auto list = TweenDriver::Get().tweens;  // callbacks may start or kill tweens
    int n = 0;
    for (auto& t : list)
        if (t->IsActive() && t->m_key == &target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (auto& t : TweenDriver::Get().tweens) n += t->IsActive() ? 1 : 0;
    return n;
}

}  // namespace kx
