#include "platform/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <limits>
#include <set>

#include "platform/application.h"
#include "platform/app_settings.h"
#include "platform/audio_journal.h"
#include "platform/clock.h"
#include "platform/engine_asset.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/preferences.h"
#include "platform/render_journal.h"
#include "platform/resources.h"
#include "platform/startup_hooks.h"
#include "platform/type_registry.h"

namespace kx {

namespace detail {

constexpr int64_t kNotInThePass = std::numeric_limits<int64_t>::max();
constexpr int64_t kRunning = kNotInThePass - 1;
constexpr double kNoTime = -std::numeric_limits<double>::infinity();

// The part of a routine the frame's pass reads, 32 bytes. A routine resumes in the pass of a
// frame after waitFrame once the clock it waits on (none, scaled or real time) has reached
// until. A routine in its step has waitFrame kRunning; waits that the pass does not end (end
// of frame, none, finished) have kNotInThePass; a predicate wait has the lowest frame and a
// predicate to ask.
struct RoutineEntry {
    int64_t waitFrame = kNotInThePass;
    double until = kNoTime;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    uint8_t clock = 0;  // index into the pass's clock values
    bool finished = false;
    bool running() const { return waitFrame == kRunning; }
};
static_assert(sizeof(RoutineEntry) == 32);

// The rest, beside each entry at the same index.
struct RoutineInfo {
    Routine::Handle root;
    Component* owner = nullptr;
    uint64_t id = 0;
    std::function<bool()> predicate;
};

enum : uint8_t { kNoClock, kScaledClock, kRealClock };

}  // namespace detail

namespace {

Engine* g_current = nullptr;
constexpr size_t kFrameHeader = 16;  // the pool a frame came from, keeping the frame's alignment
static_assert(kFrameHeader >= sizeof(RoutineFramePool*) && kFrameHeader % alignof(std::max_align_t) == 0);


std::string Describe(const Component* c) {
    if (!c) return "";
    auto* info = c->typeInfo();
    return std::string(" in ") + (info ? info->name : std::string("component")) + " on '" + c->name() + "'";
}

// Logs the exception being handled, thrown by what (a hook, a routine step, ...) of c.
void LogFailure(std::string_view what, const Component* c) {
    GameObject* context = c ? &c->gameObject() : nullptr;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in " + std::string(what) + Describe(c) + ": " + e.what(), context);
    } catch (...) {
        Log::Error("Unknown exception in " + std::string(what) + Describe(c), context);
    }
}

}  // namespace

void detail::WaitOutsideTheScheduler() { throw std::logic_error("a routine waited outside the engine's scheduler"); }

void* detail::AllocateRoutineFrame(size_t size) {
    RoutineFramePool* pool = g_current && g_current->m_thread == std::this_thread::get_id() ? g_current->m_framePool.pool : nullptr;
    void* block = pool ? pool->Allocate(size + kFrameHeader) : nullptr;
    if (!block) {
        block = ::operator new(size + kFrameHeader);
        pool = nullptr;
    }
    *static_cast<RoutineFramePool**>(block) = pool;
    return static_cast<std::byte*>(block) + kFrameHeader;
}

void detail::FreeRoutineFrame(void* frame, size_t size) noexcept {
    void* block = static_cast<std::byte*>(frame) - kFrameHeader;
    if (auto* pool = *static_cast<RoutineFramePool**>(block))
        pool->Free(block, size + kFrameHeader);
    else
        ::operator delete(block);
}

namespace {
uint64_t NextRunId() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}
}  // namespace

Engine::Engine()
    : m_clock(std::make_unique<FrameClock>()),
      m_wallClock(std::make_shared<SystemWallClock>()),
      m_input(std::make_unique<Input>()),
      m_application(std::make_unique<ApplicationState>()),
      m_resources(std::make_unique<ResourceStore>()),
      m_assets(std::make_unique<AssetStore>()),
      m_audio(std::make_unique<AudioJournal>()),
      m_rendering(std::make_unique<RenderJournal>()),
      m_settings(std::make_unique<AppSettings>()),
      m_previous(g_current),
      m_runId(NextRunId()) {
    g_current = this;
}

Engine::~Engine() {
    for (auto& r : m_routineInfo)
        if (r.root) Routine::Destroy(r.root);
    m_routines.clear();
    m_routineInfo.clear();
    m_components.clear();
    m_updaters.clear();
    m_lateUpdaters.clear();
    m_startQueue.clear();
    for (auto& o : m_objects) {
        o->m_children.clear();
        o->m_parent = nullptr;
    }
    m_objects.clear();
    g_current = m_previous;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

Preferences& Engine::preferences() {
    if (!m_preferences) {
        std::string dir = m_application->persistentDataPath;
        m_preferences = std::make_unique<Preferences>(dir.empty() ? std::string() : dir + "/prefs.json");
    }
    return *m_preferences;
}

// Inlined into the hook loops: only the failure path is out of line.
template <class F>
[[gnu::always_inline]] inline void Engine::Guard(const char* what, const Component* c, F&& f) {
    try {
        f();
    } catch (...) {
        LogFailure(what, c);
    }
}

void Engine::Step(double dt) {
    struct Depth {
        int& n;
        explicit Depth(int& depth) : n(++depth) {}
        ~Depth() { --n; }
    } depth(m_stepDepth);
    if (dt < 0) dt = 0;
    // 1. clocks and input
    m_clock->frameCount += 1;
    m_clock->unscaledDeltaTime = dt;
    m_clock->unscaledTime += dt;
    m_clock->deltaTime = dt * m_clock->timeScale;
    m_clock->time += m_clock->deltaTime;
    m_clock->realtimeSinceStartup = m_realtimeSource ? m_realtimeSource() : m_clock->realtimeSinceStartup + dt;
    m_input->TakeSnapshot();
    // 2. start hooks
    RunStarts();
    // 3. update
    for (size_t i = 0, n = m_updaters.size(); i < n; ++i) {
        Component* c = m_updaters[i];
        if (c->m_activeAndEnabled && c->m_started && !c->IsDestroyed()) Guard("Update", c, [c] { c->Update(); });
    }
    // 4. routines
    RunRoutinePass(false);
    // 5. tweens and other frame systems
    RunFrameSystems(FramePhase::Tweens);
    // 6. late update
    for (size_t i = 0, n = m_lateUpdaters.size(); i < n; ++i) {
        Component* c = m_lateUpdaters[i];
        if (c->m_activeAndEnabled && c->m_started && !c->IsDestroyed()) Guard("LateUpdate", c, [c] { c->LateUpdate(); });
    }
    // 6b. canvas update
    RunFrameSystems(FramePhase::CanvasUpdate);
    // 7. end of frame
    RunRoutinePass(true);
    // 8. free what was destroyed
    FreeDestroyed();
}

void Engine::RunFrameSystems(FramePhase phase) {
    for (size_t i = 0; i < m_systems.size(); ++i) {
        if (m_systems[i].phase != phase) continue;
        auto tick = m_systems[i].tick;
        Guard("frame system", nullptr, tick);
    }
}

void Engine::Run(double seconds, double dt) {
    for (double t = 0; t + 1e-9 < seconds; t += dt) Step(dt);
}

void Engine::RunStarts() {
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i];
        if (c->IsDestroyed()) continue;
        if (!c->m_activeAndEnabled) continue;  // stays queued until enabled
        c->m_inStartQueue = false;
        c->m_started = true;
        Guard("Start", c, [c] { c->Start(); });
    }
    std::erase_if(m_startQueue, [](Component* c) { return c->IsDestroyed() || !c->m_inStartQueue; });
}

Ref<GameObject> Engine::CreateObject(std::string name) {
    auto obj = std::shared_ptr<GameObject>(new GameObject(std::move(name)));
    obj->m_engine = this;
    obj->m_order = m_nextOrder++;
    m_objects.push_back(obj);
    auto t = std::make_shared<Transform>();
    t->m_hasUpdate = t->m_hasLateUpdate = false;
    obj->Attach(t, FindTypeInfo(typeid(Transform)));
    return Ref<GameObject>(obj);
}

void Engine::Register(Component& c) {
    m_components.push_back(&c);
    if (c.m_hasUpdate) m_updaters.push_back(&c);
    if (c.m_hasLateUpdate) m_lateUpdaters.push_back(&c);
    if (m_buildDepth == 0 && c.m_gameObject->m_activeInHierarchy) {
        if (!c.m_awoken) {
            c.m_awoken = true;
            Guard("Awake", &c, [&c] { c.Awake(); });
        }
        if (!c.IsDestroyed() && c.m_enabled) RunEnable(c);
    }
}

void Engine::RunEnable(Component& c) {
    if (c.m_activeAndEnabled || c.IsDestroyed()) return;
    c.m_activeAndEnabled = true;
    if (!c.m_started && !c.m_inStartQueue) {
        c.m_inStartQueue = true;
        m_startQueue.push_back(&c);
    }
    Guard("OnEnable", &c, [&c] { c.OnEnable(); });
}

void Engine::RunDisable(Component& c) {
    if (!c.m_activeAndEnabled) return;
    c.m_activeAndEnabled = false;
    Guard("OnDisable", &c, [&c] { c.OnDisable(); });
}

void Engine::ActivateTree(GameObject& o) {
    if (!o.m_activeInHierarchy || o.IsDestroyed()) return;
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        auto c = o.m_components[i];
        if (c->IsDestroyed()) continue;
        if (!c->m_awoken) {
            c->m_awoken = true;
            Guard("Awake", c.get(), [&] { c->Awake(); });
        }
        if (c->m_enabled && o.m_activeInHierarchy) RunEnable(*c);
    }
    auto children = o.m_children;
    for (auto* child : children) ActivateTree(*child);
}

void Engine::DeactivateTree(GameObject& o) {
    for (auto& c : o.m_components) {
        StopRoutines(*c);
        RunDisable(*c);
    }
    auto children = o.m_children;
    for (auto* child : children) DeactivateTree(*child);
}

void Engine::Destroy(GameObject& o) {
    if (o.IsDestroyed()) return;
    if (o.m_parent) {
        auto& siblings = o.m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
        o.m_parent = nullptr;
    }
    DestroyTree(o, true);
}

void Engine::DestroyTree(GameObject& o, bool runHooks) {
    if (o.IsDestroyed()) return;
    o.m_destroyed = true;
    m_hasDestroyed = true;
    NoteStructureChanged();
    for (auto& c : o.m_components) MarkDestroyed(*c, runHooks);
    for (auto* child : o.m_children) DestroyTree(*child, runHooks);
}

void Engine::MarkDestroyed(Component& c, bool runHooks) {
    if (c.IsDestroyed()) return;
    StopRoutines(c);
    if (runHooks) {
        RunDisable(c);
        if (c.m_awoken) Guard("OnDestroy", &c, [&c] { c.OnDestroy(); });
    }
    c.m_activeAndEnabled = false;
    c.m_destroyed = true;
    m_hasDestroyed = true;
    NoteStructureChanged();
    if (c.m_destroyWatched) ++m_watchedDestroyed;
}

void Engine::Destroy(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("Destroying a transform is not allowed; destroy its object instead.", &c.gameObject());
        return;
    }
    MarkDestroyed(c, true);
}

void Engine::FreeDestroyed() {
    m_assets->FreeDestroyed();
    if (!m_hasDestroyed) return;
    m_hasDestroyed = false;
    std::erase_if(m_components, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(m_updaters, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(m_lateUpdaters, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(m_startQueue, [](Component* c) { return c->IsDestroyed(); });
    std::vector<std::shared_ptr<GameObject>> freed;
    for (auto& o : m_objects) {
        if (o->IsDestroyed()) {
            freed.push_back(o);
            continue;
        }
        std::erase_if(o->m_children, [](GameObject* ch) { return ch->IsDestroyed(); });
        std::erase_if(o->m_components, [](const std::shared_ptr<Component>& c) { return c->IsDestroyed(); });
    }
    std::erase_if(m_objects, [](const std::shared_ptr<GameObject>& o) { return o->IsDestroyed(); });
    for (auto& o : freed) {
        o->m_children.clear();
        o->m_parent = nullptr;
    }
}

void Engine::LoadScene(std::string name, const std::vector<std::shared_ptr<const ObjectTemplate>>& roots) {
    LoadScene(std::move(name), [&roots] {
        for (auto& t : roots)
            if (t) t->Instantiate();
    });
}

void Engine::LoadScene(std::string name, const std::function<void()>& build) {
    for (auto* root : RootObjects())
        if (!root->m_keepAcrossScenes) Destroy(*root);
    m_sceneName = std::move(name);
    if (build) build();
    if (!m_startupHooksRan) {
        m_startupHooksRan = true;
        StartupHooks::RunAll();
    }
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : m_objects)
        if (!o->IsDestroyed() && !o->m_parent) out.push_back(o.get());
    return out;
}

GameObject* Engine::FindObject(std::string_view name) const {
    for (auto& o : m_objects)
        if (!o->IsDestroyed() && o->m_activeInHierarchy && o->m_name == name) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& o : m_objects)
        if (!o->IsDestroyed() && o->m_activeInHierarchy && o->m_tag == tag) return o.get();
    return nullptr;
}

// Routines

// The step of a routine whose wait is cleared, at the pass's frame. A step that ends on the
// next frame with nothing else recorded leaves the record at rest, and then nothing in it
// moved the entries or the clock: only the entry's frame is written and this returns true.
// Otherwise the caller reads the record out of line, by index.
[[gnu::always_inline]] inline bool Engine::StepPlain(detail::RoutineEntry& e, int64_t frame) {
    e.waitFrame = detail::kRunning;
    e.leaf.resume();
    if (m_wait.state != 0) [[unlikely]] return false;
    e.waitFrame = frame;
    return true;
}

void Engine::Resume(size_t index, int64_t frame) {
    if (!StepPlain(m_routines[index], frame)) RecordUnusualWait(index);
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner.name() + "' is inactive or destroyed.",
                   &owner.gameObject());
        return {};
    }
    const size_t index = m_routines.size();
    auto& info = m_routineInfo.emplace_back();
    info.id = m_nextRoutineId++;
    info.owner = &owner;
    info.root = routine.Release();
    info.root.promise().wait = &m_wait;
    auto& entry = m_routines.emplace_back();
    entry.leaf = info.root;
    entry.kind = detail::WaitKind::NextFrame;
    const RoutineHandle handle{info.id};
    owner.m_routines.push_back(handle.id);
    const SavedWait outer = TakeWait();
    ++m_startDepth;
    Resume(index, m_clock->frameCount);
    --m_startDepth;
    RestoreWait(outer);
    return m_routines[index].finished ? RoutineHandle{} : handle;
}

void Engine::ClearWait(size_t index) {
    auto& e = m_routines[index];
    if (e.kind == detail::WaitKind::Predicate) m_routineInfo[index].predicate = nullptr;
    e.kind = detail::WaitKind::NextFrame;  // where a resumed routine's wait rests
    e.until = detail::kNoTime;
    e.clock = detail::kNoClock;
}

void Engine::RecordUnusualWait(size_t index) {
    const uint16_t state = std::exchange(m_wait.state, 0);
    auto& e = m_routines[index];
    if (state & detail::WaitRecord::kLeafMoved) e.leaf = m_wait.leaf;
    e.kind = static_cast<detail::WaitKind>(state & detail::WaitRecord::kKindBits);
    if (e.kind == detail::WaitKind::None || e.finished) {  // it ended, or was stopped from inside
        e.kind = detail::WaitKind::None;
        e.waitFrame = detail::kNotInThePass;
        m_wait.predicate = nullptr;
        EndResumedRoutine(index);
        return;
    }
    switch (e.kind) {
        case detail::WaitKind::ScaledTime:
            e.waitFrame = m_clock->frameCount;
            e.until = m_clock->time + m_wait.seconds - kTimeEpsilon;  // a wait ends within 1e-6 s
            e.clock = detail::kScaledClock;
            break;
        case detail::WaitKind::RealTime:
            e.waitFrame = m_clock->frameCount;
            e.until = m_clock->realtimeSinceStartup + m_wait.seconds - kTimeEpsilon;
            e.clock = detail::kRealClock;
            break;
        case detail::WaitKind::Predicate:
            e.waitFrame = std::numeric_limits<int64_t>::min();
            m_routineInfo[index].predicate = std::move(m_wait.predicate);
            break;
        case detail::WaitKind::EndOfFrame:
            e.waitFrame = detail::kNotInThePass;
            m_endOfFrame.push_back(index);
            break;
        case detail::WaitKind::NextFrame:  // from the frame the step ended in
            e.waitFrame = m_clock->frameCount;
            break;
        case detail::WaitKind::None: break;
    }
}

void Engine::EndResumedRoutine(size_t index) {
    auto& info = m_routineInfo[index];
    if (m_routines[index].finished) {  // stopped from inside its own step
        if (info.root) Routine::Destroy(info.root);
        info.root = {};
        return;
    }
    if (!info.root.done()) return;  // suspended by an awaiter of its own: it waits for nothing the pass ends
    if (auto ex = info.root.promise().exception) {
        try {
            std::rethrow_exception(ex);
        } catch (...) {
            LogFailure("routine", info.owner);
        }
    }
    FinishRoutine(index);
}

void Engine::FinishRoutine(size_t index) {
    auto& e = m_routines[index];
    auto& info = m_routineInfo[index];
    if (e.finished && !info.root) return;
    e.finished = true;
    m_routinesDirty = true;
    if (e.running()) {  // it ends once its step returns
        m_wait.state |= detail::WaitRecord::kStopped;
    } else {
        e.waitFrame = detail::kNotInThePass;
        if (info.root) Routine::Destroy(info.root);
        info.root = {};
    }
    if (info.owner) std::erase(info.owner->m_routines, info.id);
}

bool Engine::PredicateHolds(size_t index) {
    auto& info = m_routineInfo[index];
    try {
        return info.predicate();
    } catch (...) {
        LogFailure("routine wait", info.owner);
    }
    FinishRoutine(index);
    return false;
}

// A step that runs routines of its own (starting one, or stepping the engine) keeps its record
// aside meanwhile, and then reads it out of line: entries and clocks may have moved.
Engine::SavedWait Engine::TakeWait() { return {m_wait.leaf, std::exchange(m_wait.state, 0)}; }

void Engine::RestoreWait(const SavedWait& saved) {
    m_wait.leaf = saved.leaf;
    m_wait.state = saved.state | detail::WaitRecord::kEngineRan;
}

void Engine::RunRoutinePass(bool endOfFrame) {
    if (m_routines.empty()) return;  // then nothing waits and nothing is left to drop
    const SavedWait outer = TakeWait();
    if (endOfFrame) RunEndOfFramePass();
    else RunNextFramePass();
    RestoreWait(outer);
}

void Engine::RunNextFramePass() {
    const size_t n = m_routines.size();
    const int64_t frame = m_clock->frameCount;
    const PassClocks clocks{m_clock->time, m_clock->realtimeSinceStartup};
    for (size_t i = 0; i < n; ++i) {
        const PlainRun run = RunPlainSteps(i, n, frame);
        i = run.stop;
        if (i == n) break;
        if (run.stepped) RecordUnusualWait(i);
        else if (SlowWaitOver(i, clocks)) Resume(i, frame);
    }
}

// Steps the routines from index i on that wait on the next frame, up to the first entry that
// needs more: a slower wait to check, or a step that recorded more than a plain wait. Between
// plain steps nothing moves the entries, so they are walked by pointer.
Engine::PlainRun Engine::RunPlainSteps(size_t i, size_t n, int64_t frame) {
    detail::RoutineEntry* const first = m_routines.data();
    for (detail::RoutineEntry *e = first + i, *end = first + n; e != end; ++e) {
        if (e->waitFrame >= frame) continue;
        if (e->kind != detail::WaitKind::NextFrame) [[unlikely]] return {static_cast<size_t>(e - first), false};
        if (!StepPlain(*e, frame)) [[unlikely]] return {static_cast<size_t>(e - first), true};
    }
    return {n, false};
}

// A wait the pass reached that is not on the next frame: on a clock or a predicate.
bool Engine::SlowWaitOver(size_t index, const PassClocks& clocks) {
    const auto& e = m_routines[index];
    const double now[] = {std::numeric_limits<double>::infinity(), clocks.time, clocks.realtime};
    if (now[e.clock] < e.until) return false;
    if (e.kind == detail::WaitKind::Predicate && !PredicateHolds(index)) return false;
    ClearWait(index);
    return true;
}

void Engine::RunEndOfFramePass() {
    const int64_t frame = m_clock->frameCount;
    // Routines that wait again during the pass wait for the next one.
    std::vector<size_t> waiting = std::move(m_endOfFrameSpare);
    waiting.swap(m_endOfFrame);
    for (size_t i : waiting) {
        const auto& e = m_routines[i];
        if (e.finished || e.running() || e.kind != detail::WaitKind::EndOfFrame) continue;
        ClearWait(i);
        Resume(i, frame);
    }
    waiting.clear();
    m_endOfFrameSpare = std::move(waiting);
    // Entries are dropped only here, while no routine runs, so indices held elsewhere stay put.
    if (m_routinesDirty && m_stepDepth == 1 && m_startDepth == 0) DropFinishedRoutines();
}

void Engine::DropFinishedRoutines() {
    m_routinesDirty = false;
    auto& moved = m_routineMoves;  // old index -> new index, SIZE_MAX for a dropped one
    moved.assign(m_routines.size(), SIZE_MAX);
    size_t kept = 0;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (m_routines[i].finished) continue;
        if (kept != i) {
            m_routines[kept] = m_routines[i];
            m_routineInfo[kept] = std::move(m_routineInfo[i]);
        }
        moved[i] = kept++;
    }
    m_routines.resize(kept);
    m_routineInfo.resize(kept);
    size_t waiting = 0;
    for (size_t i : m_endOfFrame)
        if (moved[i] != SIZE_MAX) m_endOfFrame[waiting++] = moved[i];
    m_endOfFrame.resize(waiting);
}

// The index of a routine that has not finished, or SIZE_MAX.
size_t Engine::FindRoutine(RoutineHandle handle) const {
    if (!handle) return SIZE_MAX;
    for (size_t i = 0; i < m_routineInfo.size(); ++i)
        if (m_routineInfo[i].id == handle.id) return m_routines[i].finished ? SIZE_MAX : i;
    return SIZE_MAX;
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (size_t i = FindRoutine(handle); i != SIZE_MAX) FinishRoutine(i);
}

void Engine::StopRoutines(Component& owner) {
    auto ids = owner.m_routines;
    for (auto id : ids) StopRoutine(RoutineHandle{id});
    owner.m_routines.clear();
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const { return FindRoutine(handle) != SIZE_MAX; }

size_t Engine::routineCount() const {
    size_t n = 0;
    for (auto& e : m_routines) n += !e.finished;
    return n;
}

int Engine::AddFrameSystem(FramePhase phase, std::function<void()> tick) {
    int id = m_nextSystemId++;
    m_systems.push_back({id, phase, std::move(tick)});
    return id;
}

void Engine::RemoveFrameSystem(int id) {
    std::erase_if(m_systems, [id](const FrameSystem& s) { return s.id == id; });
}

void Engine::SendApplicationPause(bool paused) {
    auto list = m_components;
    for (auto* c : list)
        if (c->m_activeAndEnabled && !c->IsDestroyed()) Guard("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    auto list = m_components;
    for (auto* c : list)
        if (c->m_activeAndEnabled && !c->IsDestroyed()) Guard("OnApplicationFocus", c, [&] { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
    auto list = m_components;
    for (auto* c : list)
        if (c->m_activeAndEnabled && !c->IsDestroyed()) Guard("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
    preferences().SaveFile();
}

// Build scopes hold hooks back while a tree is assembled.

Engine::BuildScope::BuildScope(Engine& engine) : m_engine(engine), m_firstObject(engine.m_objects.size()) {
    ++m_engine.m_buildDepth;
}

Engine::BuildScope::~BuildScope() {
    if (!m_done) Abandon();
}

void Engine::BuildScope::Commit(GameObject& root) {
    m_done = true;
    if (--m_engine.m_buildDepth > 0) return;
    const size_t end = m_engine.m_objects.size();
    m_engine.ActivateTree(root);
    // Trees built in the scope beside root's (a builder's side objects) come alive too.
    std::set<GameObject*> created;
    for (size_t i = m_firstObject; i < end; ++i) created.insert(m_engine.m_objects[i].get());
    for (size_t i = m_firstObject; i < end; ++i) {
        GameObject* o = m_engine.m_objects[i].get();
        if (o != &root && !o->IsDestroyed() && !(o->m_parent && created.count(o->m_parent)))
            m_engine.ActivateTree(*o);
    }
}

void Engine::BuildScope::Abandon() {
    if (m_done) return;
    m_done = true;
    --m_engine.m_buildDepth;
    std::set<GameObject*> created;
    for (size_t i = m_firstObject; i < m_engine.m_objects.size(); ++i) created.insert(m_engine.m_objects[i].get());
    for (auto* o : created)
        if (o->m_parent && !created.count(o->m_parent)) {
            std::erase(o->m_parent->m_children, o);
            o->m_parent = nullptr;
        }
    for (auto* o : created) m_engine.DestroyTree(*o, false);
}

// Free functions

void SendMessage(GameObject& object, std::string_view name, const std::any& arg) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    const auto& components = object.components();
    // By index and by a handle: a receiver may add components; a destroyed one is skipped.
    for (size_t i = 0; i < components.size(); ++i) {
        std::shared_ptr<Component> c = components[i];
        if (c->IsDestroyed()) continue;
        auto call = [&](auto&& f) {
            try {
                f();
            } catch (...) {
                LogFailure("message " + std::string(name), c.get());
            }
        };
        for (auto* info = c->typeInfo(); info; info = info->base)
            if (auto it = info->messages.find(name); it != info->messages.end()) {
                call([&] { it->second(*c, arg); });
                break;
            }
        for (size_t k = 0; k < c->m_messages.size(); ++k)
            if (c->m_messages[k].first == name) call([&] { c->m_messages[k].second(arg); });
    }
}

}  // namespace kx
