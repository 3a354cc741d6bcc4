// A loopback backend for the request client's tests and benchmark: POST "/plexoFB/option.do"
// checks the signature, decodes the body, records the exchange and answers by opType.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/base64.h"
#include "platform/crypto.h"
#include "platform/gzip.h"
#include "platform/json.h"
#include "request/request_signer.h"

namespace KXCommon::testing {

struct TestKeys {
    std::string signKey = "test-sign-key-7f3a";
    std::string aesKey = "TestAesKey012345";
    std::string fallbackKey = "FallbackKey01234";
    std::string fallbackIV = "FallbackIV567890";
};

struct Exchange {
    std::map<std::string, std::string> headers;  // lower-case names; httplib drops empty values
    std::string rawBody;
    std::string json;  // the decoded body
    bool signatureValid = false;
};

struct Answer {
    int status = 200;
    std::string body = R"({"result":{},"response":"","desc":""})";
    bool encode = true;  // Base64 of gzip, as the backend answers encrypted requests
    bool hold = false;   // wait for Release()
};

inline std::string EncodeAnswer(const std::string& json) { return kx::Base64::Encode(kx::Gzip::Compress(json)); }

class TestBackend {
public:
    explicit TestBackend(TestKeys keys = {}) : m_keys(std::move(keys)) {
        m_server.set_keep_alive_max_count(1);
        m_server.Post("/plexoFB/option.do", [this](const httplib::Request& req, httplib::Response& res) {
            Handle(req, res);
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestBackend() {
        Release();
        m_server.stop();
        m_thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/plexoFB/option.do"; }
    int Port() const { return m_port; }

    // Bodies encrypted with the fallback codec (fixed IV) instead of the default codec.
    void SetFallbackCodec(bool on) {
        std::lock_guard lock(m_mutex);
        m_fallback = on;
    }
    // Unsigned requests are answered too (the signature is still checked and recorded).
    void SetRequireSignature(bool on) {
        std::lock_guard lock(m_mutex);
        m_requireSignature = on;
    }
    void SetAnswer(const std::string& opType, Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answers[opType] = std::move(answer);
    }
    std::vector<Exchange> Exchanges() const {
        std::lock_guard lock(m_mutex);
        return m_exchanges;
    }
    size_t Held() const {
        std::lock_guard lock(m_mutex);
        return m_held;
    }
    bool WaitHeld(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, limit, [&] { return m_held >= n; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_cv.notify_all();
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Exchange ex;
        for (const auto& [k, v] : req.headers) {
            ex.headers[kx::ToLowerAscii(k)] = v;
        }
        ex.rawBody = req.body;
        auto header = [&](const char* name) {
            auto it = ex.headers.find(name);
            return it == ex.headers.end() ? std::string() : it->second;
        };
        std::string expected = kx::Crypto::HmacSha256Hex(
            m_keys.signKey, RequestSigner::SignedText(header("sid"), header("os"), header("ot"), header("ts"),
                                                      header("pn"), header("ver"), header("dcid"), req.body));
        ex.signatureValid = header("sig") == expected;
        bool fallback, requireSignature;
        {
            std::lock_guard lock(m_mutex);
            fallback = m_fallback;
            requireSignature = m_requireSignature;
        }
        try {
            if (header("encry") == "true") {
                std::string bytes = kx::Base64::Decode(req.body);
                ex.json = fallback ? kx::Crypto::Aes128CbcDecrypt(bytes, m_keys.fallbackKey, m_keys.fallbackIV)
                                   : kx::Crypto::Aes128CbcDecrypt(bytes.substr(bytes.size() < 16 ? 0 : 16),
                                                                  m_keys.aesKey, bytes.substr(0, 16));
            } else {
                ex.json = req.body;
            }
        } catch (const std::exception& e) {
            ex.json = std::string("<undecodable: ") + e.what() + ">";
        }
        std::string opType;
        try {
            auto j = kx::Json::Parse(ex.json);
            if (j.is_object() && j.contains("opType") && j["opType"].is_string()) opType = j["opType"];
        } catch (const std::exception&) {
        }
        Answer answer;
        {
            std::unique_lock lock(m_mutex);
            m_exchanges.push_back(ex);
            if (auto it = m_answers.find(opType); it != m_answers.end()) answer = it->second;
            if (answer.hold) {
                ++m_held;
                m_cv.notify_all();
                m_cv.wait_for(lock, std::chrono::seconds(20), [&] { return m_released; });
            }
        }
        if (requireSignature && !ex.signatureValid) {
            res.status = 401;
            res.set_content("bad signature", "text/plain");
            return;
        }
        res.status = answer.status;
        res.set_content(answer.encode ? EncodeAnswer(answer.body) : answer.body, "text/plain");
    }

    TestKeys m_keys;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_fallback = false;
    bool m_requireSignature = true;
    bool m_released = false;
    size_t m_held = 0;
    std::map<std::string, Answer> m_answers;
    std::vector<Exchange> m_exchanges;
};

}  // namespace KXCommon::testing
