// The command line of kx-devserver: its flags and the help text that documents them and the
// scenario format.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kx::devserver {

struct CommandLine {
    bool help = false;
    int port = 0;  // 0: a free port
    std::filesystem::path scenario;
    std::filesystem::path content;
    std::filesystem::path settings;
    std::filesystem::path record;
    std::optional<double> runSeconds;
    int tsWindowSeconds = 300;  // 0: signed requests are taken whatever their "ts"

    // Flags as "--name value" or "--name=value"; throws InvalidArgumentError on bad input.
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace kx::devserver
