// The packed store behind one engine's tweens: the running tweens are plain records in one
// array, in the order they were made, advanced in place each tween phase; each tween also has a
// slot, stable for its handles, holding its callbacks and, once ended, its end state. Targets
// are watched by the engine: the pass rechecks them only after a watched object was destroyed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tween.h"

namespace kx {

class Engine;

class TweenStore {
public:
    static constexpr uint32_t kNoRecord = UINT32_MAX;

    struct Record {
        double start = 0;
        double duration = 0;
        float from[4] = {};
        float to[4] = {};
        Component* object = nullptr;       // what the tween writes (absent for a free float tween)
        void* field = nullptr;             // a plain float (dims 1) or Vector3 (dims 3) of object
        const SceneEntity* key = nullptr;  // what it dies with and is killed by
        std::weak_ptr<SceneEntity> alive;
        int64_t startFrame = 0;
        int loops = 1;
        int completedLoops = 0;
        uint32_t slot = 0;
        Tween::Property property = Tween::Property::Float;
        uint8_t dims = 1;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        bool unscaled = false;
        bool curve = false;  // eased by the slot's curve
        bool ended = false;
        bool dead = false;  // the target was found destroyed
        bool simple = false;  // one loop into one plain float field: the pass's short way

        void UpdateSimple() { simple = loops == 1 && field && dims == 1; }

        bool TargetAlive() const { return !key || (!alive.expired() && !key->IsDestroyed()); }
        float EndPosition() const { return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.f : 1.f; }
    };

    struct Slot {
        uint32_t record = kNoRecord;  // the tween's record until its ended record is dropped
        int handles = 0;
        bool ended = false;
        bool completed = false;
        int completedLoops = 0;  // at the end
        double duration = 0;
        Tween::Property property = Tween::Property::Float;
        std::optional<AnimationCurve> curve;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
        std::function<void()> onKill;
    };

    // The current value of property on object, dims floats.
    static void Read(Tween::Property property, Component* object, float* values);
    // Adds a running tween and returns its slot.
    uint32_t Add(Record record, std::function<void(float)> setter = {});
    // The record of a tween not yet ended, or null.
    Record* Running(uint32_t slot);
    Slot& slot(uint32_t index) { return m_slots[index]; }
    const Slot& slot(uint32_t index) const { return m_slots[index]; }
    void Retain(uint32_t slot) { ++m_slots[slot].handles; }
    void Release(uint32_t slot);

    void Tick(Engine& engine);
    // Writes the value at eased position t; a float tween's setter may add or end tweens.
    void Apply(uint32_t slot, float t);
    void Kill(uint32_t slot, bool complete);
    int KillTarget(const SceneEntity& target, bool complete);
    // Kills every running tween and drops them.
    void EndAll();
    size_t ActiveCount() const { return m_records.size() - m_endedCount; }

private:
    // Callbacks of the tweens may add tweens (the records move) or end them; records are
    // dropped only when no pass is running, so indices hold while one is.
    struct Pass {
        explicit Pass(TweenStore& s) : store(s) { ++store.m_passDepth; }
        ~Pass() { --store.m_passDepth; }
        TweenStore& store;
    };

    void Advance(size_t index, double now);
    // Marks the records whose target was destroyed since the last look.
    void FindDeadTargets(const Engine& engine);
    void ApplyRecord(size_t index, float t);
    float Eased(const Record& record, float t) const;
    // Writes the value at eased k; a float tween's setter may move the records.
    void Write(const Record& record, float k);
    void End(size_t index, bool completed);
    void DropEnded();
    void FreeSlot(uint32_t slot);

    std::vector<Record> m_records;
    std::deque<Slot> m_slots;  // a running setter or callback stays put when slots are added
    std::vector<uint32_t> m_freeSlots;
    size_t m_endedCount = 0;   // ended records not yet dropped
    uint64_t m_seenDestroyed = 0;  // the engine's watched-destroy count at the last look
    int m_passDepth = 0;
};

}  // namespace kx
