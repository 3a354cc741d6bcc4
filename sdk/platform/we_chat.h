// WeChat login and payment: the interface the game code calls, its do-nothing implementation
// and its registry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/sdk_registry.h"

namespace KXCore::SDK::Platform {

// Has no Init and no initialised flag, so a caller cannot ask beforehand whether login or payment
// will answer.
class IWeChat {
public:
    virtual ~IWeChat() = default;
    // Success delivers one string, the warning callback one number; with DummyWeChat neither runs,
    // so the caller must not block on them.
    virtual void WxLogin(const std::string& loginServerUrl, std::function<void(const std::string&)> loginSuccessCallback,
                         std::function<void(int)> loginWarningCallback) = 0;
    virtual void PurchaseGoods(const std::string& productId, const std::vector<int>& selfSelect,
                               std::function<void(const std::string&, const std::string&)> successCallback,
                               std::function<void(int)> purchaseWarningCallback, const std::string& pid, int sid) = 0;
};

// Logs each call and never calls back.
class DummyWeChat final : public IWeChat {
public:
    void WxLogin(const std::string& loginServerUrl, std::function<void(const std::string&)> loginSuccessCallback,
                 std::function<void(int)> loginWarningCallback) override;
    // Returns normally, and the void result gives the caller no sign that no purchase was started.
    void PurchaseGoods(const std::string& productId, const std::vector<int>& selfSelect,
                       std::function<void(const std::string&, const std::string&)> successCallback,
                       std::function<void(int)> purchaseWarningCallback, const std::string& pid, int sid) override;
};

}  // namespace KXCore::SDK::Platform

namespace KXCore::SDK {
// Leaves the instantiation to sdk_registries.cpp; a change to the interface, the fallback type or
// the name needs the same change there and in the alias below.
extern template class SdkRegistry<Platform::IWeChat, Platform::DummyWeChat, "WeChatRegistry">;
}

namespace KXCore::SDK::Platform {
using WeChatRegistry = SdkRegistry<IWeChat, DummyWeChat, "WeChatRegistry">;
}
