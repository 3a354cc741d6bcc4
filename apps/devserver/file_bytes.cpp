#include "apps/devserver/file_bytes.h"

#include "platform/errors.h"
#include "platform/file_util.h"

namespace kx::devserver {

std::string ReadFileBytes(const std::filesystem::path& file, const std::string& what) {
    auto bytes = FileUtil::ReadAll(file.string());
    if (!bytes) throw IoError("cannot read " + what + ": " + bytes.error());
    return *std::move(bytes);
}

}  // namespace kx::devserver
