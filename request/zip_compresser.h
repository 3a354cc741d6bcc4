// gzip decompression of answer bytes: the fallback decoding of answers.
#pragma once

#include <string>
#include <string_view>

namespace KXCommon {

class ZipCompresser {
public:
    // Throws kx::IoError on a broken or truncated stream.
    static std::string DecompressByte(std::string_view bytes);
};

}  // namespace KXCommon
