/*
 * Advances running tweens from the engine's clock, writes their eased values and ends them.
 * Records sit packed in a vector for the tick, while slots stay in place for handles and
 * callbacks; each refers to the other by index, and DropEnded renews those indices when it closes
 * gaps. Setters and callbacks may call back into the store, so code that runs them holds a Pass,
 * and ended records stay where they are until no pass is open. Appending can still move the
 * records, so a Record reference must not be used after a setter or callback has run.
 */
#include "platform/tween_store.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kx {

using P = Tween::Property;

// The property decides the cast, so it must match the object's real type. Float reads nothing:
// Tweens::To has already taken its start value from the getter.
void TweenStore::Read(P p, Component* o, float* v) {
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

namespace {

// The member a property writes when writing it has no side effect, else null.
void* PlainField(P p, Component& o) {
    // Alpha, color and anchored position are written through their component's setter methods, so
    // they yield null and Write takes its switch instead. The pointer leads to a float or a
    // Vector3; the record's dims tells Write which.
    switch (p) {
        case P::LocalPosition: return &static_cast<Transform&>(o).localPosition;
        case P::LocalPositionX: return &static_cast<Transform&>(o).localPosition.x;
        case P::LocalPositionY: return &static_cast<Transform&>(o).localPosition.y;
        case P::LocalScale: return &static_cast<Transform&>(o).localScale;
        case P::LocalEuler: return &static_cast<Transform&>(o).localEulerAngles;
        default: return nullptr;
    }
}

}  // namespace

uint32_t TweenStore::Add(Record record, std::function<void(float)> setter) {
    uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    if (record.object) {
        Engine::WatchDestroy(*record.object);
        // A target destroyed before this point may not change the watched count again, so its
        // state is taken directly here.
        record.dead = record.object->IsDestroyed();
        record.field = PlainField(record.property, *record.object);
        // Needs field, so it follows the line that sets it.
        record.UpdateSimple();
    }
    Slot& s = m_slots[index];
    s.record = static_cast<uint32_t>(m_records.size());
    s.duration = record.duration;
    s.property = record.property;
    s.setter = std::move(setter);
    record.slot = index;
    // May move the array, which invalidates Record pointers got from Running.
    m_records.push_back(std::move(record));
    return index;
}

TweenStore::Record* TweenStore::Running(uint32_t slot) {
    const Slot& s = m_slots[slot];
    return s.ended ? nullptr : &m_records[s.record];
}

void TweenStore::Release(uint32_t slot) {
    Slot& s = m_slots[slot];
    // The slot of a tween whose record is still stored is kept even without handles, for its
    // callbacks and setter; DropEnded frees it later. Whichever of the two comes last frees the
    // slot.
    if (--s.handles == 0 && s.record == kNoRecord) FreeSlot(slot);
}

void TweenStore::FreeSlot(uint32_t slot) {
    // Resets the handle count, end state and callbacks, so the next tween given this index starts
    // from defaults.
    m_slots[slot] = Slot{};
    m_freeSlots.push_back(slot);
}

float TweenStore::Eased(const Record& r, float t) const {
    return r.curve ? m_slots[r.slot].curve->Evaluate(t) : Evaluate(r.ease, t);
}

void TweenStore::ApplyRecord(size_t i, float t) {
    const Record& r = m_records[i];
    Write(r, Eased(r, t));
}

// Interpolates from start to end by k, which is not clamped: an ease that returns 1.1 takes a
// tween from 0 to 10 up to 11.
void TweenStore::Write(const Record& r, float k) {
    auto v = [&r, k](int d) { return r.from[d] + (r.to[d] - r.from[d]) * k; };
    if (r.field) {
        if (r.dims == 1)
            *static_cast<float*>(r.field) = v(0);
        else
            *static_cast<Vector3*>(r.field) = {v(0), v(1), v(2)};
        return;
    }
    Component* o = r.object;
    switch (r.property) {
        case P::LocalPosition: static_cast<Transform*>(o)->localPosition = {v(0), v(1), v(2)}; break;
        case P::LocalPositionX: static_cast<Transform*>(o)->localPosition.x = v(0); break;
        case P::LocalPositionY: static_cast<Transform*>(o)->localPosition.y = v(0); break;
        case P::AnchoredPosition: static_cast<RectTransform*>(o)->SetAnchoredPosition({v(0), v(1)}); break;
        case P::LocalScale: static_cast<Transform*>(o)->localScale = {v(0), v(1), v(2)}; break;
        case P::LocalEuler: static_cast<Transform*>(o)->localEulerAngles = {v(0), v(1), v(2)}; break;
        case P::GroupAlpha: static_cast<CanvasGroup*>(o)->SetAlpha(v(0)); break;
        case P::GraphicColor: static_cast<Graphic*>(o)->SetColor({v(0), v(1), v(2), v(3)}); break;
        case P::GraphicAlpha: {
            auto* g = static_cast<Graphic*>(o);
            // Starts from the color the graphic has now, so red, green and blue set by others
            // during the fade are kept.
            Color c = g->color;
            c.a = v(0);
            g->SetColor(c);
            break;
        }
        case P::Float:
            // The slot stays put while its setter runs, even if the setter adds tweens.
            if (auto& setter = m_slots[r.slot].setter) setter(v(0));
            break;
    }
}

void TweenStore::FindDeadTargets(const Engine& engine) {
    // Noted before the scan, so the pass does not scan again until another watched object is
    // destroyed. Records are only marked here; Tick ends them when it reaches them, in creation
    // order.
    m_seenDestroyed = engine.watchedDestroyCount();
    for (auto& r : m_records)
        if (!r.ended && !r.TargetAlive()) r.dead = true;
}

void TweenStore::Tick(Engine& engine) {
    {
        // The inner block closes this pass before the depth test at the end of Tick; otherwise
        // ended records would never be dropped there.
        Pass pass(*this);
        const FrameClock& clock = engine.clock();
        const int64_t frame = clock.frameCount;
        const double scaledNow = clock.time, unscaledNow = clock.unscaledTime;
        // Targets destroyed since the last look (also by callbacks during the pass: their memory
        // stays until the frame ends) are found before any record is touched again.
        auto lookForDeadTargets = [&] {
            if (engine.watchedDestroyCount() != m_seenDestroyed) FindDeadTargets(engine);
        };
        lookForDeadTargets();
        // Tweens made during the pass are appended and wait for the next frame anyway.
        const size_t n = m_records.size();
        for (size_t i = 0; i < n; ++i) {
            Record& r = m_records[i];
            if (r.ended | r.dead) {
                if (!r.ended) {
                    // A tween whose target died counts as killed: OnKill runs, OnComplete does
                    // not. That callback may destroy further targets, hence the new look
                    // afterwards.
                    End(i, false);
                    lookForDeadTargets();
                }
                continue;
            }
            // A tween made in frame 3 is first advanced in frame 4, even if it was made before
            // frame 3's tween phase.
            if (r.startFrame >= frame) continue;
            const double now = r.unscaled ? unscaledNow : scaledNow;
            const double elapsed = now - r.start;
            if (r.simple && elapsed >= 0 && elapsed + kTimeEpsilon < r.duration) {
                // Most tweens: one float field, one loop, short of its end; no callback runs.
                r.completedLoops = 0;
                // The duration is above zero here, because elapsed is at least 0 and still below
                // it.
                const float t = static_cast<float>(elapsed / r.duration);
                const float k = r.curve ? m_slots[r.slot].curve->Evaluate(t) : Evaluate(r.ease, t);
                *static_cast<float*>(r.field) = r.from[0] + (r.to[0] - r.from[0]) * k;
            } else {
                Advance(i, now);
                lookForDeadTargets();
            }
        }
    }
    // Tweens ended by Kill between ticks are dropped here too; until then ActiveCount subtracts
    // them.
    if (m_endedCount > 0 && m_passDepth == 0) DropEnded();
}

// Finds the loop and the position within it. With Yoyo, two loops of 0.2 s and 0.25 s elapsed,
// loop is 1, local is 0.05 and t is 0.25, which is reversed to 0.75.
void TweenStore::Advance(size_t i, double now) {
    Record& r = m_records[i];
    const double elapsed = now - r.start;
    const bool finite = r.loops >= 0;
    // A loop count of 0 plays once.
    const int loops = std::max(r.loops, 1);
    if (r.duration <= 0 || (finite && elapsed + kTimeEpsilon >= r.duration * loops)) {
        if (!finite) {  // an endless tween of no length sits at its end
            ApplyRecord(i, 1);
            // Indexed anew, because the setter run by ApplyRecord may have moved the records.
            ++m_records[i].completedLoops;
            return;
        }
        // Set before the write, as r may be stale after it; End copies the count into the slot.
        r.completedLoops = loops;
        // An even number of Yoyo loops finishes back at the start value.
        ApplyRecord(i, r.loopType == LoopType::Yoyo && loops % 2 == 0 ? 0.f : 1.f);
        End(i, true);
        return;
    }
    // A single loop that has not reached its end is still in loop 0.
    const double loop = r.loops == 1 && elapsed >= 0 ? 0.0 : std::floor((elapsed + kTimeEpsilon) / r.duration);
    r.completedLoops = static_cast<int>(loop);
    // The epsilon can round up into the next loop slightly early: at 1.9999995 s of a 2 s loop,
    // loop is 1 and the difference is just below zero, so it is clamped to 0.
    const double local = std::max(0.0, elapsed - loop * r.duration);
    const float t = static_cast<float>(std::min(1.0, local / r.duration));
    const bool reverse = r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1;
    ApplyRecord(i, reverse ? 1 - t : t);
}

// Position t still goes through the tween's ease before it is written.
void TweenStore::Apply(uint32_t slot, float t) {
    Pass pass(*this);
    if (Running(slot)) ApplyRecord(m_slots[slot].record, t);
}

void TweenStore::End(size_t i, bool completed) {
    Record& r = m_records[i];
    // A setter that ran just before may have killed this tween already; the check keeps its
    // callbacks from running twice.
    if (r.ended) return;
    // While this is held the record cannot be dropped, so the slot is not freed even if a callback
    // releases the last handle.
    Pass pass(*this);
    // The end state is complete before any callback runs, so a callback sees an inactive tween,
    // and a Kill from inside it does nothing.
    r.ended = true;
    ++m_endedCount;
    Slot& s = m_slots[r.slot];
    s.ended = true;
    s.completed = completed;
    s.completedLoops = r.completedLoops;
    if (completed)
        if (auto cb = std::move(s.onComplete)) cb();
    s.onComplete = nullptr;
    // Moved into a local first, so the function being run does not live in the slot; OnKill
    // follows OnComplete when the tween completed.
    if (auto cb = std::move(s.onKill)) cb();
    s.onKill = nullptr;
}

void TweenStore::Kill(uint32_t slot, bool complete) {
    if (!Running(slot)) return;
    Pass pass(*this);
    const uint32_t i = m_slots[slot].record;
    // With a dead target nothing is written, but the tween still ends as completed and OnComplete
    // runs.
    if (complete && m_records[i].TargetAlive()) ApplyRecord(i, m_records[i].EndPosition());
    End(i, complete);
}

int TweenStore::KillTarget(const SceneEntity& target, bool complete) {
    Pass pass(*this);
    const size_t n = m_records.size();  // callbacks may add tweens: those are not killed
    int killed = 0;
    for (size_t i = 0; i < n; ++i)
        if (!m_records[i].ended && m_records[i].key == &target) {
            // The record is looked up by index on each turn, since a callback may have moved the
            // array. One that a callback has already ended is skipped and not counted.
            Kill(m_records[i].slot, complete);
            ++killed;
        }
    return killed;
}

void TweenStore::EndAll() {
    {
        Pass pass(*this);
        const size_t n = m_records.size();
        for (size_t i = 0; i < n; ++i) End(i, false);
    }
    // Inside another pass the ended records stay, and a later tick removes them.
    if (m_passDepth == 0) DropEnded();
}

// Closes the gaps and keeps creation order. With records 0, 1 and 2 and record 1 ended, record 2
// moves to index 1 and its slot is pointed there.
void TweenStore::DropEnded() {
    std::vector<std::function<void(float)>> setters;  // released after the records are consistent
    size_t out = 0;
    for (size_t i = 0; i < m_records.size(); ++i) {
        Record& r = m_records[i];
        Slot& s = m_slots[r.slot];
        if (r.ended) {
            s.record = kNoRecord;
            s.curve.reset();
            // A setter may own tween handles, and destroying it then calls Release on this store.
            // Keeping it in the vector delays that until the indices are right again.
            if (s.setter) setters.push_back(std::move(s.setter));
            s.setter = nullptr;
            // A slot that still has handles stays to answer them; the last Release frees it.
            if (s.handles == 0) FreeSlot(r.slot);
            continue;
        }
        s.record = static_cast<uint32_t>(out);
        if (out != i) m_records[out] = std::move(r);
        ++out;
    }
    m_records.resize(out);
    m_endedCount = 0;
}

}  // namespace kx
