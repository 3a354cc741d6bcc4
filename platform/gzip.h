// gzip (RFC 1952) compression and decompression through zlib.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace kx::Gzip {

// Output above this size is refused by Decompress (guards against decompression bombs).
inline constexpr size_t kDefaultMaxOutput = size_t{256} << 20;

std::string Compress(std::string_view bytes);
// Accepts one or more concatenated gzip members. Throws IoError on a broken, truncated or
// non-gzip stream, trailing garbage, or output larger than maxOutput.
std::string Decompress(std::string_view gz, size_t maxOutput = kDefaultMaxOutput);

}  // namespace kx::Gzip
