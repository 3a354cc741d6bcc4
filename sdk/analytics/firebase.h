// Firebase analytics: the interface the game code calls, its do-nothing implementation and its
// registry.
#pragma once

#include <functional>
#include <string>

#include "sdk/sdk_registry.h"

namespace KXCore::SDK::Analytics {

// Firebase calls for game code, abstract so that callers do not depend on the SDK. Results come
// back in two ways: IsInitialized answers at once, while the id and the revenue figure are handed
// to callbacks.
class IFirebase {
public:
    virtual ~IFirebase() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void AnalyticsLogin() = 0;
    // Price and value are neighbouring floats, so swapping them compiles without a warning.
    virtual void AnalyticsInAppPurchase(const std::string& product_id, float price, float value,
                                        const std::string& currency, float quantity) = 0;
    virtual void AnalyticsCustomEvent(const std::string& eventName) = 0;
    // The cache value is passed by copy and the call returns nothing, so a new figure can reach
    // the caller only through the callback.
    virtual void AnalyticsAROAndTaichi(const std::string& platform, const std::string& networkName,
                                       const std::string& format, const std::string& unitName, double revenue,
                                       const std::string& currency, float previousTaichiTroasCache,
                                       std::function<void(float)> callback) = 0;
    // An implementation may answer after this call has returned, so whatever the callback captures
    // by reference must live until then. Copy the string inside the callback to keep it.
    virtual void GetFirebaseId(std::function<void(const std::string&)> callback) = 0;
};

// Logs each call; the id is empty and the revenue callback is never called.
class DummyFirebaseProxy final : public IFirebase {
public:
    void Init() override;
    // Does not change after Init; the callback of GetFirebaseId still runs while this is false.
    bool IsInitialized() const override { return false; }
    void AnalyticsLogin() override;
    void AnalyticsInAppPurchase(const std::string& product_id, float price, float value, const std::string& currency,
                                float quantity) override;
    void AnalyticsCustomEvent(const std::string& eventName) override;
    void AnalyticsAROAndTaichi(const std::string& platform, const std::string& networkName, const std::string& format,
                               const std::string& unitName, double revenue, const std::string& currency,
                               float previousTaichiTroasCache, std::function<void(float)> callback) override;
    void GetFirebaseId(std::function<void(const std::string&)> callback) override;
};

}  // namespace KXCore::SDK::Analytics

namespace KXCore::SDK {
// Suppresses implicit instantiation in including files. The name string is a template argument, so
// a different spelling here and in the alias would make two unrelated registry types.
extern template class SdkRegistry<Analytics::IFirebase, Analytics::DummyFirebaseProxy, "FirebaseRegistry">;
}

namespace KXCore::SDK::Analytics {
using FirebaseRegistry = SdkRegistry<IFirebase, DummyFirebaseProxy, "FirebaseRegistry">;
}
