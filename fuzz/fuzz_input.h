// Helpers shared by the fuzz targets: the input as text or bytes, split in two, and a check
// that stops the run (a finding) when a property of the code under test does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

namespace kx::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Two texts from one input, split at its first line feed (all of it and nothing without one).
inline std::pair<std::string_view, std::string_view> SplitAtLineFeed(std::string_view text) {
    size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return {text, {}};
    return {text.substr(0, lf), text.substr(lf + 1)};
}

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace kx::fuzz
