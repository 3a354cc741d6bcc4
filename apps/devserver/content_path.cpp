#include "apps/devserver/content_path.h"

#include <algorithm>
#include <system_error>

namespace kx::devserver {

std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                        std::string_view relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return std::nullopt;
    if (relativePath.find('\\') != std::string_view::npos || relativePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path relative(relativePath);
    for (const auto& part : relative) {
        if (part == "." || part == "..") return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path base = std::filesystem::canonical(root, error);
    if (error) return std::nullopt;
    std::filesystem::path file = std::filesystem::canonical(base / relative, error);
    if (error) return std::nullopt;
    // The resolved file must still lie below the folder (a link may point elsewhere).
    auto [rootEnd, fileIt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (rootEnd != base.end()) return std::nullopt;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

}  // namespace kx::devserver
