// Small file helpers: whole-file reads and atomic writes (temporary file, flush, rename).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace kx::FileUtil {

// The whole file, or why not: "no file <path>", "cannot open <path>: <system reason>" or
// "cannot read <path>: <system reason>".
Result<std::string> ReadAll(const std::string& path);
// As ReadAll, but no file at path (or a path through a non-folder) is none, not a failure.
Result<std::optional<std::string>> ReadIfPresent(const std::string& path);
// Writes to "<path>.tmp" and renames it over path; the old file stays intact on failure.
Result<void> WriteAtomic(const std::string& path, std::string_view data);
// A free name "<path><suffix>", "<path><suffix>.1", ... for moving a file aside.
std::string FreeName(const std::string& path, std::string_view suffix);

}  // namespace kx::FileUtil
