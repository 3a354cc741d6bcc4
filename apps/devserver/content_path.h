// Maps a request path below the content prefix to a file inside the content folder, refusing
// anything that could leave the folder (dot segments, backslashes, NULs, links pointing out).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kx::devserver {

// The regular file that relativePath names inside root, or none when there is no such file or
// the path is not a plain relative path within root. relativePath is already URL-decoded.
std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                        std::string_view relativePath);

}  // namespace kx::devserver
