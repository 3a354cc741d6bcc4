/*
 * Writes one line per call and drops the callbacks, so a caller waiting for a login or purchase
 * result hears nothing.
 */
#include "sdk/platform/we_chat.h"

#include "platform/log.h"

namespace KXCore::SDK::Platform {

void DummyWeChat::WxLogin(const std::string&, std::function<void(const std::string&)>, std::function<void(int)>) {
    kx::Log::Info("DummyWeChat WxLogin");
}

// Of the arguments, only the product id is logged.
void DummyWeChat::PurchaseGoods(const std::string& productId, const std::vector<int>&,
                                std::function<void(const std::string&, const std::string&)>, std::function<void(int)>,
                                const std::string&, int) {
    kx::Log::Info("DummyWeChat PurchaseGoods, productId:" + productId);
}

}  // namespace KXCore::SDK::Platform
