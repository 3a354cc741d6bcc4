// Base64 of answers and content: any text decodes or is refused, and encoded bytes decode back.
#include "fuzz/fuzz_input.h"
#include "platform/base64.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = kx::fuzz::Text(data, size);
    try {
        kx::Base64::Decode(text);
    } catch (const kx::FormatError&) {
    }
    kx::fuzz::Require(kx::Base64::Decode(kx::Base64::Encode(text)) == text, "encoded bytes decode back");
    return 0;
}
