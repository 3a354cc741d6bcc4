// Transparent hashing for text-keyed tables, so lookups by std::string_view allocate nothing:
// std::unordered_map<std::string, V, kx::StringHash, std::equal_to<>>.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kx {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

}  // namespace kx

#if defined(__GLIBCXX__)
// libstdc++ stores the hash code in each node only for hashes it does not count as fast; without
// it every probe of a bucket re-hashes the node's text. Text hashes are not fast.
template <>
struct std::__is_fast_hash<kx::StringHash> : std::false_type {};
#endif
