#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"

namespace kx {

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
        for (auto& t : tweens) t->m_killed = true;
    }
    void Tick() {
        auto snapshot = tweens;
        double dt = Time::deltaTime();
        for (auto& t : snapshot) {
            if (!t->m_killed && !t->m_target) t->m_killed = true;
            if (!t->m_killed) t->Advance(dt);
        }
        std::erase_if(tweens, [](const TweenPtr& t) { return t->m_killed; });
    }

    static TweenDriver& Get() {
        auto& engine = Engine::Current();
        if (auto* o = engine.FindObject("[Tweens]"))
            if (auto d = o->GetComponent<TweenDriver>()) return *d;
        auto go = GameObject::Create("[Tweens]");
        go->DontDestroyOnLoad();
        return *go->AddComponent<TweenDriver>();
    }

private:
    int m_system = 0;
};

namespace {

double Eased(Ease e, double t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

float ShortestEnd(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

}  // namespace

void Tween::Apply(double t) {
    auto* target = m_target.get();
    if (!target) return;
    double k = Eased(m_ease, t);
    auto lerp = [k](float a, float b) { return static_cast<float>(a + (b - a) * k); };
    target->localEulerAngles = {lerp(m_from.x, m_to.x), lerp(m_from.y, m_to.y), lerp(m_from.z, m_to.z)};
}

void Tween::Advance(double dt) {
    m_elapsed += dt;
    while (!m_killed) {
        if (m_duration <= 0 || m_elapsed < m_duration) {
            double t = m_duration <= 0 ? 1 : m_elapsed / m_duration;
            bool reverse = m_loopType == LoopType::Yoyo && (m_completedLoops % 2 == 1);
            Apply(reverse ? 1 - t : t);
            if (m_duration > 0) return;
        }
        m_elapsed -= m_duration;
        ++m_completedLoops;
        if (m_loops >= 0 && m_completedLoops >= std::max(m_loops, 1)) {
            bool reverse = m_loopType == LoopType::Yoyo && (m_completedLoops % 2 == 0);
            Apply(reverse ? 0 : 1);
            m_killed = true;
            if (auto cb = std::move(m_onComplete)) cb();
            return;
        }
        if (m_duration <= 0) return;
    }
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    m_killed = true;
    if (complete) {
        Apply(1);
        if (auto cb = std::move(m_onComplete)) cb();
    }
}

TweenPtr Tweens::DORotate(Transform& target, Vector3 end, double duration, RotateMode mode) {
    auto t = std::make_shared<Tween>();
    t->m_target = RefTo(target);
    t->m_from = target.localEulerAngles;
    t->m_to = mode == RotateMode::FastBeyond360
                  ? end
                  : Vector3{ShortestEnd(t->m_from.x, end.x), ShortestEnd(t->m_from.y, end.y), ShortestEnd(t->m_from.z, end.z)};
    t->m_duration = duration;
    TweenDriver::Get().tweens.push_back(t);
    return t;
}

int Tweens::Kill(const Transform& target, bool complete) {
    int n = 0;
    for (auto& t : TweenDriver::Get().tweens)
        if (t->IsActive() && t->m_target.get() == &target) {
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
