// WeChat login and WeChat Pay for the game code: a persistent scene component that asks the
// plug-in for an authorisation, trades its code for the player's open id at the game's login
// server, and runs a payment through the prepay backend, the WeChat app and the confirmation
// backend (reposted up to twice). Game thread only; each flow reports to the callbacks of the
// latest call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/java/java_value.h"
#include "platform/json.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "sdk/adapters/wx_pay_records.h"

namespace Skarnel::WxPay {

class WxSdk final : public kx::Component {
public:
    // Server ids with endpoints.
    static constexpr int kMakersServer = 104;
    static constexpr int kLiveServer = 2001;
    static constexpr int kTestServer = 2002;
    // Seconds a backend POST may take before it counts as a network failure.
    static constexpr int kPostTimeoutSeconds = 15;

    struct WXLoginPostData {
        std::string playerID;
        std::string gameID;
        std::string opType = "WEIXIN_LOGIN";
        int32_t timestamp = 0;
        std::string token;
        std::string code;
        std::string packagename;
        KX_JSON_FRIEND_RECORD(WXLoginPostData, playerID, gameID, opType, timestamp, token, code, packagename)
    };
    struct WXBeforePostData {
        std::string gameID;
        std::string product_id;
        int32_t sid = 0;
        int32_t code = 0;
        std::string playerId;
        std::string packagename;
        std::vector<int32_t> selfSelect;
        KX_JSON_FRIEND_RECORD(WXBeforePostData, gameID, product_id, sid, code, playerId, packagename, selfSelect)
    };
    struct WXAfterPostData {
        int32_t sid = 0;
        int32_t code = 0;
        std::string pay_type = "winxin";
        std::string uuid;
        std::string out_trade_no;
        KX_JSON_FRIEND_RECORD(WXAfterPostData, sid, code, pay_type, uuid, out_trade_no)
    };
    template <class T>
    struct Response {
        T result;
        std::string response;
        std::string desc;
        KX_JSON_FRIEND_RECORD(Response, result, response, desc)
    };

    // The live instance, created on first use as the object "WxSdk" kept across scene loads.
    // Creating it reads the WeChat settings; throws kx::KeyNotFoundError naming a missing one.
    static kx::Ref<WxSdk> GetInstance();

    // Warning 1 when WeChat is missing; otherwise the authorisation, then the open id from
    // loginServerUrl to loginSuccessCallback, or a warning (2, 3).
    void WxLogin(const std::string& loginServerUrl, std::function<void(const std::string&)> loginSuccessCallback,
                 std::function<void(int)> loginWarningCallback);
    // Warning 1 when WeChat is missing; otherwise prepay at the server id's endpoint, payment in
    // WeChat and the confirmation, then successCallback (productId, orderId) or a warning (4-8).
    // Throws kx::KeyNotFoundError for a server id without endpoint, before any request.
    void PurchaseGoods(const std::string& productId, const std::vector<int>& selfSelect,
                       std::function<void(const std::string&, const std::string&)> successCallback,
                       std::function<void(int)> purchaseWarningCallback, const std::string& pid, int sid);

    // The plug-in's answers, on the game thread.
    void OnAuthResp(int result, int type, const std::string& code);
    void OnAuthResp(int result, int type, const kx::java::JavaRef& code);
    void OnPayResp(int result, int type);

    // POSTs postData as JSON (15 s at most) and hands the answer envelope's result to success.
    // A network or HTTP failure, a time-out or an answer that does not parse is logged and goes
    // to failure. Resumes on a later frame.
    template <class T>
    kx::Routine PostRequest(std::string url, std::string postData, std::function<void(const T&)> success,
                            std::function<void()> failure);

    std::string APP_ID;
    std::string MCH_ID;
    std::string GAME_ID;
    int32_t ANDROID_CODE = 213;
    int32_t IOS_CODE = 214;
    std::string _code;
    std::string _playerId;
    int32_t _serverId = 0;
    std::string _lastOrderId;
    std::string _productId;
    std::string _LoginServerUrl;
    std::function<void(const std::string&, const std::string&)> PurchaseSuccessCallback;
    std::function<void(const std::string&)> LoginSuccessCallback;
    std::function<void(int)> WarningCallback;
    int32_t totalRepostTimes = 2;
    int32_t repostTimes = 0;

    // Server id -> prepay and confirmation URL, from the host settings.
    std::map<int, std::string> BeforeUrlDic;
    std::map<int, std::string> AfterUrlDic;

    class WXLoginListener;

private:
    void InitListener();
    void Warn(int code);
    void OnLoginResponse(const WXPlugin::WXLoginInfo& info);
    void OnPrepayResponse(const WXPlugin::WXPrepayInfo& info);
    void PayAfterPost(bool isRepost);
    void OnPayAfterResponse(const WXPlugin::WXPrepayInfo& info);
    void OnPayAfterFail();
    // The type-free part of PostRequest: the answer text, or nothing after a logged failure.
    kx::Routine PostText(std::string url, std::string postData, std::function<void(const std::string&)> answered,
                         std::function<void()> failed);
    static void LogUnreadableAnswer(const std::string& reason);
};

template <class T>
kx::Routine WxSdk::PostRequest(std::string url, std::string postData, std::function<void(const T&)> success,
                               std::function<void()> failure) {
    auto answered = [success = std::move(success), failure](const std::string& text) {
        T result;
        try {
            result = kx::Json::FromJson<Response<T>>(text).result;
        } catch (const kx::JsonError& e) {
            LogUnreadableAnswer(e.what());
            if (failure) failure();
            return;
        }
        if (success) success(result);
    };
    return PostText(std::move(url), std::move(postData), std::move(answered), std::move(failure));
}

}  // namespace Skarnel::WxPay
