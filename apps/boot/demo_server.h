// The local server of the in-process demo boots (end-to-end tests, boot benchmark): kx-devserver
// on a free loopback port with the demo keys, serving a scenario of demo/scenarios (or scenario
// JSON text) with "@BASE@" replaced by its own address, and a content folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "apps/devserver/dev_server.h"
#include "apps/devserver/server_keys.h"
#include "platform/file_util.h"
#include "platform/loopback_socket.h"

namespace kx::bootapp {

class DemoServer {
public:
    // scenario: a name in demo/scenarios, or JSON text starting with '{'. Started at once.
    explicit DemoServer(const std::string& scenario,
                        const std::filesystem::path& contentDir = std::filesystem::path(KX_BINARY_DIR) / "demo/content")
        : m_port(FreeLoopbackPort()), m_base("http://127.0.0.1:" + std::to_string(m_port)), m_server(Options(scenario, contentDir)) {
        m_server.Start();
    }

    const std::string& base() const { return m_base; }
    devserver::DevServer& server() { return m_server; }
    // The setting overrides that point the demo app at this server.
    std::vector<std::string> HostSettings() const {
        std::vector<std::string> settings = {"backend_host=" + m_base, "backend_host_intl=" + m_base, "notice_host=" + m_base};
        for (const char* host : {"wechat_makers_pay_host", "wechat_live_game_host", "wechat_live_pay_host",
                                 "wechat_test_game_host", "wechat_test_manager_host"})
            settings.push_back(std::string(host) + "=" + m_base);
        return settings;
    }

private:
    static int FreeLoopbackPort() {
        int port = 0;
        const int s = BindLoopbackSocket(port);
        if (s >= 0) ::close(s);
        return port;
    }

    devserver::DevServerOptions Options(const std::string& scenario, const std::filesystem::path& contentDir) const {
        const std::filesystem::path dir = std::filesystem::path(KX_SOURCE_DIR) / "demo/scenarios";
        std::string text = scenario.starts_with("{") ? scenario : FileUtil::ReadAll((dir / (scenario + ".json")).string()).value();
        const std::string placeholder = "@BASE@";
        for (size_t p = text.find(placeholder); p != std::string::npos; p = text.find(placeholder, p + m_base.size()))
            text.replace(p, placeholder.size(), m_base);
        devserver::DevServerOptions options;
        options.port = m_port;
        options.scenario = devserver::Scenario::Parse(text, dir);
        options.contentDir = contentDir;
        options.keys = devserver::ServerKeys::Load(std::filesystem::path(KX_SOURCE_DIR) / "demo/app/settings.json");
        options.tsWindowSeconds = 0;  // the boots sign with their manual clock
        return options;
    }

    int m_port;
    std::string m_base;
    devserver::DevServer m_server;
};

}  // namespace kx::bootapp
