// The local backend and content server. Answers POST "/plexoFB/option.do" by opType from its
// scenario after checking content type, signature and body, and the scenario's plain JSON
// endpoints (WeChat login and payment) by path without any signature check; serves a content folder and the
// maintenance notice with per-path faults; records every exchange. Listens on 127.0.0.1 only,
// answers only requests addressed to that host, and serves on its own threads from Start until
// Stop or POST /__stop with the stop token.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/devserver/exchange_log.h"
#include "apps/devserver/scenario.h"
#include "apps/devserver/server_keys.h"

namespace kx::devserver {

struct DevServerOptions {
    int port = 0;  // 0: a free port
    Scenario scenario;
    ServerKeys keys;
    std::filesystem::path contentDir;  // empty: no content folder
    std::filesystem::path recordFile;  // empty: exchanges are kept in memory only
    // A connection that sends or takes nothing for this long is closed.
    std::chrono::milliseconds readTimeout{5000};
    // Signed requests whose "ts" is further than this from the server's clock are refused; 0: no check.
    int tsWindowSeconds = 300;
    // The server's clock in Unix seconds; empty: the system clock.
    std::function<std::int64_t()> unixNow;
    // What POST /__stop must carry in its "X-Stop-Token" header; empty: a random one at Start.
    std::string stopToken;
};

class DevServer {
public:
    static constexpr const char* kBackendPath = "/plexoFB/option.do";
    static constexpr const char* kStopPath = "/__stop";
    static constexpr const char* kStopTokenHeader = "X-Stop-Token";
    // Request bodies (sized or chunked) and header blocks above these are refused (413, 431).
    static constexpr size_t kMaxBodyBytes = size_t{16} << 20;
    static constexpr size_t kMaxHeaderBytes = size_t{32} << 10;

    explicit DevServer(DevServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 and starts serving; returns the port. Throws IoError when it cannot
    // listen or the record file cannot be written.
    int Start();
    // Stops serving: pending delays and slow transfers end at once. Safe to call twice.
    void Stop();
    // Waits until POST /__stop or Stop, at most timeout; true when one happened.
    bool WaitForStopRequest(std::chrono::milliseconds timeout);

    int port() const;
    const std::string& stopToken() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT"
    std::vector<Exchange> Exchanges() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace kx::devserver
