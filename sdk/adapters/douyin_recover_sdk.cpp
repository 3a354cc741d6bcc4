#include "sdk/adapters/douyin_recover_sdk.h"

#include <utility>

#include "platform/format.h"
#include "platform/log.h"
#include "sdk/adapters/java_calls.h"
#include "sdk/main_thread_dispatcher.h"

using KXCore::SDK::MainThreadDispatcher;
using KXCore::SDK::Adapters::CallOn;
using kx::java::JavaArgs;
using kx::java::JavaRef;
using kx::java::JavaValue;

namespace DouyinRecover {

namespace {

KXCore::SDK::Adapters::KeptSdkObjects g_kept("com.douyin.recover.DouYinRecover");

const JavaRef& Sdk() { return g_kept.instance(); }
const JavaRef& Activity() { return g_kept.activity(); }

[[noreturn]] void NoSuchMethod(const std::string& method) {
    throw kx::java::JavaException("java.lang.NoSuchMethodError", method);
}

}  // namespace

class DouyinRecoverSDK::InitCallbackListener final : public kx::java::JavaProxy {
public:
    explicit InitCallbackListener(std::shared_ptr<IInitCallback> listener)
        : JavaProxy("com.douyin.recover.DouYinRecover$OnInitCallback"), m_listener(std::move(listener)) {}

protected:
    JavaValue OnInvoke(const std::string& method, const JavaArgs& args) override {
        using namespace KXCore::SDK::Adapters;
        if (method == "onSuccess") {
            kx::Log::Info("InitCallbackListener: onSuccess");
            MainThreadDispatcher::PostTask([listener = m_listener] { listener->onSuccess(); });
        } else if (method == "onFailed") {
            const int code = IntArg(args, 0);
            const std::string message = TextArg(args, 1);
            kx::Log::Info(kx::Format("InitCallbackListener: onFailed, errorCode:{0}, errorMsg:{1}", code, message));
            MainThreadDispatcher::PostTask([listener = m_listener, code, message] { listener->onFailed(code, message); });
        } else {
            NoSuchMethod(method);
        }
        return {};
    }

private:
    std::shared_ptr<IInitCallback> m_listener;
};

class DouyinRecoverSDK::AuthResponseListener final : public kx::java::JavaProxy {
public:
    explicit AuthResponseListener(std::shared_ptr<IAuthResponse> authResponse)
        : JavaProxy("com.douyin.recover.DouYinRecover$OnAuthResponse"), m_authResponse(std::move(authResponse)) {}

protected:
    JavaValue OnInvoke(const std::string& method, const JavaArgs& args) override {
        using namespace KXCore::SDK::Adapters;
        if (method != "onResponse") NoSuchMethod(method);
        const int code = IntArg(args, 0);
        const std::string authCode = TextArg(args, 1);
        MainThreadDispatcher::PostTask(
            [response = m_authResponse, code, authCode] { response->onResponse(code, authCode); });
        return {};
    }

private:
    std::shared_ptr<IAuthResponse> m_authResponse;
};

void DouyinRecoverSDK::Init(std::shared_ptr<IInitCallback> callback) {
    CallOn<void>(Sdk(), "Init", Activity(), std::make_shared<InitCallbackListener>(std::move(callback)));
}

void DouyinRecoverSDK::Login(std::shared_ptr<IAuthResponse> response) {
    CallOn<void>(Sdk(), "Login", Activity(), std::make_shared<AuthResponseListener>(std::move(response)));
}

bool DouyinRecoverSDK::ReportGameActive() { return CallOn<bool>(Sdk(), "OnReportGameActive"); }

bool DouyinRecoverSDK::ReportUserRegister(const std::string& user_id) {
    return CallOn<bool>(Sdk(), "OnReportUserRegister", user_id);
}

bool DouyinRecoverSDK::ReportUserLogin(const std::string& user_id, int64_t timestamp) {
    return CallOn<bool>(Sdk(), "OnReportUserLogin", user_id, timestamp);
}

bool DouyinRecoverSDK::ReportPay(const std::string& user_id, const std::string& role_id, const std::string& order_id,
                                 int amount, const std::string& product_id, const std::string& product_name,
                                 const std::string& product_desc) {
    return CallOn<bool>(Sdk(), "OnReportPay", user_id, role_id, order_id, static_cast<int32_t>(amount), product_id,
                        product_name, product_desc);
}

void DouyinRecoverSDK::ResetForTests() { g_kept.Reset(); }

}  // namespace DouyinRecover
