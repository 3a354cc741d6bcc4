/*
 * Tests encryption and decryption of bytes, text and Base64 from three sides: a second cipher
 * written out here, fixed ciphertexts, and input that must be refused. The reference side packs
 * bytes into little-endian words, appends the data length as a last word, runs the block cipher
 * over the whole array and unpacks it again. That length word is what tells a fitting result from
 * a wrong key or cut data. Generated inputs come from fixed seeds, so a failure repeats on the
 * next run.
 */
#include "boot/xxtea.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/crypto.h"
#include "platform/errors.h"

using Security::XXTEA;
using Bytes = std::vector<uint8_t>;

namespace {

// Corrected Block TEA as Wheeler and Needham published it, kept apart from the code under test:
// n > 1 encrypts n words, n < -1 decrypts -n words.
void PublishedBtea(uint32_t* v, int n, const uint32_t key[4]) {
    constexpr uint32_t kDelta = 0x9e3779b9;
    auto mx = [&](uint32_t y, uint32_t z, uint32_t sum, unsigned p, unsigned e) {
        return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
    };
    uint32_t y, z, sum;
    unsigned p, rounds, e;
    if (n > 1) {
        // Short blocks get more rounds: 2 words give 6 + 26 = 32, 11 words give 10, and from 53
        // words on the count stays at 6.
        rounds = 6 + 52 / n;
        sum = 0;
        // The block is a ring: the left neighbour of word 0 is the last word, so z starts there.
        z = v[n - 1];
        do {
            sum += kDelta;
            e = (sum >> 2) & 3;
            for (p = 0; p < unsigned(n - 1); p++) {
                y = v[p + 1];
                z = v[p] += mx(y, z, sum, p, e);
            }
            y = v[0];
            // The loop leaves p at n - 1, which selects the key word here, and y is word 0 as this
            // round has already changed it.
            z = v[n - 1] += mx(y, z, sum, p, e);
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / n;
        // Starts from the sum of the last encryption round, modulo 2^32, so each round undone sees
        // the same sum and e as when it was applied.
        sum = rounds * kDelta;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            // Undoes the words last to first, so both neighbours hold the values they had when the
            // word was encrypted. The loop ends with p at 0, as the step for word 0 needs.
            for (p = n - 1; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= mx(y, z, sum, p, e);
            }
            z = v[n - 1];
            y = v[0] -= mx(y, z, sum, p, e);
            sum -= kDelta;
        } while (--rounds);
    }
}

// The byte framing around the cipher: zero-padded key, little-endian words, a length word.
Bytes ReferenceEncrypt(const Bytes& data, const Bytes& key) {
    // Without this, empty data would give a lone length word, four zero bytes, instead of nothing.
    if (data.empty()) return {};
    uint32_t k[4] = {};
    for (size_t i = 0; i < key.size() && i < 16; ++i) k[i / 4] |= uint32_t(key[i]) << (8 * (i % 4));
    // 13 bytes take 4 data words and the length word, so 20 bytes come out. Non-empty data has at
    // least 2 words, the fewest the cipher acts on.
    const size_t words = (data.size() + 3) / 4 + 1;
    std::vector<uint32_t> v(words, 0);
    for (size_t i = 0; i < data.size(); ++i) v[i / 4] |= uint32_t(data[i]) << (8 * (i % 4));
    v.back() = uint32_t(data.size());
    PublishedBtea(v.data(), int(words), k);
    Bytes out(words * 4);
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(v[i / 4] >> (8 * (i % 4)));
    return out;
}

// Repeatable filler from a linear congruential generator: the same seed and length give the same
// bytes, and a longer pattern begins with the shorter one.
Bytes Pattern(size_t length, uint8_t seed) {
    Bytes b(length);
    uint32_t x = 0x12345u + seed;
    for (auto& c : b) {
        x = x * 1103515245u + 12345u;
        c = uint8_t(x >> 16);
    }
    return b;
}

Bytes FromHex(const std::string& hex) {
    std::string bytes = kx::Crypto::HexDecode(hex).value();
    return Bytes(bytes.begin(), bytes.end());
}

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(XXTEA, MatchesPublishedAlgorithmOverLengthsAndKeys) {
    const std::vector<Bytes> keys = {B("k3y"), B("0123456789abcdef"), B("0123456789abcdefX")};
    for (const Bytes& key : keys) {
        Bytes wrongKey = key;
        // The changed bit must lie in the first 16 bytes; in the 17-byte key, a change to the last
        // byte would leave the effective key the same.
        wrongKey[0] ^= 0x01;
        // Covers every remainder modulo 4 and blocks of 2 to 51 words, so the round count runs
        // from 32 down to 7.
        for (size_t length = 0; length <= 200; ++length) {
            SCOPED_TRACE("key " + std::to_string(key.size()) + " bytes, length " + std::to_string(length));
            const Bytes plain = Pattern(length, uint8_t(key.size()));
            const Bytes cipher = XXTEA::Encrypt(plain, key);

            EXPECT_EQ(cipher, ReferenceEncrypt(plain, key));
            EXPECT_EQ(cipher.size(), length == 0 ? 0 : 4 * ((length + 3) / 4 + 1));

            auto back = XXTEA::Decrypt(cipher, key);
            // Must be an ASSERT, as the next check dereferences the result.
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, plain);

            // Empty data has an empty ciphertext, which no key can fail to decrypt.
            if (length > 0) {
                EXPECT_FALSE(XXTEA::Decrypt(cipher, wrongKey).has_value());
            }
        }
    }
}

TEST(XXTEA, FixesKeyToSixteenBytes) {
    const Bytes plain = Pattern(37, 7);
    // Each pair holds two keys that must act as one: short keys are filled with zeros, long ones
    // cut after 16 bytes, and an empty key equals 16 zeros.
    struct Case { Bytes given; Bytes same; } cases[] = {
        {B("abc"), B(std::string("abc") + std::string(13, '\0'))},
        {B("0123456789abcdefQ"), B("0123456789abcdef")},
        {B("0123456789abcdef0123456789"), B("0123456789abcdef")},
        {Bytes{}, Bytes(16, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.given.size()) + "-byte key");
        EXPECT_EQ(XXTEA::Encrypt(plain, c.given), XXTEA::Encrypt(plain, c.same));
        EXPECT_EQ(XXTEA::Decrypt(XXTEA::Encrypt(plain, c.same), c.given), plain);
    }
}

TEST(XXTEA, FixedVectors) {
    // Computed with a separate implementation of the published algorithm.
    struct Case { std::string plain; std::string key; std::string cipherHex; } cases[] = {
        {"a", "key", "e69694bb94302413"},
        {"Hello, XXTEA!", "0123456789abcdef", "713d03e52249e5fcd19cc232596dd02a90f63cc8"},
        {"The quick brown fox jumps over the lazy dog", "0123456789abcdefXYZ",
         "d65fc788945de1968abe2d431f22b7a960d8defe447b44e4a93cdcd4c5d00109584e546d5be83e0ecf2ee6c3891f9f51"},
        {std::string("\0\1\2\3\4\5\6\7", 8), std::string(16, '\0'), "4a1a00d141a98cf4eced0158"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cipherHex);
        EXPECT_EQ(XXTEA::Encrypt(c.plain, c.key), FromHex(c.cipherHex));
        EXPECT_EQ(XXTEA::DecryptToString(FromHex(c.cipherHex), c.key), c.plain);
    }
    // The same eight bytes as the first vector: e69694 becomes "5paU", and the two bytes left at
    // the end, 2413, bring one "=" of padding.
    EXPECT_EQ(XXTEA::EncryptToBase64String("a", "key"), "5paUu5QwJBM=");
    EXPECT_EQ(XXTEA::DecryptBase64StringToString("5paUu5QwJBM=", "key"), "a");
}

TEST(XXTEA, ShortAndMisshapenCiphertext) {
    const Bytes key = B("0123456789abcdef");
    // The optional keeps an empty plaintext apart from a refusal. The lengths 0xffffffff and
    // 0xfffffffd wrap if rounded up to words in 32 bits: 0xfffffffd + 3 is 0, which would pass for
    // no data words.
    struct Case { Bytes cipher; std::optional<Bytes> want; } cases[] = {
        {Bytes{}, Bytes{}},                        // empty stays empty
        {Bytes{0, 0, 0, 0}, Bytes{}},              // one word is not deciphered; stored length 0
        {Bytes{1, 0, 0, 0}, std::nullopt},         // stored length beyond the data
        {Bytes{0xff, 0xff, 0xff, 0xff}, std::nullopt},
        {Bytes{0xfd, 0xff, 0xff, 0xff}, std::nullopt},
        {Bytes{0, 0, 0}, std::nullopt},            // not whole words
        {Pattern(13, 1), std::nullopt},
        {Pattern(8, 2), std::nullopt},             // decrypts to a length that does not fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cipher.size()) + " bytes");
        EXPECT_EQ(XXTEA::Decrypt(c.cipher, key), c.want);
    }
    EXPECT_TRUE(XXTEA::Encrypt(Bytes{}, key).empty());

    // 40 bytes encrypt to 11 words; dropping one leaves 10 whole words, so the refusal has to come
    // from the deciphered length, not from the size.
    Bytes truncated = XXTEA::Encrypt(Pattern(40, 3), key);
    truncated.resize(truncated.size() - 4);
    EXPECT_FALSE(XXTEA::Decrypt(truncated, key).has_value());
}

TEST(XXTEA, TextAndBase64Forms) {
    const std::string text = "h\xc3\xa9llo \xe4\xb8\x96\xe7\x95\x8c";  // UTF-8, no byte-order mark
    const std::string key = "\xe5\xaf\x86\xe9\x92\xa5";
    const Bytes keyBytes = B(key);

    // Text and byte arguments may be mixed freely: text counts as its UTF-8 bytes, unchanged.
    EXPECT_EQ(XXTEA::Encrypt(text, key), XXTEA::Encrypt(B(text), keyBytes));
    EXPECT_EQ(XXTEA::Encrypt(text, keyBytes), XXTEA::Encrypt(B(text), key));

    const std::string b64 = XXTEA::EncryptToBase64String(text, key);
    EXPECT_EQ(b64, XXTEA::EncryptToBase64String(B(text), keyBytes));
    EXPECT_EQ(XXTEA::DecryptBase64StringToString(b64, key), text);
    EXPECT_EQ(XXTEA::DecryptBase64StringToString(b64, keyBytes), text);
    EXPECT_EQ(XXTEA::DecryptBase64String(b64, keyBytes), B(text));
    EXPECT_EQ(XXTEA::DecryptToString(XXTEA::Encrypt(text, key), keyBytes), text);
    EXPECT_EQ(XXTEA::EncryptToBase64String(std::string(), key), "");
    EXPECT_EQ(XXTEA::DecryptBase64StringToString("", key), "");

    // Where Decrypt returns nullopt, the forms that return a string throw.
    EXPECT_THROW(XXTEA::DecryptToString(XXTEA::Encrypt(text, key), "other"), kx::InvalidArgumentError);
    EXPECT_THROW(XXTEA::DecryptBase64StringToString(b64, "other"), kx::InvalidArgumentError);
    // Malformed Base64 has its own exception type: a length that is no multiple of 4, a character
    // outside the alphabet, padding before data, and padding alone.
    for (const char* bad : {"abc", "ab$d", "a==b", "===="}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(XXTEA::DecryptBase64String(bad, key), kx::FormatError);
    }
}
