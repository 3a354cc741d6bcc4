#include "sdk/adapters/topon_ad_adapter.h"

#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/app_settings.h"
#include "platform/errors.h"
#include "platform/json.h"
#include "platform/log.h"
#include "sdk/main_thread_dispatcher.h"

namespace KXCore::SDK::Ad {

KX_JSON_RECORD(ToponAdAdapter::UserExtraData, channel_id)

namespace {

const std::string DEBUG_TAG = "TOPON_";
const std::string AD_PLATFORM = "top_on";

kx::AdMediationSdk& Sdk() { return kx::AdMediationSdk::Instance(); }

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The setting's value when it is `lead` followed by `digits` lowercase hex digits.
std::string IdSetting(const std::string& key, const std::string& lead, size_t digits) {
    std::string value = kx::AppSettings::Current().Require(key);
    bool ok = value.size() == lead.size() + digits && value.compare(0, lead.size(), lead) == 0;
    for (size_t i = lead.size(); ok && i < value.size(); ++i) ok = IsLowerHex(value[i]);
    if (!ok) throw kx::InvalidArgumentError("The setting \"" + key + "\" is not of the SDK's form");
    return value;
}

// One information line of DEBUG_TAG and the parts, built only when something receives it.
template <class... Parts>
void Info(const Parts&... parts) {
    if (!kx::Log::IsEnabled(kx::LogLevel::Info)) return;
    std::string text = DEBUG_TAG;
    ((text += parts), ...);
    kx::Log::Info(text);
}

// The adapters alive, by handle; game thread only. A task whose adapter is gone finds nothing.
std::vector<std::pair<uint32_t, ToponAdAdapter*>> g_live;
uint32_t g_lastHandle = 0;

ToponAdAdapter* Live(uint32_t handle) {
    for (const auto& [h, adapter] : g_live)
        if (h == handle) return adapter;
    return nullptr;
}

// A task that carries the event's arguments (or the part the game thread uses) for the events
// the compact form below cannot hold; built right in the dispatcher's queue, so the arguments
// are copied once and nothing else is allocated.
template <auto Run, class Kept>
struct WholeTask {
    uint32_t handle;
    Kept kept;
    void operator()() const {
        if (auto* adapter = Live(handle)) Run(*adapter, kept);
    }
};

// Kept is built from the source right in the queue.
template <auto Run, class Kept, class Source>
void PostWhole(uint32_t handle, const Source& source) {
    MainThreadDispatcher::PostEmplaced<WholeTask<Run, Kept>>(handle, source);
}

// Up to N texts packed behind their task in its queue entry: the task keeps their lengths and
// the entry's tail their characters, so an event's texts cross threads as one short run of
// bytes. Texts of more than 65,535 characters, or 16 KiB in all, are not packed.
template <size_t N>
class PackedTexts {
public:
    using Texts = std::array<const std::string*, N>;

    // The characters' bytes, or none when the texts do not pack.
    static std::optional<size_t> Bytes(const Texts& texts) {
        size_t total = 0;
        for (const std::string* t : texts) {
            if (t->size() > std::numeric_limits<uint16_t>::max()) return std::nullopt;
            total += t->size();
        }
        if (total > 16 * 1024) return std::nullopt;
        return total;
    }

    PackedTexts(std::byte* tail, const Texts& texts) {
        for (size_t i = 0; i < N; ++i) {
            m_lengths[i] = static_cast<uint16_t>(texts[i]->size());
            std::memcpy(tail, texts[i]->data(), texts[i]->size());
            tail += texts[i]->size();
        }
    }
    size_t bytes() const {
        size_t total = 0;
        for (uint16_t n : m_lengths) total += n;
        return total;
    }
    // Text i, read from the tail.
    std::string Text(const std::byte* tail, size_t i) const {
        for (size_t k = 0; k < i; ++k) tail += m_lengths[k];
        return std::string(reinterpret_cast<const char*>(tail), m_lengths[i]);
    }

private:
    std::array<uint16_t, N> m_lengths{};
};

enum class Kind : uint8_t { Loaded, Start, End, Click, RewardWithoutInfo, Close };

// An event for the adapter's own placement that needs no text of its own: small and plain
// enough to live inside its queue entry as 8 bytes, as small as a plain post's, so floods of
// events allocate nothing and move little.
struct Compact {
    uint32_t handle;
    Kind kind;
    bool rewarded;          // close
    int16_t networkFirmId;  // start, click: the callback information's, or kNoFirm
};
static_assert(sizeof(Compact) == 8 && std::is_trivially_copyable_v<Compact>);

constexpr int16_t kNoFirm = std::numeric_limits<int16_t>::min();

// The event's firm id as the compact form holds it; none when it does not fit there.
std::optional<int16_t> CompactFirm(const kx::AdEventArgs& e) {
    if (!e.callbackInfo) return kNoFirm;
    const int id = e.callbackInfo->networkFirmId;
    if (id <= kNoFirm || id > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return static_cast<int16_t>(id);
}

std::string PlatformText(int16_t networkFirmId) {
    return networkFirmId == kNoFirm ? AD_PLATFORM : std::to_string(networkFirmId);
}
std::string PlatformText(const kx::AdEventArgs& e) {
    return e.callbackInfo ? std::to_string(e.callbackInfo->networkFirmId) : AD_PLATFORM;
}

}  // namespace

ToponAdAdapter::ToponAdAdapter() : m_handle(++g_lastHandle) { g_live.emplace_back(m_handle, this); }

ToponAdAdapter::~ToponAdAdapter() {
    std::erase_if(g_live, [this](const auto& entry) { return entry.second == this; });
}

std::string ToponAdAdapter::APP_KEY() { return IdSetting("ToponAdAdapter.APP_KEY", "", 32); }
std::string ToponAdAdapter::APP_ID() { return IdSetting("ToponAdAdapter.APP_ID", "a", 13); }
std::string ToponAdAdapter::REWARD_AD_ID() { return IdSetting("ToponAdAdapter.REWARD_AD_ID", "b", 13); }

void ToponAdAdapter::ATSDKInitCallbackListener::OnSuccess() { Info("OnSDKInitSuccess"); }

void ToponAdAdapter::ATSDKInitCallbackListener::OnFail(const std::string& message) {
    MainThreadDispatcher::PostTask([handle = topOnAd] {
        if (auto* adapter = Live(handle)) adapter->InitAgain();
    });
    Info("OnSDKInitFail: Error Message :", message, ", try to init again...");
}

void ToponAdAdapter::GetLocationListener::OnUserLocation(int locationCode) {
    Info("Developer callback didGetUserLocation(): ", std::to_string(locationCode));
    MainThreadDispatcher::PostTask([locationCode] {
        if (locationCode == kx::AdMediationSdk::kUserLocationInEU &&
            Sdk().GetGdprLevel() == kx::AdMediationSdk::kGdprLevelUnknown)
            Sdk().ShowGdprAuth();
    });
}

void ToponAdAdapter::Init(const std::string& userId, int channel_id) {
    const std::string appId = APP_ID(), appKey = APP_KEY(), placementId = REWARD_AD_ID();
    user_id = userId;
    mUserExtraData = UserExtraData{channel_id};
    mPlacementId_rewardvideo_all = placementId;
    auto& sdk = Sdk();
    sdk.InitCustomMap({{"user_id", user_id}});
    sdk.SetLogDebug(false);
    sdk.InitSdk(appId, appKey, std::make_shared<ATSDKInitCallbackListener>(m_handle));
    sdk.GetUserLocation(std::make_shared<GetLocationListener>());
    sdk.SubscribeEvents(Handlers());
}

void ToponAdAdapter::InitAgain() {
    auto& sdk = Sdk();
    sdk.InitSdk(APP_ID(), APP_KEY(), std::make_shared<ATSDKInitCallbackListener>(m_handle));
    sdk.SetLogDebug(true);
    sdk.GetUserLocation(std::make_shared<GetLocationListener>());
}

bool ToponAdAdapter::IsReady() const { return Sdk().HasAdReady(mPlacementId_rewardvideo_all); }

void ToponAdAdapter::LoadRewardAd() {
    Sdk().LoadVideoAd(mPlacementId_rewardvideo_all,
                      {{"UserId", user_id}, {"UserExtraData", kx::Json::ToJson(mUserExtraData)}});
}

void ToponAdAdapter::ShowRewardAd() {
    if (IsReady()) Sdk().ShowAd(mPlacementId_rewardvideo_all);
}

struct ToponAdAdapter::Events {
    using Args = kx::AdEventArgs;
    using Error = kx::AdErrorEventArgs;

    static void Loaded(ToponAdAdapter& a, const std::string& placementId) {
        if (a.AdLoaded) a.AdLoaded();
        Info("Developer onRewardedVideoAdLoaded------", placementId);
    }
    // What the game-thread half of a failure uses, taken from the SDK's arguments as the task
    // is built (so the constructor converts).
    struct Failure {
        Failure(const Error& e) : errorCode(e.errorCode), errorMessage(e.errorMessage) {}
        Failure(std::string code, std::string message) : errorCode(std::move(code)), errorMessage(std::move(message)) {}
        std::string errorCode;
        std::string errorMessage;
    };

    static void LoadFailed(ToponAdAdapter& a, const Failure& e) {
        if (a.AdLoadFail) a.AdLoadFail();
        Info("Developer onRewardedVideoAdLoadFail------:code", e.errorCode, "--message:", e.errorMessage);
    }
    static void Start(ToponAdAdapter& a, const std::string& platform, const std::string& placementId) {
        if (a.AdShow) a.AdShow(platform, placementId);
        Info("Developer onRewardedVideoAdPlayStart------");
    }
    static void End(ToponAdAdapter& a, const std::string& placementId) {
        if (a.AdComplete) a.AdComplete();
        Info("Developer onRewardedVideoAdPlayEnd------", placementId);
    }
    static void PlayFailed(ToponAdAdapter& a, const Failure& e) {
        if (a.AdPlayFail) a.AdPlayFail(e.errorCode, e.errorMessage);
        Info("Developer onRewardedVideoAdPlayFail------code:", e.errorCode, "---message:", e.errorMessage);
    }
    static void Click(ToponAdAdapter& a, const std::string& platform, const std::string& placementId) {
        if (a.AdClicked) a.AdClicked(platform, placementId);
        Info("Developer onRewardVideoAdPlayClicked------", placementId);
    }
    static void Reward(ToponAdAdapter& a, const Args& e) {
        if (a.AdOnReward) a.AdOnReward(e);
        Info("Developer onReward------", e.placementId);
    }
    static void Close(ToponAdAdapter& a, const std::string& placementId, bool rewarded) {
        if (a.AdClose) a.AdClose();
        Info("Developer onRewardedVideoAdPlayClosed------", placementId, ", isReward: ", rewarded ? "True" : "False");
    }

    // The game-thread halves of the events the compact form cannot hold.
    struct OtherClose {
        OtherClose(const kx::AdCloseEventArgs& e) : placementId(e.placementId), rewarded(e.isRewarded) {}
        std::string placementId;
        bool rewarded;
    };
    static void StartOf(ToponAdAdapter& a, const Args& e) { Start(a, PlatformText(e), e.placementId); }
    static void ClickOf(ToponAdAdapter& a, const Args& e) { Click(a, PlatformText(e), e.placementId); }
    static void CloseOf(ToponAdAdapter& a, const OtherClose& e) { Close(a, e.placementId, e.rewarded); }
    // A confirmation with callback information for the adapter's own placement.
    static void OwnReward(ToponAdAdapter& a, kx::AdCallbackInfo info) {
        Reward(a, Args{a.mPlacementId_rewardvideo_all, std::move(info)});
    }

    // A failure with its two texts packed.
    template <auto Run>
    struct PackedFailure {
        using Texts = PackedTexts<2>;
        static Texts::Texts TextsOf(const Error& e) { return {&e.errorCode, &e.errorMessage}; }

        PackedFailure(uint32_t h, const Error& e) : handle(h), texts(TaskList::TailOf(this), TextsOf(e)) {}
        size_t tailBytes() const { return texts.bytes(); }
        void operator()() const {
            ToponAdAdapter* a = Live(handle);
            if (!a) return;
            const std::byte* tail = TaskList::TailOf(this);
            Run(*a, Failure{texts.Text(tail, 0), texts.Text(tail, 1)});
        }

        uint32_t handle;
        Texts texts;
    };
    template <auto Run>
    static void PostFailure(uint32_t handle, const Error& e) {
        if (auto bytes = PackedFailure<Run>::Texts::Bytes(PackedFailure<Run>::TextsOf(e)))
            return MainThreadDispatcher::PostWithTail<PackedFailure<Run>>(*bytes, handle, e);
        PostWhole<Run, Failure>(handle, e);
    }

    // A confirmation for the adapter's own placement with its callback information's five
    // texts packed.
    struct PackedReward {
        using Texts = PackedTexts<5>;
        static Texts::Texts TextsOf(const kx::AdCallbackInfo& i) {
            return {&i.id, &i.currency, &i.country, &i.adUnitId, &i.networkPlacementId};
        }

        PackedReward(uint32_t h, const kx::AdCallbackInfo& i)
            : handle(h), networkFirmId(i.networkFirmId), publisherRevenue(i.publisherRevenue),
              texts(TaskList::TailOf(this), TextsOf(i)) {}
        size_t tailBytes() const { return texts.bytes(); }
        void operator()() const {
            ToponAdAdapter* a = Live(handle);
            if (!a) return;
            const std::byte* tail = TaskList::TailOf(this);
            OwnReward(*a, {networkFirmId, texts.Text(tail, 0), publisherRevenue, texts.Text(tail, 1),
                           texts.Text(tail, 2), texts.Text(tail, 3), texts.Text(tail, 4)});
        }

        uint32_t handle;
        int32_t networkFirmId;
        double publisherRevenue;
        Texts texts;
    };
    static void PostOwnReward(uint32_t handle, const kx::AdCallbackInfo& info) {
        if (auto bytes = PackedReward::Texts::Bytes(PackedReward::TextsOf(info)))
            return MainThreadDispatcher::PostWithTail<PackedReward>(*bytes, handle, info);
        PostWhole<&OwnReward, kx::AdCallbackInfo>(handle, info);
    }

    static void Run(const Compact& c) {
        ToponAdAdapter* a = Live(c.handle);
        if (!a) return;
        const std::string& placementId = a->mPlacementId_rewardvideo_all;
        switch (c.kind) {
            case Kind::Loaded: return Loaded(*a, placementId);
            case Kind::Start: return Start(*a, PlatformText(c.networkFirmId), placementId);
            case Kind::End: return End(*a, placementId);
            case Kind::Click: return Click(*a, PlatformText(c.networkFirmId), placementId);
            case Kind::RewardWithoutInfo: return Reward(*a, Args{placementId, std::nullopt});
            case Kind::Close: return Close(*a, placementId, c.rewarded);
        }
    }
    struct CompactTask {
        Compact c;
        void operator()() const { Run(c); }
    };
    static void Post(uint32_t handle, Kind kind, bool rewarded = false, int16_t networkFirmId = kNoFirm) {
        MainThreadDispatcher::PostEmplaced<CompactTask>(Compact{handle, kind, rewarded, networkFirmId});
    }
};

kx::RewardedVideoHandlers ToponAdAdapter::Handlers() const {
    using Args = kx::AdEventArgs;
    using Error = kx::AdErrorEventArgs;
    using Close = kx::AdCloseEventArgs;
    const uint32_t h = m_handle;
    const std::string ours = mPlacementId_rewardvideo_all;
    return {
        [h, ours](const Args& e) {
            if (e.placementId == ours) return Events::Post(h, Kind::Loaded);
            PostWhole<&Events::Loaded, std::string>(h, e.placementId);
        },
        [h](const Error& e) { Events::PostFailure<&Events::LoadFailed>(h, e); },
        [h, ours](const Args& e) {
            if (auto firm = CompactFirm(e); firm && e.placementId == ours) return Events::Post(h, Kind::Start, false, *firm);
            PostWhole<&Events::StartOf, Args>(h, e);
        },
        [h, ours](const Args& e) {
            if (e.placementId == ours) return Events::Post(h, Kind::End);
            PostWhole<&Events::End, std::string>(h, e.placementId);
        },
        [h](const Error& e) { Events::PostFailure<&Events::PlayFailed>(h, e); },
        [h, ours](const Args& e) {
            if (auto firm = CompactFirm(e); firm && e.placementId == ours) return Events::Post(h, Kind::Click, false, *firm);
            PostWhole<&Events::ClickOf, Args>(h, e);
        },
        [h, ours](const Args& e) {
            if (e.placementId != ours) return PostWhole<&Events::Reward, Args>(h, e);
            if (!e.callbackInfo) return Events::Post(h, Kind::RewardWithoutInfo);
            Events::PostOwnReward(h, *e.callbackInfo);
        },
        [h, ours](const Close& e) {
            if (e.placementId == ours) return Events::Post(h, Kind::Close, e.isRewarded);
            PostWhole<&Events::CloseOf, Events::OtherClose>(h, e);
        },
    };
}

}  // namespace KXCore::SDK::Ad
