#include "apps/devserver/file_bytes.h"

#include <fstream>
#include <sstream>

#include "platform/errors.h"

namespace kx::devserver {

std::string ReadFileBytes(const std::filesystem::path& file, const std::string& what) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) throw IoError("cannot read " + what + " " + file.string());
    return bytes.str();
}

}  // namespace kx::devserver
