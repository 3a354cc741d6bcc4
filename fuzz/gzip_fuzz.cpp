// gzip of answers: any bytes inflate within the limit or are refused with IoError, and
// compressed bytes inflate back.
#include "fuzz/fuzz_input.h"
#include "platform/errors.h"
#include "platform/gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes = kx::fuzz::Text(data, size);
    constexpr size_t kLimit = size_t{1} << 20;
    try {
        kx::fuzz::Require(kx::Gzip::Decompress(bytes, kLimit).size() <= kLimit, "output within the limit");
    } catch (const kx::IoError&) {
    }
    kx::fuzz::Require(kx::Gzip::Decompress(kx::Gzip::Compress(bytes)) == bytes, "compressed bytes inflate back");
    return 0;
}
