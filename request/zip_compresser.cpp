#include "request/zip_compresser.h"

#include "platform/gzip.h"

namespace KXCommon {

std::string ZipCompresser::DecompressByte(std::string_view bytes, size_t maxOutput) {
    return kx::Gzip::Decompress(bytes, maxOutput);
}

}  // namespace KXCommon
