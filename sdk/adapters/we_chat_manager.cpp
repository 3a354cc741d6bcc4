#include "sdk/adapters/we_chat_manager.h"

#include <memory>
#include <utility>

#include "sdk/adapters/wx_sdk.h"

namespace KXCore::SDK::Platform {

void WeChatManager::WxLogin(const std::string& loginServerUrl,
                            std::function<void(const std::string&)> loginSuccessCallback,
                            std::function<void(int)> loginWarningCallback) {
    Skarnel::WxPay::WxSdk::GetInstance()->WxLogin(loginServerUrl, std::move(loginSuccessCallback),
                                                  std::move(loginWarningCallback));
}

void WeChatManager::PurchaseGoods(const std::string& productId, const std::vector<int>& selfSelect,
                                  std::function<void(const std::string&, const std::string&)> successCallback,
                                  std::function<void(int)> purchaseWarningCallback, const std::string& pid, int sid) {
    Skarnel::WxPay::WxSdk::GetInstance()->PurchaseGoods(productId, selfSelect, std::move(successCallback),
                                                        std::move(purchaseWarningCallback), pid, sid);
}

void WeChatManagerRegister::Register() { WeChatRegistry::Register(std::make_shared<WeChatManager>()); }

}  // namespace KXCore::SDK::Platform
