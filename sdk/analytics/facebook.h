// Facebook analytics: the interface the game code calls, its do-nothing implementation and its
// registry.
#pragma once

#include <string>

#include "sdk/sdk_registry.h"

namespace KXCore::SDK::Analytics {

// Facebook event calls for game code, abstract so that callers never name a concrete class. Apart
// from IsInitialized nothing returns a result, so a caller cannot learn whether an event was
// accepted.
class IFacebook {
public:
    virtual ~IFacebook() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void AnalyticsLogin() = 0;
    // The amount is a float, which holds about seven significant digits; large sums lose their
    // last decimals.
    virtual void FacebookIAPEvent(float logPurchase, const std::string& currency, const std::string& productId,
                                  const std::string& contentType) = 0;
    virtual void LogCompletedRegistrationEvent(const std::string& registrationMethod) = 0;
    virtual void AnalyticsCustomEvent(const std::string& eventName) = 0;
};

// Logs each call and reports nothing.
class DummyFacebookProxy final : public IFacebook {
public:
    void Init() override;
    // Fixed at false, before and after Init, so events guarded by this check are skipped with this
    // class.
    bool IsInitialized() const override { return false; }
    void AnalyticsLogin() override;
    void FacebookIAPEvent(float logPurchase, const std::string& currency, const std::string& productId,
                          const std::string& contentType) override;
    void LogCompletedRegistrationEvent(const std::string& registrationMethod) override;
    void AnalyticsCustomEvent(const std::string& eventName) override;
};

}  // namespace KXCore::SDK::Analytics

namespace KXCore::SDK {
// Keeps including files from instantiating the registry implicitly; the explicit instantiation
// belongs in exactly one source file.
extern template class SdkRegistry<Analytics::IFacebook, Analytics::DummyFacebookProxy, "FacebookRegistry">;
}

namespace KXCore::SDK::Analytics {
using FacebookRegistry = SdkRegistry<IFacebook, DummyFacebookProxy, "FacebookRegistry">;
}
