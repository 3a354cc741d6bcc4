// Small file helpers: whole-file reads and atomic writes (temporary file, flush, rename).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kx::FileUtil {

// The whole file; none when there is no file at path or it cannot be read. error (when given)
// stays empty for a missing file and tells why an existing one could not be read.
std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr);
// Writes to "<path>.tmp" and renames it over path; the old file stays intact on failure.
bool WriteAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
// A free name "<path><suffix>", "<path><suffix>.1", ... for moving a file aside.
std::string FreeName(const std::string& path, std::string_view suffix);

}  // namespace kx::FileUtil
