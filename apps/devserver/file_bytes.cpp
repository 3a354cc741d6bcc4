#include "apps/devserver/file_bytes.h"

#include <fstream>
#include <system_error>

#include "platform/errors.h"

namespace kx::devserver {

std::string ReadFileBytes(const std::filesystem::path& file, const std::string& what) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) throw IoError("cannot read " + what + " " + file.string());
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<size_t>(in.gcount()) != bytes.size()) throw IoError("cannot read " + what + " " + file.string());
    return bytes;
}

}  // namespace kx::devserver
