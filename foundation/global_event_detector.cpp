#include "foundation/global_event_detector.h"

#include <algorithm>
#include <exception>

#include "foundation/tag_console.h"
#include "foundation/time_util.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/engine.h"

namespace KXCommon {

namespace {

template <class... A>
using ActionList = GlobalEventDetector::ActionList<A...>;
template <class... A>
using Record = GlobalEventDetector::GlobalAction<A...>;

constexpr float kDayCheckSeconds = 10.0f;

// The hub's state for one engine run (the headless engine stands for the process).
struct Hub {
    uint64_t runId = 0;
    kx::Ref<GlobalEventDetector> instance;
    int OnAppPauseOrResumeCallCount = 0;
    kx::DateTime lastUtcTickTime;
    kx::DateTime lastTickTime;
    float deltaTime = 0;
    ActionList<> appPauseActionList;
    ActionList<> appResumeActionList;
    ActionList<> appQuitActionList;
    ActionList<int> utcDayChangedActionList;
    ActionList<int> dayChangedActionList;
    ActionList<> updateActionList;

    // Records removed while a walk runs are kept until the outermost walk ends.
    int walking = 0;
    uint32_t pauseWalks = 0;
    ActionList<> retired;
    ActionList<int> retiredWithDay;
};

Hub& State() {
    static Hub hub;
    return hub;
}

// Start-up at the first use in an engine run: fresh lists and the hub's scene object.
Hub& Started() {
    Hub& hub = State();
    auto& engine = kx::Engine::Current();
    if (hub.runId == engine.runId()) return hub;
    hub = Hub{};
    hub.runId = engine.runId();
    auto go = kx::GameObject::Create("[GlobalEventDetector]");
    hub.instance = go->AddComponent<GlobalEventDetector>();
    go->DontDestroyOnLoad();
    hub.lastUtcTickTime = kx::DateTime::UtcNow();
    hub.lastTickTime = kx::DateTime::Now();
    return hub;
}

template <class... A>
void Add(ActionList<A...> Hub::*list, kx::Delegate<A...> callback, int priority) {
    auto& records = Started().*list;
    if (!callback) return;
    // After every record of lower or equal priority: the order of a stable sort.
    auto at = std::upper_bound(records.begin(), records.end(), priority,
                               [](int p, const auto& r) { return p < r->priority; });
    records.insert(at, std::make_unique<Record<A...>>(std::move(callback), priority));
}

template <class... A>
void Remove(ActionList<A...> Hub::*list, const kx::Delegate<A...>& callback) {
    Hub& hub = Started();
    auto& records = hub.*list;
    for (size_t i = records.size(); i-- > 0;) {
        if (!(records[i]->action == callback)) continue;
        auto record = std::move(records[i]);
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
        if (hub.walking > 0) {
            if constexpr (sizeof...(A) == 0) hub.retired.push_back(std::move(record));
            else hub.retiredWithDay.push_back(std::move(record));
        }
        return;
    }
}

class WalkScope {
public:
    explicit WalkScope(Hub& hub) : m_hub(hub) { ++m_hub.walking; }
    ~WalkScope() {
        if (--m_hub.walking == 0) {
            m_hub.retired.clear();
            m_hub.retiredWithDay.clear();
        }
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    Hub& m_hub;
};

template <class... A, class... V>
[[gnu::always_inline]] inline void Invoke(const Record<A...>& record, std::string_view errorFormat, V... args) {
    try {
        record.action(args...);
    } catch (const std::exception& e) {
        TagConsole::LogErrorFormat(GlobalEventDetector::logTag, errorFormat, e.what());
    } catch (...) {
        TagConsole::LogErrorFormat(GlobalEventDetector::logTag, errorFormat, "unknown exception");
    }
}

// From the first record, the length read again before each step: records added or removed by
// a subscriber take effect at once.
template <class... A, class... V>
void WalkForward(Hub& hub, ActionList<A...>& records, std::string_view errorFormat, V... args) {
    WalkScope scope(hub);
    for (size_t i = 0; i < records.size(); ++i) Invoke(*records[i], errorFormat, args...);
}

}  // namespace

void GlobalEventDetector::AddOnUpdate(kx::Delegate<> cb, int priority) { Add(&Hub::updateActionList, std::move(cb), priority); }
void GlobalEventDetector::RemoveOnUpdate(const kx::Delegate<>& cb) { Remove(&Hub::updateActionList, cb); }
void GlobalEventDetector::AddOnUtcDayChanged(kx::Delegate<int> cb, int priority) {
    Add(&Hub::utcDayChangedActionList, std::move(cb), priority);
}
void GlobalEventDetector::RemoveOnUtcDayChanged(const kx::Delegate<int>& cb) { Remove(&Hub::utcDayChangedActionList, cb); }
void GlobalEventDetector::AddOnDayChanged(kx::Delegate<int> cb, int priority) { Add(&Hub::dayChangedActionList, std::move(cb), priority); }
void GlobalEventDetector::RemoveOnDayChanged(const kx::Delegate<int>& cb) { Remove(&Hub::dayChangedActionList, cb); }
void GlobalEventDetector::AddOnAppPause(kx::Delegate<> cb, int priority) { Add(&Hub::appPauseActionList, std::move(cb), priority); }
void GlobalEventDetector::RemoveOnAppPause(const kx::Delegate<>& cb) { Remove(&Hub::appPauseActionList, cb); }
void GlobalEventDetector::AddOnAppResume(kx::Delegate<> cb, int priority) { Add(&Hub::appResumeActionList, std::move(cb), priority); }
void GlobalEventDetector::RemoveOnAppResume(const kx::Delegate<>& cb) { Remove(&Hub::appResumeActionList, cb); }
void GlobalEventDetector::AddOnAppQuit(kx::Delegate<> cb, int priority) { Add(&Hub::appQuitActionList, std::move(cb), priority); }
void GlobalEventDetector::RemoveOnAppQuit(const kx::Delegate<>& cb) { Remove(&Hub::appQuitActionList, cb); }

kx::Ref<GlobalEventDetector> GlobalEventDetector::instance() { return Started().instance; }

void GlobalEventDetector::Update() {
    Hub& hub = State();
    WalkForward(hub, hub.updateActionList, "OnUpdateError Error:\n{0}");
}

void GlobalEventDetector::LateUpdate() {
    Hub& hub = State();
    hub.deltaTime += static_cast<float>(kx::Time::unscaledDeltaTime());
    if (hub.deltaTime >= kDayCheckSeconds) {
        hub.deltaTime = 0;
        CheckDays();
    }
}

void GlobalEventDetector::CheckDays() {
    Hub& hub = State();
    const kx::DateTime utcNow = kx::DateTime::UtcNow();
    if (int d = TimeUtil::DiffDays(utcNow, hub.lastUtcTickTime); d != 0) {
        TagConsole::LogFormat(logTag, "Utc time to new day {0} -> {1}", hub.lastUtcTickTime.ToShortDateString(),
                              utcNow.ToShortDateString());
        WalkForward(hub, hub.utcDayChangedActionList, "OnUtcDayChanged Error:\n{0}", d);
    }
    hub.lastUtcTickTime = utcNow;

    const kx::DateTime now = kx::DateTime::Now();
    if (int d = TimeUtil::DiffDays(now, hub.lastTickTime); d != 0) {
        TagConsole::LogFormat(logTag, "Time to new day {0} -> {1}", hub.lastTickTime.ToShortDateString(), now.ToShortDateString());
        WalkForward(hub, hub.dayChangedActionList, "OnDayChanged Error:\n{0}", d);
    }
    hub.lastTickTime = now;
}

void GlobalEventDetector::OnApplicationPause(bool paused) {
    auto kind = kx::Application::platformKind();
    if (kind == kx::RuntimePlatform::Android || kind == kx::RuntimePlatform::WindowsEditor) OnAppPauseOrResume(paused);
}

void GlobalEventDetector::OnApplicationFocus(bool focused) {
    auto kind = kx::Application::platformKind();
    if (kind == kx::RuntimePlatform::IPhonePlayer || kind == kx::RuntimePlatform::OSXEditor) OnAppPauseOrResume(!focused);
}

void GlobalEventDetector::OnAppPauseOrResume(bool paused) {
    Hub& hub = State();
    // The resume the engine reports at start-up reaches no subscriber.
    if (hub.OnAppPauseOrResumeCallCount++ == 0 && !paused) return;
    if (!paused) {
        WalkForward(hub, hub.appResumeActionList, "OnAppResume Error:\n{0}");
        return;
    }
    // Descending priority. A subscriber may remove records while the walk runs: the walk goes on
    // below the records it has run, skipping positions that no longer exist, and runs no record twice.
    WalkScope scope(hub);
    const uint32_t walk = ++hub.pauseWalks;
    auto& records = hub.appPauseActionList;
    for (size_t i = records.size(); i > 0;) {
        i = std::min(i, records.size());
        if (i == 0) break;
        auto& record = *records[--i];
        if (record.pauseWalk == walk) continue;
        record.pauseWalk = walk;
        Invoke(record, "OnAppPause Error:\n{0}");
    }
}

void GlobalEventDetector::OnApplicationQuit() {
    Hub& hub = State();
    WalkForward(hub, hub.appQuitActionList, "OnAppQuit Error:{0}");
}

}  // namespace KXCommon
