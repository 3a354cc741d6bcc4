// Process-wide event hub: any code subscribes with a priority to six events (every frame, a new
// UTC day, a new local day, application pause, resume and quit). Its scene object
// "[GlobalEventDetector]" carries the engine's calls; a failing subscriber is logged under
// "globalevt" and never stops the others. Per-frame, day, resume and quit subscribers run in
// ascending priority, pause subscribers in descending priority; equal priorities keep the order
// they subscribed in.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/date_time.h"
#include "platform/delegate.h"
#include "platform/ref.h"

namespace KXCommon {

class GlobalEventDetector : public kx::Component {
public:
    template <class... A>
    struct GlobalAction {
        GlobalAction(kx::Delegate<A...> action_, int priority_) : action(std::move(action_)), priority(priority_) {}
        kx::Delegate<A...> action;
        int priority;
        uint32_t pauseWalk = 0;  // the last pause walk that ran this record
    };
    // Records live behind pointers, so a subscriber that adds or removes while it runs never
    // moves the record being run.
    template <class... A>
    using ActionList = std::vector<std::unique_ptr<GlobalAction<A...>>>;

    static constexpr std::string_view logTag = "globalevt";

    // A null callback is ignored. Remove takes out the record nearest the end with an equal
    // callback; an unknown callback changes nothing.
    static void AddOnUpdate(kx::Delegate<> callback, int priority);
    static void RemoveOnUpdate(const kx::Delegate<>& callback);
    static void AddOnUtcDayChanged(kx::Delegate<int> callback, int priority);
    static void RemoveOnUtcDayChanged(const kx::Delegate<int>& callback);
    static void AddOnDayChanged(kx::Delegate<int> callback, int priority);
    static void RemoveOnDayChanged(const kx::Delegate<int>& callback);
    static void AddOnAppPause(kx::Delegate<> callback, int priority);
    static void RemoveOnAppPause(const kx::Delegate<>& callback);
    static void AddOnAppResume(kx::Delegate<> callback, int priority);
    static void RemoveOnAppResume(const kx::Delegate<>& callback);
    static void AddOnAppQuit(kx::Delegate<> callback, int priority);
    static void RemoveOnAppQuit(const kx::Delegate<>& callback);

    // The hub's component, created with its object at the first use of the hub in an engine run.
    static kx::Ref<GlobalEventDetector> instance();

    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static void OnAppPauseOrResume(bool paused);
    static void CheckDays();
};

}  // namespace KXCommon
