// Test support: a loopback HTTP server over a content folder with faults per path (404,
// dropped connection, short body, corrupted bytes, throttled rate, replaced body). Included by
// tests only.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_util.h"

namespace Skarnel::testing {

// Serves the files under a root folder from a background thread and bends the answer according to
// the request path. Tests set faults and bodies while the server may be answering, so these and
// the request log share one mutex. Serve holds it just long enough to log the path and copy the
// settings, then picks the body, alters it and sends it. Paths are compared with their leading
// slash, as in "/catalog_main.json".
enum class Fault { None, NotFound, Drop, ShortBody, Corrupt, Throttle };

class ContentTestServer {
public:
    explicit ContentTestServer(std::string root) : m_root(std::move(root)) {
        m_server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // One request per connection, so a connection cut by a fault is not reused by a later
        // request.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop, hence the thread. The port is bound before it
        // starts, so Url() is valid once the constructor returns.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    ~ContentTestServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void SetFault(const std::string& path, Fault fault) {
        std::lock_guard lock(m_mutex);
        m_faults[path] = fault;
    }
    // The body stands in for the file, which need not exist on disk; a fault set on the same path
    // still applies to it.
    void SetBody(const std::string& path, std::string body) {
        std::lock_guard lock(m_mutex);
        m_bodies[path] = std::move(body);
    }
    void ClearFaults() {
        std::lock_guard lock(m_mutex);
        m_faults.clear();
        m_bodies.clear();
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        Fault fault = Fault::None;
        std::optional<std::string> body;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(req.path);
            if (auto it = m_faults.find(req.path); it != m_faults.end()) fault = it->second;
            if (auto it = m_bodies.find(req.path); it != m_bodies.end()) body = it->second;
        }
        if (!body)
            if (auto file = kx::FileUtil::ReadAll(m_root + req.path)) body = *std::move(file);
        if (!body || fault == Fault::NotFound) {
            res.status = 404;
            return;
        }
        auto data = std::make_shared<std::string>(std::move(*body));
        switch (fault) {
            // The length stays the same, so a size check passes: of 4096 bytes, just byte 2048
            // changes.
            case Fault::Corrupt: (*data)[data->size() / 2] ^= 0x5a; break;
            // The response is complete and announces the halved length, so to HTTP it is a
            // success.
            case Fault::ShortBody: data->resize(data->size() / 2); break;
            default: break;
        }
        if (fault == Fault::Drop || fault == Fault::Throttle) {
            // The provider runs after Serve has returned, so the lambda shares ownership of the
            // data.
            res.set_content_provider(data->size(), "application/octet-stream",
                                     [data, fault](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The full size is announced but half is sent: for 4096
                                         // bytes, 2048 go out and the next call returns false,
                                         // which breaks off the transfer.
                                         if (fault == Fault::Drop && offset >= data->size() / 2) return false;
                                         size_t end = fault == Fault::Drop ? data->size() / 2 : data->size();
                                         size_t n = std::min<size_t>(16 * 1024, end - offset);
                                         // 16 KiB per 15 ms or more caps the rate at roughly 1 MiB
                                         // per second.
                                         if (fault == Fault::Throttle) std::this_thread::sleep_for(std::chrono::milliseconds(15));
                                         sink.write(data->data() + offset, n);
                                         return true;
                                     });
            return;
        }
        res.set_content(*data, "application/octet-stream");
    }

    std::string m_root;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Fault> m_faults;
    std::map<std::string, std::string> m_bodies;
    std::vector<std::string> m_requests;
};

}  // namespace Skarnel::testing
