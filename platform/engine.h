// The headless engine: owns the scene objects, runs one frame per Step in a fixed order,
// schedules routines, and holds the per-run services (clocks, input, application info,
// preferences, resources, settings). One engine is current at a time.
//
// Frame order: clocks and input snapshot; start hooks; update; routines whose wait is over;
// tweens and other frame systems; late update; canvas update (dirty graphics rebuilt);
// end-of-frame routines; free destroyed objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/routine_frame_pool.h"

namespace kx {

// Held, not used, here: include the service's own header to use it.
struct ApplicationState;
class AppSettings;
class AssetStore;
class AudioJournal;
struct FrameClock;
class GameObject;
class Input;
class ObjectTemplate;
class Preferences;
class RenderJournal;
class ResourceStore;
class WallClock;

// Tweens run after the routines; CanvasUpdate after the late update.
enum class FramePhase { Tweens, CanvasUpdate };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // Distinct for every engine of the process: a run that process-wide services can start once.
    uint64_t runId() const { return m_runId; }

    // Runs one frame; dt is the unscaled frame time in seconds.
    void Step(double dt);
    // Runs frames of dt until the total time has passed.
    void Run(double seconds, double dt = 1.0 / 60.0);

    FrameClock& clock() { return *m_clock; }
    // Real time source in seconds; without one, real time advances by each Step's dt.
    void SetRealtimeSource(std::function<double()> source) { m_realtimeSource = std::move(source); }
    const WallClock& wallClock() const { return *m_wallClock; }
    void SetWallClock(std::shared_ptr<WallClock> clock) { m_wallClock = std::move(clock); }

    Input& input() { return *m_input; }
    ApplicationState& application() { return *m_application; }
    Preferences& preferences();
    ResourceStore& resources() { return *m_resources; }
    AssetStore& assets() { return *m_assets; }
    AudioJournal& audio() { return *m_audio; }
    RenderJournal& rendering() { return *m_rendering; }
    AppSettings& settings() { return *m_settings; }

    // Counts entity among those whose destruction the engine counts: a system holding raw
    // pointers to many entities rechecks them only after the count changed.
    static void WatchDestroy(SceneEntity& entity) { entity.m_destroyWatched = true; }
    uint64_t watchedDestroyCount() const { return m_watchedDestroyed; }

    Ref<GameObject> CreateObject(std::string name);
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Destroys every root not kept across scenes, then builds the scene's roots. After the first
    // scene load of this engine the start-up hooks run (StartupHooks).
    void LoadScene(std::string name, const std::vector<std::shared_ptr<const ObjectTemplate>>& roots = {});
    // The same for a scene whose roots are built by code: build runs where the templates would be
    // instantiated, before the start-up hooks.
    void LoadScene(std::string name, const std::function<void()>& build);
    const std::string& sceneName() const { return m_sceneName; }

    std::vector<GameObject*> RootObjects() const;
    GameObject* FindObject(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    Ref<T> FindFirstObjectOfType() const {
        for (auto* c : m_components)
            if (c->m_activeAndEnabled)
                if (auto* t = dynamic_cast<T*>(c)) return RefTo(*t);
        return {};
    }
    size_t objectCount() const { return m_objects.size(); }

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(Component& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t routineCount() const;


    int AddFrameSystem(FramePhase phase, std::function<void()> tick);
    void RemoveFrameSystem(int id);

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Builds trees with hooks held back until BuildScope ends (templates, deep copies).
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        void Commit(GameObject& root);
        void Abandon();

    private:
        Engine& m_engine;
        bool m_done = false;
        size_t m_firstObject;
    };

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void RunEnable(Component& c);
    void RunDisable(Component& c);
    void DestroyTree(GameObject& object, bool runHooks);
    void MarkDestroyed(Component& c, bool runHooks);
    void RunStarts();
    friend void* detail::AllocateRoutineFrame(size_t size);
    void RunRoutinePass(bool endOfFrame);
    void RunNextFramePass();
    struct PlainRun { size_t stop; bool stepped; };  // where a run of plain steps stopped, and whether it stepped that one
    PlainRun RunPlainSteps(size_t i, size_t n, int64_t frame);
    void RunEndOfFramePass();
    struct SavedWait { std::coroutine_handle<> leaf; uint16_t state; };
    SavedWait TakeWait();
    void RestoreWait(const SavedWait& saved);
    struct PassClocks { double time, realtime; };  // as the frame's routine pass began
    bool SlowWaitOver(size_t index, const PassClocks& clocks);
    // Routines are addressed by their index in m_routines, which holds until the end-of-frame
    // pass drops finished ones while none is running. Resume runs a step whose wait is cleared.
    void Resume(size_t index, int64_t frame);
    bool StepPlain(detail::RoutineEntry& e, int64_t frame);
    // After a step that ended the routine or stopped it from inside.
    void EndResumedRoutine(size_t index);
    // After a step that recorded more than a wait on the next frame: another wait, its end, a
    // leaf move, a stop or routines the engine ran inside it.
    void RecordUnusualWait(size_t index);
    void ClearWait(size_t index);
    void FinishRoutine(size_t index);
    bool PredicateHolds(size_t index);
    size_t FindRoutine(RoutineHandle handle) const;
    void DropFinishedRoutines();
    void FreeDestroyed();
    template <class F>
    void Guard(const char* what, const Component* c, F&& f);  // logs what f throws

    std::unique_ptr<FrameClock> m_clock;
    std::function<double()> m_realtimeSource;
    std::shared_ptr<WallClock> m_wallClock;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<ApplicationState> m_application;
    std::unique_ptr<Preferences> m_preferences;  // opened on first use
    std::unique_ptr<ResourceStore> m_resources;
    std::unique_ptr<AssetStore> m_assets;
    std::unique_ptr<AudioJournal> m_audio;
    std::unique_ptr<RenderJournal> m_rendering;
    std::unique_ptr<AppSettings> m_settings;

    std::string m_sceneName;
    bool m_startupHooksRan = false;
    std::vector<std::shared_ptr<GameObject>> m_objects;  // creation order
    std::vector<Component*> m_components;                // creation order
    std::vector<Component*> m_updaters;                  // those with an Update hook
    std::vector<Component*> m_lateUpdaters;              // those with a LateUpdate hook
    std::vector<Component*> m_startQueue;
    uint64_t m_nextOrder = 1;
    int m_buildDepth = 0;
    bool m_hasDestroyed = false;
    uint64_t m_watchedDestroyed = 0;

    std::vector<detail::RoutineEntry> m_routines;  // start order: what the wait check reads
    std::vector<detail::RoutineInfo> m_routineInfo;  // beside m_routines: frame, owner, id, predicate
    uint64_t m_nextRoutineId = 1;
    bool m_routinesDirty = false;
    std::vector<size_t> m_endOfFrame;  // indices, in the order they waited
    std::vector<size_t> m_endOfFrameSpare;  // the last end-of-frame pass's storage, reused
    std::vector<size_t> m_routineMoves;     // scratch of DropFinishedRoutines
    detail::WaitRecord m_wait;         // what the step that just returned waits for
    int m_stepDepth = 0;   // entries are dropped only by the outermost step
    int m_startDepth = 0;  // and not while a start runs a routine's first step
    struct FramePoolHold {
        RoutineFramePool* pool;
        ~FramePoolHold() { pool->Release(); }
    } m_framePool{RoutineFramePool::Create()};
    std::thread::id m_thread = std::this_thread::get_id();

    struct FrameSystem { int id; FramePhase phase; std::function<void()> tick; };
    void RunFrameSystems(FramePhase phase);
    std::vector<FrameSystem> m_systems;
    int m_nextSystemId = 1;
    Engine* m_previous = nullptr;
    uint64_t m_runId;
};

// Destroys an object or component of the current engine (freed at the end of the frame).
void Destroy(GameObject& object);
void Destroy(Component& component);
template <class T>
void Destroy(const Ref<T>& ref) {
    if (auto* p = ref.get()) Destroy(*p);
}

// Calls the handler registered under name on every component of an active object.
void SendMessage(GameObject& object, std::string_view name, const std::any& arg = {});

}  // namespace kx
