// The account-recovery kind over DouyinRecoverSDK: initialisation and login answered on the game
// thread, reports answered by the SDK at once. Create it with make_shared: the SDK's answers
// reach it through a weak handle and are dropped once it is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/platform/dou_yin_recover.h"

namespace KXCore::SDK::Platform {

class DouyinRecoverManager final : public IDouYinRecover, public std::enable_shared_from_this<DouyinRecoverManager> {
public:
    bool IsInitialized() const override { return _isInitialized; }
    // Does nothing once initialised. While an initialisation is unanswered, a further call only
    // replaces the callbacks, which get the one answer.
    void Init(std::function<void()> successCallback, std::function<void(int, const std::string&)> failCallback) override;
    // Does nothing before a successful initialisation.
    void Login(std::function<void(int, const std::string&)> callback) override;
    bool ReportGameActive() override;
    bool ReportUserRegister(const std::string& user_id) override;
    bool ReportUserLogin(const std::string& user_id, int64_t timestamp) override;
    bool ReportPay(const std::string& user_id, const std::string& role_id, const std::string& order_id, int amount,
                   const std::string& product_id, const std::string& product_name,
                   const std::string& product_desc) override;

private:
    class InitCallback;
    class AuthResponse;

    bool _isInitialized = false;
    bool m_initPending = false;
    std::function<void()> initSuccessCallback;
    std::function<void(int, const std::string&)> initFailCallback;
    std::function<void(int, const std::string&)> loginCallback;
    std::shared_ptr<InitCallback> m_InitCallback;
    std::shared_ptr<AuthResponse> m_AuthResponse;
};

class DouyinRecoverManagerRegister {
public:
    static void Register();
};

}  // namespace KXCore::SDK::Platform
