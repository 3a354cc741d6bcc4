// Test fixture pieces for the request client: an engine with test keys and a fixed wall clock,
// sign parameters, and a client configured against a TestBackend.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "request/data_compressor.h"
#include "request/request_signer.h"
#include "request/service_request.h"
#include "request/testing/test_backend.h"

namespace KXCommon::testing {

inline constexpr int64_t kWallClockMs = 1700000000123;

class TestSignParameters : public IRequestSignParameters {
public:
    std::string clientVersion() const override { return "1.4.2"; }
    int distChannelId() const override { return 10; }
    std::string operatingSystem() const override { return "android"; }
    std::string sessionId() const override { return "sess-42"; }
};

// Puts every static of the client back to its initial value.
inline void ResetClient() {
    ServiceRequest::debugOn = false;
    ServiceRequest::defaultTimeout = 15;
    ServiceRequest::defaultUrlFunc = nullptr;
    ServiceRequest::defaultSigner = nullptr;
    ServiceRequest::defaultCompressor = nullptr;
    ServiceRequest::trackResponseTimeAction = nullptr;
    ServiceRequest::defaultAesKey.clear();
    ServiceRequest::defaultAesIV.clear();
    ServiceRequest::currSendId = 0;
    ServiceRequest::Sec1 = 1000;
    ServiceRequest::Sec3 = 3000;
}

class ClientTest : public ::testing::Test {
protected:
    ClientTest() {
        TestKeys keys;
        engine.SetWallClock(wall);
        engine.settings().Set("requestSignKey", keys.signKey);
        engine.settings().Set("requestAesKey", keys.aesKey);
        engine.settings().Set("defaultAesKey", keys.fallbackKey);
        engine.settings().Set("defaultAesIV", keys.fallbackIV);
        ResetClient();
        std::string url = backend.Url();
        ServiceRequest::defaultUrlFunc = [url] { return url; };
        ServiceRequest::defaultSigner = std::make_shared<RequestSigner>(std::make_shared<TestSignParameters>());
        auto compressor = std::make_shared<DataCompressor>();
        compressor->Init();
        ServiceRequest::defaultCompressor = compressor;
    }
    ~ClientTest() override { ResetClient(); }

    // Steps 100 ms frames until pred holds; bounded in real time (the network runs meanwhile).
    bool StepUntil(const std::function<bool()>& pred, std::chrono::seconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            engine.Step(0.1);
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::shared_ptr<kx::ManualWallClock> wall = std::make_shared<kx::ManualWallClock>(kWallClockMs);
    kx::Engine engine;
    TestBackend backend;
};

}  // namespace KXCommon::testing
