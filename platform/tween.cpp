/*
 * Turns a request such as a move, fade or rotation into a tween record and hands back a handle to
 * it. A factory reads the start value from the target and fills the record; the driver stamps it
 * with the current frame and time and adds it to the engine's store. The handle holds just the
 * store and a slot number, and its setters look the tween up again on each call, because records
 * move in memory. Ticks begin in the next frame, so options chained right after creation are in
 * place before the first one.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/engine_service.h"
#include "platform/game_object.h"
#include "platform/tween_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kx {

class TweenDriver;

namespace {
EngineServiceSlot g_driver;
}  // namespace

// Holds the current engine's tween store on a hidden object kept across scenes and ticks it in
// the engine's tween phase. Handles keep the store alive after the engine is gone.
class TweenDriver : public Component {
public:
    std::shared_ptr<TweenStore> store = std::make_shared<TweenStore>();

    void Awake() override {
        m_system = Engine::Current().AddFrameSystem(FramePhase::Tweens, [this] { store->Tick(Engine::Current()); });
    }
    void OnDestroy() override {
        // The frame system captures this, so it is removed before the component goes away. EndAll
        // then ends the tweens still running, which fires their OnKill callbacks.
        if (m_system) Engine::Current().RemoveFrameSystem(m_system);
        m_system = 0;
        store->EndAll();
    }

    static TweenDriver& Get() { return GetEngineService<TweenDriver>(g_driver, "[Tweens]"); }

    static TweenPtr Add(TweenStore::Record record, std::function<void(float)> setter = {}) {
        auto& clock = Engine::Current().clock();
        record.startFrame = clock.frameCount;
        // A new record counts on scaled time; SetUpdate(true) moves start to the other clock
        // afterwards.
        record.start = clock.time;
        auto& driver = Get();
        const uint32_t slot = driver.store->Add(std::move(record), std::move(setter));
        // The handle retains the slot. If the caller drops the result the count returns to zero,
        // yet the tween runs on, since Release frees no slot whose record is still in the store.
        return TweenPtr(Tween(driver.store, slot));
    }

private:
    int m_system = 0;
};

namespace {

// Returns an end angle at most 180 degrees from the start, which may lie outside 0 to 360. fmod
// keeps d between -360 and 360, so one correction is enough. From 350 to 10, d is -340, becomes
// 20, and the result is 370: the tween turns 20 degrees forward instead of 340 back.
float ShortestEnd(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

}  // namespace

Tween::Tween(std::shared_ptr<TweenStore> store, uint32_t slot) : m_store(std::move(store)), m_slot(slot) {
    m_store->Retain(m_slot);
}
Tween::Tween(const Tween& other) : m_store(other.m_store), m_slot(other.m_slot) {
    if (m_store) m_store->Retain(m_slot);
}
// Takes over the other handle's count without a Retain; the moved-from store pointer is empty, so
// that handle's destructor releases nothing.
Tween::Tween(Tween&& other) noexcept : m_store(std::move(other.m_store)), m_slot(other.m_slot) {}
// The parameter is already a copy or a moved handle. After the swap it carries the old tween,
// which its destructor releases; self-assignment works the same way.
Tween& Tween::operator=(Tween other) noexcept {
    std::swap(m_store, other.m_store);
    std::swap(m_slot, other.m_slot);
    return *this;
}
Tween::~Tween() {
    if (m_store) m_store->Release(m_slot);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = m_store ? m_store->Running(m_slot) : nullptr) {
        r->ease = ease;
        r->curve = false;
        m_store->slot(m_slot).curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (auto* r = m_store ? m_store->Running(m_slot) : nullptr) {
        // The flag and the slot's curve are set together, because easing dereferences the curve
        // whenever the flag is true.
        r->curve = true;
        m_store->slot(m_slot).curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = m_store ? m_store->Running(m_slot) : nullptr) {
        r->loops = loops;
        r->loopType = type;
        // The short way in Tick handles a single loop only, so the flag must follow each change of
        // loops.
        r->UpdateSimple();
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    auto* r = m_store ? m_store->Running(m_slot) : nullptr;
    if (!r) return *this;
    if (unscaledTime != r->unscaled && Engine::HasCurrent()) {
        auto& clock = Engine::Current().clock();
        // Keep the time already counted on the other clock.
        double counted = (r->unscaled ? clock.unscaledTime : clock.time) - r->start;
        // With 0.3 s counted so far and the new clock at 5.0, start becomes 4.7 and the tween goes
        // on from 0.3 s rather than jumping.
        r->start = (unscaledTime ? clock.unscaledTime : clock.time) - counted;
    }
    r->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetFrom(const float* values) {
    auto* r = m_store ? m_store->Running(m_slot) : nullptr;
    if (!r) return *this;
    std::copy(values, values + r->dims, r->from);
    // Writes the new start value now, through the ease at 0, instead of waiting for the next tick.
    // A record without a target counts as alive, so a free float tween calls its setter here.
    if (r->TargetAlive()) m_store->Apply(m_slot, 0);
    return *this;
}

Tween& Tween::From() {
    auto* r = m_store ? m_store->Running(m_slot) : nullptr;
    if (!r) return *this;
    // The old end is saved first, since the next copy overwrites it; SetFrom then makes it the new
    // start and shows it.
    float end[4];
    std::copy(std::begin(r->to), std::end(r->to), end);
    std::copy(std::begin(r->from), std::end(r->from), r->to);
    return SetFrom(end);
}

Tween& Tween::From(float value) { return SetFrom(&value); }
Tween& Tween::From(Vector2 value) { float v[] = {value.x, value.y}; return SetFrom(v); }
Tween& Tween::From(Vector3 value) { float v[] = {value.x, value.y, value.z}; return SetFrom(v); }
Tween& Tween::From(Color value) { float v[] = {value.r, value.g, value.b, value.a}; return SetFrom(v); }

Tween& Tween::SetTarget(const Ref<Component>& target) {
    if (auto* r = m_store ? m_store->Running(m_slot) : nullptr) {
        auto p = target.lock();
        // A tick rescans targets only when the count of watched destroys has changed, so the new
        // target has to be watched. An empty ref leaves key null, which unties the tween from any
        // object.
        if (p) Engine::WatchDestroy(*p);
        r->key = p.get();
        r->alive = p;
        r->dead = false;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Callbacks live in the slot, not in the record, and a second call replaces the first
    // callback.
    if (m_store && !m_store->slot(m_slot).ended) m_store->slot(m_slot).onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (m_store && !m_store->slot(m_slot).ended) m_store->slot(m_slot).onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (m_store) m_store->Kill(m_slot, complete);
}

bool Tween::IsActive() const { return m_store && !m_store->slot(m_slot).ended; }
bool Tween::IsComplete() const { return m_store && m_store->slot(m_slot).completed; }
int Tween::completedLoops() const {
    if (!m_store) return 0;
    const auto& s = m_store->slot(m_slot);
    // The record may already be dropped once the tween has ended, so the count then comes from the
    // copy End left in the slot.
    return s.ended ? s.completedLoops : m_store->Running(m_slot)->completedLoops;
}
double Tween::duration() const { return m_store ? m_store->slot(m_slot).duration : 0; }
Tween::Property Tween::property() const { return m_store ? m_store->slot(m_slot).property : Property::Float; }

// Fills a record for one component. Its start value is read here, so a tween created while another
// moves the same property starts from the value at this moment. The component itself is the key,
// so Tweens::Kill has to be given that same component to find it.
TweenPtr Tweens::Make(Tween::Property p, Component& object, const float* end, uint8_t dims, double duration) {
    TweenStore::Record r;
    r.property = p;
    r.dims = dims;
    r.object = &object;
    r.duration = duration;
    r.key = &object;
    // A weak reference: a tween does not keep its target alive.
    r.alive = std::static_pointer_cast<SceneEntity>(object.shared_from_this());
    TweenStore::Read(p, &object, r.from);
    std::copy(end, end + dims, r.to);
    return TweenDriver::Add(std::move(r));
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
    // Each axis takes its own shortest way. Make reads the same start angles again, so these ends
    // fit the record's from values.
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

// The getter is called once, here, and a missing one means a start of 0. The record has no object
// and no key, so Tweens::Kill cannot find it until SetTarget gives it one.
TweenPtr Tweens::To(const std::function<float()>& getter, std::function<void(float)> setter, float e, double duration) {
    TweenStore::Record r;
    r.property = Tween::Property::Float;
    r.duration = duration;
    r.from[0] = getter ? getter() : 0.f;
    r.to[0] = e;
    return TweenDriver::Add(std::move(r), std::move(setter));
}

int Tweens::Kill(const SceneEntity& target, bool complete) {
    // Checked before Get, which needs a current engine to find the driver.
    if (!Engine::HasCurrent()) return 0;
    return TweenDriver::Get().store->KillTarget(target, complete);
}

size_t Tweens::ActiveCount() { return TweenDriver::Get().store->ActiveCount(); }

}  // namespace kx
