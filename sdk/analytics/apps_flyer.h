// AppsFlyer attribution: the interface the game code calls, its do-nothing implementation and
// its registry.
#pragma once

#include <string>

#include "sdk/sdk_registry.h"

namespace KXCore::SDK::Analytics {

// Attribution calls for game code, kept abstract so that callers depend on neither the real SDK
// nor the do-nothing class below. Level, revenue and quantity travel as strings, so the caller
// formats the numbers before the call.
class IAppsFlyer {
public:
    // Virtual, so that deleting an implementation through an IAppsFlyer pointer also runs the
    // derived destructor.
    virtual ~IAppsFlyer() = default;
    virtual void Init(const std::string& devKey, const std::string& appID, bool getConversionData, bool isDebug,
                      const std::string& userId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string getAppsFlyerId() const = 0;
    virtual void AnalyticsCustomEvent(const std::string& eventName) = 0;
    virtual void AFRegisterEvent() = 0;
    virtual void AFLoginEvent() = 0;
    virtual void AFAdRequestEvent() = 0;
    virtual void AFPlayerLvUpEvent(const std::string& lv) = 0;
    virtual void AFIAPEvent(const std::string& currencyCode, const std::string& revenue, const std::string& contentType,
                            const std::string& quantity) = 0;
};

// Logs each call and reports nothing.
class DummyAppsFlyerProxy final : public IAppsFlyer {
public:
    void Init(const std::string& devKey, const std::string& appID, bool getConversionData, bool isDebug,
              const std::string& userId) override;
    // Stays false even after Init, since this class keeps no state; code that waits for true would
    // wait forever on this object.
    bool IsInitialized() const override { return false; }
    // The id here is an empty string, so callers have to cope with an empty id.
    std::string getAppsFlyerId() const override { return {}; }
    void AnalyticsCustomEvent(const std::string& eventName) override;
    void AFRegisterEvent() override;
    void AFLoginEvent() override;
    void AFAdRequestEvent() override;
    void AFPlayerLvUpEvent(const std::string& lv) override;
    void AFIAPEvent(const std::string& currencyCode, const std::string& revenue, const std::string& contentType,
                    const std::string& quantity) override;
};

}  // namespace KXCore::SDK::Analytics

namespace KXCore::SDK {
// Stops each including file from instantiating the registry itself; one source file must hold the
// matching explicit instantiation. The string is part of the type, so it must equal the one in the
// alias below.
extern template class SdkRegistry<Analytics::IAppsFlyer, Analytics::DummyAppsFlyerProxy, "AppsFlyerRegistry">;
}

namespace KXCore::SDK::Analytics {
using AppsFlyerRegistry = SdkRegistry<IAppsFlyer, DummyAppsFlyerProxy, "AppsFlyerRegistry">;
}
