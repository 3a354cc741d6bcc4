// Conversion tracking: the interface the game code calls, its do-nothing implementation and its
// registry.
#pragma once

#include <string>

#include "sdk/sdk_registry.h"

namespace KXCore::SDK::Analytics {

// Conversion tracking calls for game code, abstract so that the backend can be replaced. There is
// no query for the initialised state, so callers cannot ask whether Init or Start has run.
class IGDTAction {
public:
    virtual ~IGDTAction() = default;
    virtual void Init() = 0;
    virtual void SetUserUniqueId(const std::string& uniqueId) = 0;
    virtual void setAnidEnable(bool enable) = 0;
    // Separate from Init, which leaves room to set the user id and the switch between the two
    // calls.
    virtual void Start() = 0;
    virtual void LogAction(const std::string& actionType) = 0;
    virtual void OnRegister(const std::string& method, bool success) = 0;
    virtual void OnLogin(const std::string& method, bool success) = 0;
    // Five of the parameters are strings, with channel and currency side by side; mixing them up
    // still compiles.
    virtual void OnPurchase(const std::string& type, const std::string& name, const std::string& id, int number,
                            const std::string& channel, const std::string& currency, int value, bool success) = 0;
    // Not const, so it cannot be called through a const reference.
    virtual std::string GetClickID() = 0;
};

// Logs each call and reports nothing.
class DummyGDTAction final : public IGDTAction {
public:
    void Init() override;
    void SetUserUniqueId(const std::string& uniqueId) override;
    void setAnidEnable(bool enable) override;
    void Start() override;
    void LogAction(const std::string& actionType) override;
    void OnRegister(const std::string& method, bool success) override;
    void OnLogin(const std::string& method, bool success) override;
    void OnPurchase(const std::string& type, const std::string& name, const std::string& id, int number,
                    const std::string& channel, const std::string& currency, int value, bool success) override;
    // Empty means that there is no click id to pass on.
    std::string GetClickID() override { return {}; }
};

}  // namespace KXCore::SDK::Analytics

namespace KXCore::SDK {
// The definition comes from one explicit instantiation in a source file; this line must name the
// same three arguments as the alias.
extern template class SdkRegistry<Analytics::IGDTAction, Analytics::DummyGDTAction, "GDTActionRegistry">;
}

namespace KXCore::SDK::Analytics {
using GDTActionRegistry = SdkRegistry<IGDTAction, DummyGDTAction, "GDTActionRegistry">;
}
