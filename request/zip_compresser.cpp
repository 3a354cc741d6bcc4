#include "request/zip_compresser.h"

#include "platform/base64.h"
#include "platform/errors.h"
#include "platform/gzip.h"

namespace KXCommon {

std::string ZipCompresser::DecompressByte(std::string_view bytes, size_t maxOutput) {
    return kx::Gzip::Decompress(bytes, maxOutput);
}

std::string ZipCompresser::DecompressRespText(std::string_view text) {
    if (text.size() < 5) throw kx::FormatError("answer too short to decode");
    std::string base64 = "H4sIA";
    base64.append(text.substr(5));
    return DecompressByte(kx::Base64::Decode(base64), kMaxAnswerTextBytes);
}

}  // namespace KXCommon
