// Demo game code, module 2: the level's clock and the rewarded ads. The level counts frames
// through a per-frame subscriber of the event hub and reports them to a quit subscriber; the
// ad manager serves rewarded ads from the recording adapter, whose answers come from a thread
// of their own and reach the game thread through the main-thread queue.
#include <memory>

#include "foundation/global_event_detector.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/log.h"
#include "platform/property_codec.h"
#include "sdk/ad/ad_manager_base.h"
#include "sdk/ad/ad_manager_registry.h"
#include "sdk/ad/recording_ad_adapter.h"
#include "sdk/main_thread_dispatcher.h"

namespace Demo {

using namespace KXCore::SDK::Ad;

// Joins the base class's request handling to the recording adapter. Init prepares both,
// ShowRewardAd hands over the hooks that drive the adapter, and the adapter's answer returns
// through OnAnswer.
class DemoAdManager final : public AdManagerBase, public std::enable_shared_from_this<DemoAdManager> {
public:
    // A factory rather than a constructor, because the adapter's callback needs a weak pointer to
    // the manager, which exists only once a shared pointer owns it.
    static std::shared_ptr<DemoAdManager> Create() {
        auto manager = std::make_shared<DemoAdManager>();
        std::weak_ptr<DemoAdManager> weak = manager;
        // The manager owns the adapter and the adapter its callback; a shared pointer captured
        // here would close a cycle and keep the manager alive for good.
        manager->m_adapter = std::make_unique<RecordingAdAdapter>([weak](bool rewarded) {
            KXCore::SDK::MainThreadDispatcher::PostTask([weak, rewarded] {
                // Locked only when the queued task runs, so an answer that arrives after the
                // manager is gone is dropped.
                if (auto m = weak.lock()) m->OnAnswer(rewarded);
            });
        });
        return manager;
    }

    void Init(bool hasSkipAdCard, const std::string& user_id, int channel_id) override {
        AdManagerBase::Init(hasSkipAdCard, user_id, channel_id);
        // The dispatcher is obtained before the adapter is put to work, since answers are posted
        // through it.
        KXCore::SDK::MainThreadDispatcher::CreateOrGet();
        m_adapter->Init(user_id, channel_id);
        m_adapter->LoadRewardAd();
    }
    void ShowRewardAd(AdPoint point, std::function<void(bool)> onCompleteCallback) override {
        // Both hooks are set before the base method is called, so they are in place when it needs
        // them.
        SkipCallback = [this] { SkipRewardAd(); };
        showRewardCallbackNext = [this] {
            if (!m_adapter->IsReady()) m_adapter->LoadRewardAd();
            m_adapter->ShowRewardAd();
        };
        AdManagerBase::ShowRewardAd(point, std::move(onCompleteCallback));
    }

private:
    // Reports the close first, then answers the request, and last loads the next ad so that one is
    // on its way before the next request.
    void OnAnswer(bool rewarded) {
        OnRewardAdClose();
        AnswerRequest(rewarded);
        m_adapter->LoadRewardAd();
    }

    std::unique_ptr<RecordingAdAdapter> m_adapter;
};

struct Level : kx::Component {
    int m_Stage = 1;
    // -1 marks that no frame has been seen; OnQuit then reports 0 times, frames -1 to -1.
    int64_t firstFrame = -1, lastFrame = -1, calls = 0;

    void Awake() override {
        KXCommon::GlobalEventDetector::AddOnUpdate(kx::Delegate<>(this, &Level::OnFrame), 0);
        KXCommon::GlobalEventDetector::AddOnAppQuit(kx::Delegate<>(this, &Level::OnQuit), 0);
        // Level keeps no reference of its own to the manager: this pointer ends with Awake.
        auto ads = DemoAdManager::Create();
        AdManagerRegistry::Register(ads, 200);
        ads->Init(false, "guest", 1);
    }
    void OnDestroy() override {
        // Subscribers are matched by object and method, so a newly built delegate removes the one
        // added in Awake. Left in place, it would point at a destroyed component.
        KXCommon::GlobalEventDetector::RemoveOnUpdate(kx::Delegate<>(this, &Level::OnFrame));
        KXCommon::GlobalEventDetector::RemoveOnAppQuit(kx::Delegate<>(this, &Level::OnQuit));
    }
    void Start() override { kx::Log::Info("[Game] level " + std::to_string(m_Stage)); }

    void OnFrame() {
        const int64_t frame = kx::Time::frameCount();
        // Set on the first call only. With calls it shows gaps: frames 5 to 9 with 5 calls means
        // none was missed.
        if (firstFrame < 0) firstFrame = frame;
        lastFrame = frame;
        ++calls;
    }
    void OnQuit() {
        kx::Log::Info("[Game] quit subscriber: the per-frame subscriber ran " + std::to_string(calls) + " times, frames " +
                      std::to_string(firstFrame) + " to " + std::to_string(lastFrame));
    }
};

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.Level.dll","provides":["Demo.Level"],
    "needs":["Demo.Data.dll","Kx.Engine.Core.dll"]})");

KX_EXTENSION_MAIN(host) {
    host->RegisterType<Demo::Level>("Demo.Level", [](kx::TypeBuilder<Demo::Level>& t) {
        t.Property("m_Stage", &Demo::Level::m_Stage);
    });
    return 0;
}
