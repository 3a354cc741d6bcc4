// gzip decompression of answer bytes: the fallback decoding of answers.
#pragma once

#include <string>
#include <string_view>

#include "platform/gzip.h"

namespace KXCommon {

class ZipCompresser {
public:
    // The largest text an answer may inflate to: far above real answers, it bounds what parsing
    // an answer can build.
    static constexpr size_t kMaxAnswerTextBytes = size_t{16} << 20;

    // Throws kx::IoError on a broken or truncated stream, or output above maxOutput bytes.
    static std::string DecompressByte(std::string_view bytes, size_t maxOutput = kx::Gzip::kDefaultMaxOutput);
    // The fallback answer decoding: the first five characters become "H4sIA", then Base64, then
    // gunzip to at most kMaxAnswerTextBytes. Throws on a text shorter than five characters,
    // invalid Base64, a broken stream or a larger text.
    static std::string DecompressRespText(std::string_view text);
};

}  // namespace KXCommon
