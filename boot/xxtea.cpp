/*
 * Brings the public overloads down to one encryption and one decryption over byte views. Bytes are
 * packed into 32-bit words with the data length as an extra last word, the words are mixed in
 * place, and the result is unpacked again. Decryption runs the same steps backwards and uses the
 * recovered length to cut off the padding and to detect a result that doesn't fit.
 */
#include "boot/xxtea.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/base64.h"
#include "platform/errors.h"

namespace Security {
namespace {

XXTEA::ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string ToBase64(const XXTEA::Bytes& bytes) {
    return kx::Base64::Encode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

XXTEA::Bytes FromBase64(std::string_view text) {
    // Kept in a variable because both iterators below must come from the same string.
    const std::string bytes = kx::Base64::Decode(text);
    return {bytes.begin(), bytes.end()};
}

std::string ToText(std::optional<XXTEA::Bytes> bytes) {
    // Only a missing result throws; an empty one becomes an empty string.
    if (!bytes) throw kx::InvalidArgumentError("XXTEA: data does not decrypt under this key");
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

uint32_t XXTEA::MX(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const uint32_t* k) {
    // The key index stays within 0 to 3, so k must hold four words. The sums wrap at 32 bits,
    // which both directions rely on.
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void XXTEA::Encrypt(Words& v, const Words& k) {
    const size_t count = v.size();
    if (count < 2) return;
    const uint32_t n = static_cast<uint32_t>(count - 1);
    uint32_t* w = v.data();
    uint32_t z = w[n], y, sum = 0;
    // Short data gets more rounds: 2 words give 6 + 26 = 32, while 53 or more give 6.
    for (uint32_t q = 6 + 52 / (n + 1); q > 0; --q) {
        sum += delta;
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = 0;
        for (; p < n; ++p) {
            y = w[p + 1];
            // z carries the word just changed into the next step, so the order of the words
            // matters.
            z = w[p] += MX(sum, y, z, p, e, k.data());
        }
        // The last word's right neighbour is the first word, already changed in this round. p
        // equals n here.
        y = w[0];
        z = w[n] += MX(sum, y, z, p, e, k.data());
    }
}

void XXTEA::Decrypt(Words& v, const Words& k) {
    const size_t count = v.size();
    if (count < 2) return;
    const uint32_t n = static_cast<uint32_t>(count - 1);
    uint32_t* w = v.data();
    uint32_t z, y = w[0];
    const uint32_t rounds = 6 + 52 / (n + 1);
    // Starts at the sum encryption ended with and steps back to zero. delta is odd, so the wrapped
    // sum can't reach zero before all rounds are done.
    for (uint32_t sum = rounds * delta; sum != 0; sum -= delta) {
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = n;
        // Goes from the last word to the first, so each step sees the same neighbours that
        // encryption used for that word.
        for (; p > 0; --p) {
            z = w[p - 1];
            y = w[p] -= MX(sum, y, z, p, e, k.data());
        }
        z = w[n];
        y = w[0] -= MX(sum, y, z, p, e, k.data());
    }
}

XXTEA::Bytes XXTEA::FixKey(ByteView key) {
    // A 5-byte key is followed by 11 zero bytes; of a 20-byte key the first 16 count.
    Bytes fixed(16, 0);
    std::copy_n(key.begin(), std::min<size_t>(key.size(), 16), fixed.begin());
    return fixed;
}

XXTEA::Words XXTEA::ToUInt32Array(ByteView data, bool includeLength) {
    // Rounds up, so 5 bytes take 2 words and the unused bytes stay zero.
    const size_t n = data.size() / 4 + (data.size() % 4 != 0);
    Words result(includeLength ? n + 1 : n, 0);
    if constexpr (std::endian::native == std::endian::little) {
        // On a little-endian machine a plain copy gives the same words as the shifts below: bytes
        // 01 02 03 04 become 0x04030201.
        std::copy(data.begin(), data.end(), reinterpret_cast<uint8_t*>(result.data()));
    } else {
        for (size_t i = 0; i < data.size(); ++i) result[i >> 2] |= uint32_t{data[i]} << ((i & 3) << 3);
    }
    if (includeLength) result[n] = static_cast<uint32_t>(data.size());
    return result;
}

std::optional<XXTEA::Bytes> XXTEA::ToByteArray(const Words& data, bool includeLength) {
    size_t n = data.size() * 4;
    if (includeLength) {
        if (data.empty()) return std::nullopt;
        const uint64_t m = data.back();
        n -= 4;
        // The length may be at most 3 below the padded size. For 5 bytes of data n is 8 and 5 to 8
        // are accepted. The 64-bit m keeps m + 3 from wrapping.
        if (m + 3 < n || m > n) return std::nullopt;
        n = static_cast<size_t>(m);
    }
    Bytes result(n);
    if constexpr (std::endian::native == std::endian::little) {
        // An empty vector may hand out a null pointer, which memcpy must not get even for zero
        // bytes.
        if (n != 0) std::memcpy(result.data(), data.data(), n);
    } else {
        for (size_t i = 0; i < n; ++i) result[i] = static_cast<uint8_t>(data[i >> 2] >> ((i & 3) << 3));
    }
    return result;
}

XXTEA::Bytes XXTEA::Encrypt(ByteView data, ByteView key) {
    if (data.empty()) return {};
    // The length word guarantees at least two words, the minimum the mixing needs to change
    // anything.
    Words v = ToUInt32Array(data, true);
    Encrypt(v, ToUInt32Array(FixKey(key), false));
    // Without a length to check, ToByteArray can't return none, so the dereference holds.
    return *ToByteArray(v, false);
}

XXTEA::Bytes XXTEA::Encrypt(ByteView data, std::string_view key) { return Encrypt(data, AsBytes(key)); }
XXTEA::Bytes XXTEA::Encrypt(std::string_view data, ByteView key) { return Encrypt(AsBytes(data), key); }
XXTEA::Bytes XXTEA::Encrypt(std::string_view data, std::string_view key) {
    return Encrypt(AsBytes(data), AsBytes(key));
}

std::string XXTEA::EncryptToBase64String(ByteView data, ByteView key) { return ToBase64(Encrypt(data, key)); }
std::string XXTEA::EncryptToBase64String(ByteView data, std::string_view key) {
    return ToBase64(Encrypt(data, AsBytes(key)));
}
std::string XXTEA::EncryptToBase64String(std::string_view data, ByteView key) {
    return ToBase64(Encrypt(AsBytes(data), key));
}
std::string XXTEA::EncryptToBase64String(std::string_view data, std::string_view key) {
    return ToBase64(Encrypt(AsBytes(data), AsBytes(key)));
}

std::optional<XXTEA::Bytes> XXTEA::Decrypt(ByteView data, ByteView key) {
    // Mirrors Encrypt, which turns empty data into empty output without a length word.
    if (data.empty()) return Bytes{};
    // Encrypt only ever yields whole words; anything else is damaged.
    if (data.size() % 4 != 0) return std::nullopt;
    Words v = ToUInt32Array(data, false);
    Decrypt(v, ToUInt32Array(FixKey(key), false));
    return ToByteArray(v, true);
}

std::optional<XXTEA::Bytes> XXTEA::Decrypt(ByteView data, std::string_view key) {
    return Decrypt(data, AsBytes(key));
}

std::optional<XXTEA::Bytes> XXTEA::DecryptBase64String(std::string_view data, ByteView key) {
    // The decoded bytes are a temporary that lives until the call returns, long enough for the
    // view passed on.
    return Decrypt(FromBase64(data), key);
}
std::optional<XXTEA::Bytes> XXTEA::DecryptBase64String(std::string_view data, std::string_view key) {
    return Decrypt(FromBase64(data), AsBytes(key));
}

std::string XXTEA::DecryptToString(ByteView data, ByteView key) { return ToText(Decrypt(data, key)); }
std::string XXTEA::DecryptToString(ByteView data, std::string_view key) {
    return ToText(Decrypt(data, AsBytes(key)));
}
std::string XXTEA::DecryptBase64StringToString(std::string_view data, ByteView key) {
    return ToText(DecryptBase64String(data, key));
}
std::string XXTEA::DecryptBase64StringToString(std::string_view data, std::string_view key) {
    return ToText(DecryptBase64String(data, AsBytes(key)));
}

}  // namespace Security
