// kx-devserver: runs the local backend and content server until told to stop.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "apps/devserver/command_line.h"
#include "apps/devserver/dev_server.h"
#include "platform/errors.h"
#include "platform/log.h"

namespace {

using kx::devserver::CommandLine;
using kx::devserver::DevServer;
using kx::devserver::DevServerOptions;

DevServerOptions OptionsFrom(const CommandLine& line) {
    DevServerOptions options;
    options.port = line.port;
    if (!line.scenario.empty()) options.scenario = kx::devserver::Scenario::Load(line.scenario);
    if (!line.settings.empty()) options.keys = kx::devserver::ServerKeys::Load(line.settings);
    if (!line.content.empty()) {
        if (!std::filesystem::is_directory(line.content))
            throw kx::IoError("content folder " + line.content.string() + " does not exist");
        options.contentDir = line.content;
    }
    options.recordFile = line.record;
    options.tsWindowSeconds = line.tsWindowSeconds;
    return options;
}

// Serves until a signal, POST /__stop or the end of the run time.
void Serve(DevServer& server, const CommandLine& line, const sigset_t& stopSignals) {
    auto deadline = std::chrono::steady_clock::now();
    if (line.runSeconds)
        deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(*line.runSeconds));
    for (;;) {
        if (server.WaitForStopRequest(std::chrono::milliseconds(50))) return;
        timespec noWait{};
        if (int signal = sigtimedwait(&stopSignals, nullptr, &noWait); signal > 0) {
            kx::Log::Info("[devserver] stopping on signal " + std::to_string(signal));
            return;
        }
        if (line.runSeconds && std::chrono::steady_clock::now() >= deadline) {
            kx::Log::Info("[devserver] run time is up");
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kx-devserver: %s (see --help)\n", error.what());
        return 2;
    }
    if (line.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    kx::Log::SetConsoleLevel(kx::LogLevel::Info);

    // Blocked before any server thread starts, so only the main loop receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        DevServer server(OptionsFrom(line));
        int port = server.Start();
        std::printf("listening on 127.0.0.1:%d\nstop token: %s\n", port, server.stopToken().c_str());
        std::fflush(stdout);
        Serve(server, line, stopSignals);
        server.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kx-devserver: %s\n", error.what());
        return 1;
    }
    return 0;
}
