// gzip decompression of answer bytes: the fallback decoding of answers.
#pragma once

#include <string>
#include <string_view>

#include "platform/gzip.h"

namespace KXCommon {

class ZipCompresser {
public:
    // Throws kx::IoError on a broken or truncated stream, or output above maxOutput bytes.
    static std::string DecompressByte(std::string_view bytes, size_t maxOutput = kx::Gzip::kDefaultMaxOutput);
};

}  // namespace KXCommon
