// The WeChat kind over WxSdk: each call goes to the one WxSdk component with the same arguments.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/platform/we_chat.h"

namespace KXCore::SDK::Platform {

class WeChatManager final : public IWeChat {
public:
    void WxLogin(const std::string& loginServerUrl, std::function<void(const std::string&)> loginSuccessCallback,
                 std::function<void(int)> loginWarningCallback) override;
    void PurchaseGoods(const std::string& productId, const std::vector<int>& selfSelect,
                       std::function<void(const std::string&, const std::string&)> successCallback,
                       std::function<void(int)> purchaseWarningCallback, const std::string& pid, int sid) override;
};

class WeChatManagerRegister {
public:
    static void Register();
};

}  // namespace KXCore::SDK::Platform
