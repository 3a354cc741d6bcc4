#include "platform/ui/canvas_update_registry.h"

#include <vector>

#include "platform/engine_service.h"
#include "platform/ui/graphic.h"

namespace kx {
namespace {

class CanvasUpdater : public Component {
public:
    std::vector<Ref<Graphic>> queue;
    std::vector<Ref<Graphic>> spare;  // the last pass's storage, reused

    void Awake() override {
        m_system = Engine::Current().AddFrameSystem(FramePhase::CanvasUpdate, [] { CanvasUpdateRegistry::PerformUpdate(); });
    }
    void OnDestroy() override {
        if (m_system) Engine::Current().RemoveFrameSystem(m_system);
        m_system = 0;
    }

private:
    int m_system = 0;
};

EngineServiceSlot g_updater;

}  // namespace

void CanvasUpdateRegistry::RegisterForRebuild(Graphic& graphic) {
    GetEngineService<CanvasUpdater>(g_updater, "[CanvasUpdate]").queue.push_back(RefTo(graphic));
}

void CanvasUpdateRegistry::PerformUpdate() {
    auto& updater = GetEngineService<CanvasUpdater>(g_updater, "[CanvasUpdate]");
    // Graphics queued during the pass wait for the next one.
    std::vector<Ref<Graphic>> queue = std::move(updater.spare);
    queue.swap(updater.queue);
    for (auto& g : queue)
        if (auto* p = g.get()) p->Rebuild();
    queue.clear();
    updater.spare = std::move(queue);
}

}  // namespace kx
