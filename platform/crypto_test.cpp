/*
 * Compares the crypto wrappers with known digest, HMAC and AES results, then checks what fixed
 * vectors cannot show. Round trips cover lengths around the block size, bad input must throw
 * CryptoError or decode to nothing, and random output is judged by its size, form and freshness.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include "platform/ascii_case.h"

namespace kx {
namespace {

// Meant for well-formed literals: value() throws on anything else.
std::string Unhex(std::string_view hex) { return Crypto::HexDecode(hex).value(); }

TEST(Crypto, DigestsMatchKnownVectors) {
    EXPECT_EQ(Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Crypto::Sha256("abc"), Unhex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(Crypto::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The explicit length is needed because the literal starts with a zero byte, where a C string
    // would end.
    EXPECT_EQ(Crypto::HexEncode(std::string("\x00\xff\x10", 3)), "00ff10");
}

TEST(Crypto, HexDecodesEitherCaseAndRefusesWhatIsNotHex) {
    struct Case {
        std::string_view hex;
        std::optional<std::string> bytes;
    };
    // " 0ff" and "+f" have even lengths and would pass a number parser that skips blanks or takes
    // a sign, so they show that each character is checked.
    const Case cases[] = {
        {"", std::string()},
        {"00ff10", std::string("\x00\xff\x10", 3)},
        {"ABcd", std::string("\xab\xcd")},
        {"abc", std::nullopt},
        {"0g", std::nullopt},
        {" 0ff", std::nullopt},
        {"+f", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        // Compares optionals, so the empty string decoded from "" differs from the refusal
        // nullopt.
        EXPECT_EQ(Crypto::HexDecode(c.hex), c.bytes);
        if (c.bytes) {
            // The encoder writes lowercase, so "ABcd" comes back as "abcd" and the input is
            // lowered to match.
            EXPECT_EQ(Crypto::HexEncode(*c.bytes), ToLowerAscii(c.hex));
        }
    }
}

TEST(Crypto, AesCbcMatchesNistVectorAndRoundTrips) {
    std::string key = Unhex("2b7e151628aed2a6abf7158809cf4f3c");
    std::string iv = Unhex("000102030405060708090a0b0c0d0e0f");
    std::string block = Unhex("6bc1bee22e409f96e93d7e117393172a");
    std::string cipher = Crypto::Aes128CbcEncrypt(block, key, iv);
    ASSERT_EQ(cipher.size(), 32u);  // a whole block of padding follows a full block
    EXPECT_EQ(Crypto::HexEncode(cipher.substr(0, 16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(Crypto::Aes128CbcDecrypt(cipher, key, iv), block);

    // The lengths lie on both sides of a block boundary: 15 gives 16 bytes, 16 and 17 give 32, and
    // 1000 gives 63 blocks or 1008 bytes.
    for (size_t n : {0, 1, 15, 16, 17, 1000}) {
        std::string plain(n, 'x');
        std::string c = Crypto::Aes128CbcEncrypt(plain, key, iv);
        EXPECT_EQ(c.size(), (n / 16 + 1) * 16);
        EXPECT_EQ(Crypto::Aes128CbcDecrypt(c, key, iv), plain);
    }
}

TEST(Crypto, AesRejectsBadInput) {
    std::string key(16, 'k'), iv(16, 'i');
    std::string cipher = Crypto::Aes128CbcEncrypt("hello world", key, iv);
    EXPECT_THROW(Crypto::Aes128CbcEncrypt("x", "short", iv), CryptoError);
    EXPECT_THROW(Crypto::Aes128CbcEncrypt("x", key, std::string(17, 'i')), CryptoError);
    // The 11 characters of text make one 16-byte block, so 15 bytes is a partial block.
    EXPECT_THROW(Crypto::Aes128CbcDecrypt(cipher.substr(0, 15), key, iv), CryptoError);
    EXPECT_THROW(Crypto::Aes128CbcDecrypt("", key, iv), CryptoError);
    std::string broken = cipher;
    broken.back() ^= 0x5a;  // the padding block no longer decrypts to valid padding
    // Key, IV and text are fixed, so the outcome is the same on each run and not left to chance.
    EXPECT_THROW(Crypto::Aes128CbcDecrypt(broken, key, iv), CryptoError);
}

TEST(Crypto, RandomBytesAreFreshEachCall) {
    EXPECT_EQ(Crypto::RandomBytes(0), "");
    std::string a = Crypto::RandomBytes(32), b = Crypto::RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two independent 32-byte draws are equal with probability 2^-256, so a match means repeated
    // output.
    EXPECT_NE(a, b);
}

TEST(Crypto, RandomUuidIsVersionFourInHyphenatedForm) {
    std::string a = Crypto::RandomUuid(), b = Crypto::RandomUuid();
    // Fatal on failure, because the indexing below needs all 36 characters.
    ASSERT_EQ(a.size(), 36u);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(a[i], '-');
    EXPECT_EQ(a[14], '4');
    // Index 19 is the digit whose top two bits are fixed to 10, which leaves 8 to b.
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace kx
