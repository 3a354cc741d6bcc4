// TapTap store account: the interface the game code calls, its do-nothing implementation and
// its registry.
#pragma once

#include <functional>
#include <string>

#include "sdk/sdk_registry.h"

namespace KXCore::SDK::Platform {

// A login takes three callbacks: one gets a number, one gets two strings on success, one gets a
// number on failure. A caller that waits only for the last two hears nothing from DummyTapTap.
class ITapTap {
public:
    using Callback = std::function<void(int)>;
    using LoginSuccess = std::function<void(const std::string&, const std::string&)>;
    using LoginFail = std::function<void(int)>;

    virtual ~ITapTap() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsFetchedProfile() const = 0;
    virtual void Init() = 0;
    virtual void Logout() = 0;
    // Takes the same callbacks as LoginToPlatform, so one set of handlers fits both.
    virtual void LoginToPlatformSilent(Callback callback, LoginSuccess loginSuccessAction, LoginFail loginFailAction) = 0;
    virtual void LoginToPlatform(Callback callback, LoginSuccess loginSuccessAction, LoginFail loginFailAction) = 0;
    virtual std::string GetUserName() = 0;
    virtual std::string GetOpenId() = 0;
    virtual std::string GetAPPID() = 0;
    virtual bool CheckIsTapInstalled() = 0;
    virtual void OpenStore() = 0;
    virtual void OpenWriteReviewPage() = 0;
};

// Logs each call; logins answer 0 through the first callback only.
class DummyTapTap final : public ITapTap {
public:
    // Stays false after Init, since the dummy records nothing.
    bool IsInitialized() const override { return false; }
    // False even after a login has answered 0, so that 0 alone does not mean a name or id can be
    // read from the getters below.
    bool IsFetchedProfile() const override { return false; }
    void Init() override;
    void Logout() override;
    void LoginToPlatformSilent(Callback callback, LoginSuccess loginSuccessAction, LoginFail loginFailAction) override;
    void LoginToPlatform(Callback callback, LoginSuccess loginSuccessAction, LoginFail loginFailAction) override;
    std::string GetUserName() override { return {}; }
    std::string GetOpenId() override { return {}; }
    std::string GetAPPID() override { return {}; }
    bool CheckIsTapInstalled() override { return false; }
    void OpenStore() override;
    void OpenWriteReviewPage() override;
};

}  // namespace KXCore::SDK::Platform

namespace KXCore::SDK {
// The registry's members are defined in sdk_registries.cpp, so a file that uses this type links
// against the instantiation there.
extern template class SdkRegistry<Platform::ITapTap, Platform::DummyTapTap, "TapTapRegistry">;
}

namespace KXCore::SDK::Platform {
using TapTapRegistry = SdkRegistry<ITapTap, DummyTapTap, "TapTapRegistry">;
}
