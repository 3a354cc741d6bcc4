// Helpers shared by the kx-pack commands: whole-file reads and writes, option parsing.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "apps/pack/pack_command.h"

namespace kx::pack {

// Throws IoError naming the file.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// Writes a temporary file beside path and renames it, so a failed write leaves path as it was.
// A link is followed; a device or pipe is written in place.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// "--name VALUE" options, "--name" switches and the remaining positional words.
struct ParsedArgs {
    std::map<std::string, std::string> options;
    std::set<std::string> switches;
    std::vector<std::string> positional;
};

// Throws UsageError for an unknown option or one without its value.
ParsedArgs ParseArgs(const Args& args, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& switchOptions);

// Thrown by a command for wrong usage; RunGuarded prints it with the usage line and returns 2.
struct UsageError : std::runtime_error { using std::runtime_error::runtime_error; };

// Runs a command body, turning its exceptions into a message on err and an exit code.
int RunGuarded(std::ostream& err, std::string_view usage, const std::function<int()>& body);

}  // namespace kx::pack
