/*
 * Connects the preload screens to the boot flow's request client and static helpers. Both send
 * methods wrap the callbacks for ServiceRequest and start the request through one guard that turns
 * an exception into -1. The default services are mostly lambdas that ask their source on each
 * call, while the two legal page addresses are copied once, when the services are built.
 */
#include "boot/screens/preload_screen_wiring.h"

#include <cmath>

#include "boot/preload_const.h"
#include "boot/preload_language.h"
#include "boot/preload_user_attribute.h"
#include "boot/repair_util.h"
#include "platform/app_settings.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "request/service_request.h"

namespace Skarnel::UI {
namespace {

using KXCommon::ServiceError;
using KXCommon::ServiceRequest;

// Holds no state of its own; ids and time-outs live in ServiceRequest.
class ServiceRequestClient final : public IPreloadRequests {
public:
    // The result arrives parsed and is written back to text, so a screen gets the inner result
    // without the envelope around it.
    int Send(const std::string& url, const std::string& body, std::function<void(int, const std::string&)> onSuccess,
             std::function<void(int, const ScreenRequestError&)> onError, double timeoutSeconds) override {
        // Capturing by reference is enough here because Guarded runs the lambda before it returns.
        // The callbacks run later and so hold their own copy of the handler.
        int id = Guarded([&] {
            return ServiceRequest::Send<kx::Json::Value>(
                url, body,
                [onSuccess](int sendId, const kx::Json::Value& result) {
                    // By default dump throws on a string that is not valid UTF-8. This callback
                    // runs after Guarded has returned, so the exception would not be caught there;
                    // replacing the bad bytes avoids it.
                    if (onSuccess) onSuccess(sendId, result.dump(-1, ' ', false, kx::Json::Value::error_handler_t::replace));
                },
                ToError(onError));
        });
        // A refused request has no id to set a time-out on. The client takes whole seconds, so the
        // value is rounded up: 0.4 becomes 1, where a plain cast would give 0.
        if (id >= 0 && timeoutSeconds > 0) ServiceRequest::SetTimeout(id, static_cast<int>(std::ceil(timeoutSeconds)));
        return id;
    }

    int SendWithRawResp(const std::string& url, const std::string& body,
                        std::function<void(int, const std::string&)> onSuccess,
                        std::function<void(int, const ScreenRequestError&)> onError) override {
        return Guarded([&] {
            return ServiceRequest::SendWithRawResp(
                url, body,
                [onSuccess](int sendId, const std::string& answer) {
                    if (onSuccess) onSuccess(sendId, answer);
                },
                ToError(onError));
        });
    }

private:
    // Turns the client's error into the screens' own type, so they need not know ServiceError. An
    // empty handler drops the error.
    static ServiceRequest::ErrorCallback ToError(std::function<void(int, const ScreenRequestError&)> onError) {
        return [onError = std::move(onError)](int sendId, const ServiceError& e) {
            if (onError) onError(sendId, {e.code, e.message});
        };
    }
    // A request the client cannot start is refused (-1) rather than thrown into a button handler.
    template <class F>
    static int Guarded(F&& send) {
        try {
            return send();
        } catch (const std::exception& e) {
            kx::Log::Error(std::string("Preload screens: request not sent: ") + e.what());
            return -1;
        }
    }
};

}  // namespace

std::shared_ptr<IPreloadRequests> MakeServiceRequestClient() { return std::make_shared<ServiceRequestClient>(); }

// The settings must be loaded before this is called, as the legal addresses are read right here.
PreloadScreenServices DefaultPreloadScreenServices() {
    PreloadScreenServices s;
    s.localize = [](std::string_view key) { return SimpleL10n::GetLocalization(key); };
    s.playerInfo = [] {
        PreloadPlayerInfo info;
        info.playerId = PreloadUserAttribute::GetPlayerId();
        info.gameCenterUserId = PreloadUserAttribute::GameCenterUserId();
        info.googlePlayGameUserId = PreloadUserAttribute::GooglePlayGameUserId();
        info.channelUserId = PreloadUserAttribute::ChannelUserId();
        info.isTestDevice = PreloadUserAttribute::isTestDevice;
        return info;
    };
    // The consent getters and setters share a name; the one with an argument stores.
    s.isAntiIndulgencePassed = [] { return PreloadUserAttribute::IsAntiIndulgencePassed(); };
    s.setAntiIndulgencePassed = [](bool v) { PreloadUserAttribute::IsAntiIndulgencePassed(v); };
    s.setConfirmUserProtocol = [](bool v) { PreloadUserAttribute::IsConfirmUserProtocol(v); };
    s.repair = [] {
        KXCommon::RepairUtil::TryClearAABundleCache(true);
        KXCommon::RepairUtil::ClearAACatalogs();
    };
    s.requests = MakeServiceRequestClient();
    s.defaultUrl = [] { return PreloadConst::GetRequestUrl(); };
    s.realNameAuthUrl = [](bool isTestDevice) { return PreloadConst::GetRealNameAuthUrl(isTestDevice); };
    // A setting that is absent gives an empty address, and a later change is not seen by services
    // already built.
    const auto& settings = kx::AppSettings::Current();
    s.userAgreementUrl = settings.GetOr(PreloadConst::kSettingUserAgreementUrl, "");
    s.privacyPolicyUrl = settings.GetOr(PreloadConst::kSettingPrivacyPolicyUrl, "");
    return s;
}

}  // namespace Skarnel::UI
