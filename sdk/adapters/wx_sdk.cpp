#include "sdk/adapters/wx_sdk.h"

#include <optional>
#include <utility>

#include "platform/app_settings.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/web_request.h"
#include "sdk/adapters/wx_base_resp.h"
#include "sdk/adapters/wx_plugin_sdk.h"

namespace Skarnel::WxPay {

using WXPlugin::BaseResp;
using WXPlugin::WXLoginInfo;
using WXPlugin::WXPrepayInfo;

namespace {

kx::Ref<WxSdk> g_instance;

// Largest backend answer read; a longer one is a failed request.
constexpr std::uint64_t kMaxAnswerBytes = std::uint64_t{1} << 20;

// A host setting (scheme included) without a trailing slash.
std::string Host(const kx::AppSettings& settings, const char* key) {
    std::string host = settings.Require(key);
    while (host.ends_with('/')) host.pop_back();
    return host;
}

const std::string& Endpoint(const std::map<int, std::string>& urls, int serverId, const char* kind) {
    auto it = urls.find(serverId);
    if (it == urls.end()) throw kx::KeyNotFoundError(kx::Format("server id {0} has no {1} endpoint", serverId, kind));
    return it->second;
}

// The URL for the log: its path only, the host being a setting.
std::string PathOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? std::string() : url.substr(path);
}

std::string MaskedOpenId(const std::string& openId) { return (openId.size() > 4 ? openId.substr(0, 4) : "") + "***"; }

}  // namespace

// The plug-in's answers for one component; dropped once it is gone.
class WxSdk::WXLoginListener final : public WXPlugin::IWXLoginListener {
public:
    explicit WXLoginListener(kx::Ref<WxSdk> sdk) : m_sdk(std::move(sdk)) {}
    void onAuthResp(int result, int type, const std::string& code) override {
        if (auto sdk = m_sdk.lock()) sdk->OnAuthResp(result, type, code);
    }
    void onAuthResp(int result, int type, const kx::java::JavaRef& code) override {
        if (auto sdk = m_sdk.lock()) sdk->OnAuthResp(result, type, code);
    }
    void onPayResp(int result, int type) override {
        if (auto sdk = m_sdk.lock()) sdk->OnPayResp(result, type);
    }

private:
    kx::Ref<WxSdk> m_sdk;
};

kx::Ref<WxSdk> WxSdk::GetInstance() {
    if (g_instance) return g_instance;
    const auto& settings = kx::AppSettings::Current();
    const std::string appId = settings.Require("wechat_app_id");
    const std::string mchId = settings.Require("wechat_mch_id");
    const std::string gameId = settings.Require("wechat_game_id");
    const std::string makers = Host(settings, "wechat_makers_pay_host");
    const std::string liveGame = Host(settings, "wechat_live_game_host");
    const std::string livePay = Host(settings, "wechat_live_pay_host");
    const std::string testGame = Host(settings, "wechat_test_game_host");
    const std::string testManager = Host(settings, "wechat_test_manager_host");

    auto go = kx::GameObject::Create("WxSdk");
    go->DontDestroyOnLoad();
    auto sdk = go->AddComponent<WxSdk>();
    sdk->APP_ID = appId;
    sdk->MCH_ID = mchId;
    sdk->GAME_ID = gameId;
    sdk->BeforeUrlDic = {{kMakersServer, makers + "/plexoAppZarnoth/winXinPay.do"},
                         {kLiveServer, liveGame + "/plexoFB/winXinPay.do"},
                         {kTestServer, testGame + "/plexoFB/winXinPay.do"}};
    sdk->AfterUrlDic = {{kMakersServer, makers + "/gameManagerSkarn/pay.do"},
                        {kLiveServer, livePay + "/pay.do"},
                        {kTestServer, testManager + "/pay.do"}};
    g_instance = sdk;
    return sdk;
}

void WxSdk::InitListener() { WXPlugin::SDK::Init(APP_ID, std::make_shared<WXLoginListener>(kx::RefTo(*this))); }

void WxSdk::Warn(int code) {
    if (auto callback = WarningCallback) callback(code);
}

// Login

void WxSdk::WxLogin(const std::string& loginServerUrl, std::function<void(const std::string&)> loginSuccessCallback,
                    std::function<void(int)> loginWarningCallback) {
    InitListener();
    LoginSuccessCallback = std::move(loginSuccessCallback);
    WarningCallback = std::move(loginWarningCallback);
    _LoginServerUrl = loginServerUrl;
    if (WXPlugin::SDK::IsWXAppInstalled()) {
        kx::Log::Info("WxLogin  HAS_WX");
        WXPlugin::SDK::LoginToWX(APP_ID, "my_state");
    } else {
        kx::Log::Info("WxLogin  NO_WX");
        Warn(1);
    }
}

void WxSdk::OnAuthResp(int result, int type, const std::string& code) {
    _code.clear();
    kx::Log::Info(kx::Format("OnAuthResp result:{0} type:{1}", result, type));
    if (result != BaseResp::ErrCode::ERR_OK) return Warn(2);
    if (type != BaseResp::CommandCode::COMMAND_SENDAUTH) return;
    _code = code;
    if (_code.empty()) return Warn(3);
    WXLoginPostData data;
    data.gameID = GAME_ID;
    data.code = _code;
    data.packagename = kx::Application::identifier();
    StartCoroutine(PostRequest<WXLoginInfo>(
        _LoginServerUrl, kx::Json::ToJson(data), [this](const WXLoginInfo& info) { OnLoginResponse(info); },
        [this] { Warn(2); }));
}

void WxSdk::OnAuthResp(int result, int type, const kx::java::JavaRef&) {
    kx::Log::Info(kx::Format("OnAuthResp result:{0} type:{1}", result, type));
    if (result != BaseResp::ErrCode::ERR_OK) Warn(2);
}

void WxSdk::OnLoginResponse(const WXLoginInfo& info) {
    if (info.openid.empty() || info.errcode != 0) {
        kx::Log::Error(kx::Format("WxLogin failed: no open id (errcode {0})", info.errcode));
        return Warn(2);
    }
    kx::Log::Info("OnLoginResponse openid:" + MaskedOpenId(info.openid));
    if (auto callback = LoginSuccessCallback) callback(info.openid);
}

// Payment

void WxSdk::PurchaseGoods(const std::string& productId, const std::vector<int>& selfSelect,
                          std::function<void(const std::string&, const std::string&)> successCallback,
                          std::function<void(int)> purchaseWarningCallback, const std::string& pid, int sid) {
    kx::Log::Info("PurchaseGoods productId:" + productId);
    InitListener();
    WarningCallback = std::move(purchaseWarningCallback);
    if (!WXPlugin::SDK::IsWXAppInstalled()) return Warn(1);
    PurchaseSuccessCallback = std::move(successCallback);
    _productId = productId;
    _playerId = pid;
    _serverId = sid;
    WXBeforePostData data{GAME_ID, productId, sid, ANDROID_CODE, pid, kx::Application::identifier(),
                          std::vector<int32_t>(selfSelect.begin(), selfSelect.end())};
    const std::string& url = Endpoint(BeforeUrlDic, sid, "prepay");
    kx::Log::Info("BeforeUrl:" + PathOf(url));
    StartCoroutine(PostRequest<WXPrepayInfo>(
        url, kx::Json::ToJson(data), [this](const WXPrepayInfo& info) { OnPrepayResponse(info); }, [this] { Warn(4); }));
}

void WxSdk::OnPrepayResponse(const WXPrepayInfo& info) {
    kx::Log::Info("OnPrepayResponse STATE:" + info.STATE);
    if (info.STATE != "SUCCESS") {
        kx::Log::Error("RESERVE_ORDER_FAIL: " + info.msg);
        return Warn(4);
    }
    _lastOrderId = info.out_trade_no;
    WXPlugin::SDK::PayByWX(APP_ID, MCH_ID, info.prepay_id, info.noncestr, info.timestamp, info.sign);
}

void WxSdk::OnPayResp(int result, int type) {
    kx::Log::Info(kx::Format("OnPayResp result:{0} type:{1}", result, type));
    if (result != BaseResp::ErrCode::ERR_OK) return Warn(5);
    if (type == BaseResp::CommandCode::COMMAND_PAY_BY_WX) PayAfterPost(false);
}

void WxSdk::PayAfterPost(bool isRepost) {
    if (!isRepost) repostTimes = 0;
    kx::Log::Info("PayAfterPost ");
    WXAfterPostData data{_serverId, ANDROID_CODE, "winxin", _playerId, _lastOrderId};
    const std::string& url = Endpoint(AfterUrlDic, _serverId, "confirmation");
    kx::Log::Info("AfterUrlDic:" + PathOf(url));
    StartCoroutine(PostRequest<WXPrepayInfo>(
        url, kx::Json::ToJson(data), [this](const WXPrepayInfo& info) { OnPayAfterResponse(info); },
        [this] { OnPayAfterFail(); }));
}

void WxSdk::OnPayAfterResponse(const WXPrepayInfo& info) {
    repostTimes = 0;
    kx::Log::Info(kx::Format("OnPayAfterResponse status ：{0}", info.status));
    if (info.status != 0) return Warn(6);
    if (auto callback = PurchaseSuccessCallback) callback(_productId, _lastOrderId);
}

void WxSdk::OnPayAfterFail() {
    kx::Log::Info(kx::Format("OnPayAfterFail repostTiems ：{0}", repostTimes));
    if (repostTimes >= totalRepostTimes) return Warn(8);
    Warn(7);
    PayAfterPost(true);
    ++repostTimes;
}

// Backend POSTs

kx::Routine WxSdk::PostText(std::string url, std::string postData, std::function<void(const std::string&)> answered,
                            std::function<void()> failed) {
    std::optional<kx::WebRequest> request;
    std::string error;
    try {
        request.emplace(kx::WebRequest::Post(url, std::move(postData), "application/json"));
        request->SetTimeout(kPostTimeoutSeconds);
        request->SetMaxBodyBytes(kMaxAnswerBytes);
        request->Send();
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Whatever happens, the answer comes on a later frame: a failure path that posts again
    // never runs inside the call that started it.
    const double deadline = kx::Time::realtimeSinceStartup() + kPostTimeoutSeconds;
    do {
        co_await kx::NextFrame{};
    } while (error.empty() && !request->IsDone() && kx::Time::realtimeSinceStartup() < deadline);
    if (error.empty() && !request->IsDone()) {
        request->Abort();
        error = kx::Format("no answer within {0} seconds", kPostTimeoutSeconds);
    } else if (error.empty() && request->Result() != kx::WebRequestResult::Success) {
        error = request->Error();
    }
    if (!error.empty()) {
        kx::Log::Error("Post发起网络请求失败：" + error);
        if (failed) failed();
        co_return;
    }
    answered(request->DownloadedText());
}

void WxSdk::LogUnreadableAnswer(const std::string& reason) { kx::Log::Error("WxSdk answer unreadable: " + reason); }

}  // namespace Skarnel::WxPay
