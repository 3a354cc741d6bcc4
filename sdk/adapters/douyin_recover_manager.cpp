#include "sdk/adapters/douyin_recover_manager.h"

#include <utility>

#include "sdk/adapters/douyin_recover_sdk.h"

namespace KXCore::SDK::Platform {

class DouyinRecoverManager::InitCallback final : public DouyinRecover::IInitCallback {
public:
    explicit InitCallback(std::weak_ptr<DouyinRecoverManager> owner) : manager(std::move(owner)) {}
    void onSuccess() override {
        auto m = manager.lock();
        if (!m) return;
        m->m_initPending = false;
        m->_isInitialized = true;
        if (auto callback = m->initSuccessCallback) callback();
    }
    void onFailed(int errorCode, const std::string& errorMsg) override {
        auto m = manager.lock();
        if (!m) return;
        m->m_initPending = false;
        if (auto callback = m->initFailCallback) callback(errorCode, errorMsg);
    }
    std::weak_ptr<DouyinRecoverManager> manager;
};

class DouyinRecoverManager::AuthResponse final : public DouyinRecover::IAuthResponse {
public:
    explicit AuthResponse(std::weak_ptr<DouyinRecoverManager> owner) : manager(std::move(owner)) {}
    void onResponse(int errorCode, const std::string& authCode) override {
        auto m = manager.lock();
        if (!m) return;
        if (auto callback = m->loginCallback) callback(errorCode, authCode);
    }
    std::weak_ptr<DouyinRecoverManager> manager;
};

void DouyinRecoverManager::Init(std::function<void()> successCallback,
                                std::function<void(int, const std::string&)> failCallback) {
    if (_isInitialized) return;
    initSuccessCallback = std::move(successCallback);
    initFailCallback = std::move(failCallback);
    if (m_initPending) return;
    if (!m_InitCallback) m_InitCallback = std::make_shared<InitCallback>(weak_from_this());
    m_initPending = true;
    try {
        DouyinRecover::DouyinRecoverSDK::Init(m_InitCallback);
    } catch (...) {
        m_initPending = false;
        throw;
    }
}

void DouyinRecoverManager::Login(std::function<void(int, const std::string&)> callback) {
    if (!_isInitialized) return;
    loginCallback = std::move(callback);
    if (!m_AuthResponse) m_AuthResponse = std::make_shared<AuthResponse>(weak_from_this());
    DouyinRecover::DouyinRecoverSDK::Login(m_AuthResponse);
}

bool DouyinRecoverManager::ReportGameActive() { return DouyinRecover::DouyinRecoverSDK::ReportGameActive(); }

bool DouyinRecoverManager::ReportUserRegister(const std::string& user_id) {
    return DouyinRecover::DouyinRecoverSDK::ReportUserRegister(user_id);
}

bool DouyinRecoverManager::ReportUserLogin(const std::string& user_id, int64_t timestamp) {
    return DouyinRecover::DouyinRecoverSDK::ReportUserLogin(user_id, timestamp);
}

bool DouyinRecoverManager::ReportPay(const std::string& user_id, const std::string& role_id,
                                     const std::string& order_id, int amount, const std::string& product_id,
                                     const std::string& product_name, const std::string& product_desc) {
    return DouyinRecover::DouyinRecoverSDK::ReportPay(user_id, role_id, order_id, amount, product_id, product_name,
                                                      product_desc);
}

void DouyinRecoverManagerRegister::Register() {
    DouYinRecoverRegistry::Register(std::make_shared<DouyinRecoverManager>());
}

}  // namespace KXCore::SDK::Platform
