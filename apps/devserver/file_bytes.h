// Reads a whole file into memory; the error names what the file was for.
#pragma once

#include <filesystem>
#include <string>

namespace kx::devserver {

// Throws IoError("cannot read <what>: <reason>") when the file cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file, const std::string& what);

}  // namespace kx::devserver
