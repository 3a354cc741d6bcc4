#include "platform/ui/canvas_update_registry.h"

#include <algorithm>
#include <vector>

#include "platform/engine_service.h"
#include "platform/ui/graphic.h"

namespace kx {
namespace {

class CanvasUpdater;

// Every registry alive (one per engine), and the one last used with its engine, so a dirty
// mark finds its queue without a service lookup.
std::vector<CanvasUpdater*> g_live;
CanvasUpdater* g_last = nullptr;
Engine* g_lastEngine = nullptr;

class CanvasUpdater : public Component {
public:
    // Plain pointers: a graphic freed while queued clears its entry (Graphic's destructor).
    std::vector<Graphic*> queue;
    std::vector<Graphic*> pass;  // the graphics being rebuilt now
    bool inPass = false;

    CanvasUpdater() { g_live.push_back(this); }
    CanvasUpdater(const CanvasUpdater&) = delete;
    ~CanvasUpdater() override {
        std::erase(g_live, this);
        if (g_last == this) g_last = nullptr;
    }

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

[[gnu::noinline]] CanvasUpdater& LookUpUpdater(Engine& engine) {
    g_last = &GetEngineService<CanvasUpdater>(g_updater, "[CanvasUpdate]");
    g_lastEngine = &engine;
    return *g_last;
}

CanvasUpdater& Updater() {
    Engine& engine = Engine::Current();
    if (g_last && g_lastEngine == &engine && !g_last->IsDestroyed()) [[likely]] return *g_last;
    return LookUpUpdater(engine);
}

}  // namespace

size_t CanvasUpdateRegistry::RegisterForRebuild(Graphic& graphic) {
    auto& queue = Updater().queue;
    queue.push_back(&graphic);
    return queue.size() - 1;
}

void CanvasUpdateRegistry::Unregister(const Graphic& graphic, size_t place) {
    for (auto* u : g_live) {
        if (place < u->queue.size() && u->queue[place] == &graphic) u->queue[place] = nullptr;
        if (u->inPass) std::replace(u->pass.begin(), u->pass.end(), const_cast<Graphic*>(&graphic), static_cast<Graphic*>(nullptr));
    }
}

void CanvasUpdateRegistry::PerformUpdate() {
    auto& u = Updater();
    if (u.inPass) return;  // a frame stepped from inside a rebuild leaves the queue to the pass
    // Graphics queued during the pass wait for the next one.
    u.pass.swap(u.queue);
    u.inPass = true;
    struct End {
        CanvasUpdater& u;
        ~End() {
            u.inPass = false;
            u.pass.clear();
        }
    } end{u};
    for (size_t i = 0; i < u.pass.size(); ++i)
        if (auto* g = u.pass[i]) g->Rebuild();
}

}  // namespace kx
