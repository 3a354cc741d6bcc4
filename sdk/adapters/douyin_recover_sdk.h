// Bridge to the account-recovery SDK's Java class com.douyin.recover.DouYinRecover: keeps the
// activity and the SDK instance for the process, calls it on the caller's thread, and brings its
// listener answers (on Java threads) to the game thread through the main-thread queue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace DouyinRecover {

class IInitCallback {
public:
    virtual ~IInitCallback() = default;
    virtual void onSuccess() = 0;
    virtual void onFailed(int errorCode, const std::string& errorMsg) = 0;
};

class IAuthResponse {
public:
    virtual ~IAuthResponse() = default;
    virtual void onResponse(int errorCode, const std::string& authCode) = 0;
};

class DouyinRecoverSDK {
public:
    // Java Init (activity, listener); the answer reaches callback on the game thread.
    static void Init(std::shared_ptr<IInitCallback> callback);
    // Java Login (activity, listener); the answer reaches response on the game thread.
    static void Login(std::shared_ptr<IAuthResponse> response);
    static bool ReportGameActive();
    static bool ReportUserRegister(const std::string& user_id);
    static bool ReportUserLogin(const std::string& user_id, int64_t timestamp);
    static bool ReportPay(const std::string& user_id, const std::string& role_id, const std::string& order_id, int amount,
                          const std::string& product_id, const std::string& product_name,
                          const std::string& product_desc);

    // Test support, never called by runtime code: the activity and instance are read again.
    static void ResetForTests();

    class InitCallbackListener;
    class AuthResponseListener;
};

}  // namespace DouyinRecover
