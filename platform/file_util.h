// Small file helpers: whole-file reads and atomic writes (temporary file, flush, rename).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kx::FileUtil {

std::optional<std::string> ReadAll(const std::string& path);
// Writes to "<path>.tmp" and renames it over path; the old file stays intact on failure.
bool WriteAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
// A free name "<path><suffix>", "<path><suffix>.1", ... for moving a file aside.
std::string FreeName(const std::string& path, std::string_view suffix);

}  // namespace kx::FileUtil
