// XXTEA decryption of the downloadable code: any bytes under any key decrypt or give none, and
// what is encrypted decrypts back.
#include "boot/xxtea.h"
#include "fuzz/fuzz_input.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Security::XXTEA;
    if (size < 16) return 0;
    XXTEA::ByteView key(data, 16);
    XXTEA::ByteView rest(data + 16, size - 16);
    XXTEA::Decrypt(rest, key);
    try {
        XXTEA::DecryptBase64String(kx::fuzz::Text(rest.data(), rest.size()), key);
    } catch (const kx::FormatError&) {
    }
    if (rest.empty()) return 0;
    auto back = XXTEA::Decrypt(XXTEA::Encrypt(rest, key), key);
    kx::fuzz::Require(back && XXTEA::Bytes(rest.begin(), rest.end()) == *back, "encrypted bytes decrypt back");
    return 0;
}
