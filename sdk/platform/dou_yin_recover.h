// Account recovery and reporting: the interface the game code calls, its do-nothing
// implementation and its registry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/sdk_registry.h"

namespace KXCore::SDK::Platform {

// Outcomes reach the caller in two ways: Init and Login answer through callbacks, the Report
// methods through their bool result.
class IDouYinRecover {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~IDouYinRecover() = default;
    virtual bool IsInitialized() const = 0;
    // Success carries no data, failure a number and a text; DummyDouYinRecover takes the success
    // path.
    virtual void Init(std::function<void()> successCallback, std::function<void(int, const std::string&)> failCallback) = 0;
    // There is no separate failure callback, so the caller has to read the number; the dummy
    // passes 0 and an empty text.
    virtual void Login(std::function<void(int, const std::string&)> callback) = 0;
    virtual bool ReportGameActive() = 0;
    virtual bool ReportUserRegister(const std::string& user_id) = 0;
    virtual bool ReportUserLogin(const std::string& user_id, int64_t timestamp) = 0;
    virtual bool ReportPay(const std::string& user_id, const std::string& role_id, const std::string& order_id, int amount,
                           const std::string& product_id, const std::string& product_name,
                           const std::string& product_desc) = 0;
};

// Logs each call; reports nothing and answers false.
class DummyDouYinRecover final : public IDouYinRecover {
public:
    // Stays false even after Init has run its success callback, so code that polls this flag and
    // code that waits for the callback see different results.
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()> successCallback, std::function<void(int, const std::string&)> failCallback) override;
    void Login(std::function<void(int, const std::string&)> callback) override;
    bool ReportGameActive() override;
    bool ReportUserRegister(const std::string& user_id) override;
    bool ReportUserLogin(const std::string& user_id, int64_t timestamp) override;
    bool ReportPay(const std::string& user_id, const std::string& role_id, const std::string& order_id, int amount,
                   const std::string& product_id, const std::string& product_name,
                   const std::string& product_desc) override;
};

}  // namespace KXCore::SDK::Platform

namespace KXCore::SDK {
// Stops including files from instantiating the registry themselves; the explicit instantiation in
// sdk_registries.cpp supplies the members, so the three arguments must match there.
extern template class SdkRegistry<Platform::IDouYinRecover, Platform::DummyDouYinRecover, "DouYinRecoverRegistry">;
}

namespace KXCore::SDK::Platform {
using DouYinRecoverRegistry = SdkRegistry<IDouYinRecover, DummyDouYinRecover, "DouYinRecoverRegistry">;
}
