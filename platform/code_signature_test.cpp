/*
 * Checks detached Ed25519 signatures first, then the sealed container that carries a signature
 * with its payload. Fixture tests draw fresh keys, so they compare results with each other, while
 * one published vector pins exact bytes. Verify answers false for a signature that does not match,
 * Open throws FormatError, and malformed key text gives InvalidArgumentError from both Sign and
 * Verify.
 */
#include "platform/code_signature.h"

#include <gtest/gtest.h>

#include "platform/crypto.h"
#include "platform/errors.h"

using kx::CodeSignature;

namespace {

// value() throws on malformed hex, so a typo in a vector fails the test instead of comparing wrong
// bytes.
std::vector<uint8_t> FromHex(std::string_view hex) {
    std::string bytes = kx::Crypto::HexDecode(hex).value();
    return {bytes.begin(), bytes.end()};
}

class CodeSignatureTest : public testing::Test {
protected:
    kx::CodeSigningKeyPair keys = CodeSignature::GenerateKeyPair();
    // The zero byte and the bytes above 0x7f would expose code that treats the payload as C text.
    std::vector<uint8_t> payload{'c', 'o', 'd', 'e', 0, 1, 2, 0xfe, 0xff};
};

}  // namespace

TEST_F(CodeSignatureTest, GeneratedKeysSignAndVerify) {
    // 64 hex characters spell the 32 bytes of an Ed25519 seed or public key.
    EXPECT_EQ(keys.privateKey.size(), 64u);
    EXPECT_EQ(keys.publicKey.size(), 64u);
    auto signature = CodeSignature::Sign(payload, keys.privateKey);
    EXPECT_EQ(signature.size(), CodeSignature::SignatureSize);
    EXPECT_TRUE(CodeSignature::Verify(payload, signature, keys.publicKey));
    // Blanks and a line end around the key text must not matter.
    EXPECT_TRUE(CodeSignature::Verify(payload, signature, "  " + keys.publicKey + "\n"));

    auto other = CodeSignature::GenerateKeyPair();
    EXPECT_NE(other.publicKey, keys.publicKey);
    EXPECT_FALSE(CodeSignature::Verify(payload, signature, other.publicKey));
    EXPECT_FALSE(CodeSignature::Verify(payload, std::span(signature).first(63), keys.publicKey));
}

TEST(CodeSignature, PublishedEd25519Vector) {
    // RFC 8032, section 7.1, test 1 (empty message).
    const std::string secret = "9d68b2611d09c6f951f6cec145ff2f35cd9047342d34e1508eb9f3485dc22c1f";
    const std::string pub = "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";
    const auto want = FromHex(
        "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
        "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b");
    // Ed25519 signing is deterministic, so the whole signature can be compared.
    EXPECT_EQ(CodeSignature::Sign({}, secret), want);
    EXPECT_TRUE(CodeSignature::Verify({}, want, pub));
}

TEST_F(CodeSignatureTest, ContainerOpensOnlyWhenWhole) {
    const auto sealed = CodeSignature::Seal(payload, keys.privateKey);
    ASSERT_EQ(sealed.size(), CodeSignature::HeaderSize + payload.size());
    EXPECT_EQ(std::string(sealed.begin(), sealed.begin() + 4), "KXSG");
    EXPECT_EQ(CodeSignature::Open(sealed, keys.publicKey), payload);

    // Flipping one bit at each position covers header and payload alike, so no byte may go
    // unchecked.
    for (size_t i = 0; i < sealed.size(); ++i) {
        SCOPED_TRACE("flipped byte " + std::to_string(i));
        auto tampered = sealed;
        tampered[i] ^= 0x01;
        EXPECT_THROW(CodeSignature::Open(tampered, keys.publicKey), kx::FormatError);
    }
    // The cuts leave nothing, part of the four-byte tag, a header short by one byte, and a payload
    // short by one byte.
    for (size_t cut : {size_t{0}, size_t{3}, CodeSignature::HeaderSize - 1, sealed.size() - 1}) {
        SCOPED_TRACE("first " + std::to_string(cut) + " bytes");
        EXPECT_THROW(CodeSignature::Open(std::span(sealed).first(cut), keys.publicKey), kx::FormatError);
    }
    auto extended = sealed;
    extended.push_back(0);
    EXPECT_THROW(CodeSignature::Open(extended, keys.publicKey), kx::FormatError);
    EXPECT_THROW(CodeSignature::Open(sealed, CodeSignature::GenerateKeyPair().publicKey), kx::FormatError);

    // An empty payload is valid and opens to an empty result; failure is told apart by the
    // exception.
    const auto empty = CodeSignature::Seal({}, keys.privateKey);
    EXPECT_TRUE(CodeSignature::Open(empty, keys.publicKey).empty());
}

TEST_F(CodeSignatureTest, RejectsBadKeyText) {
    // The 66-character key has an even length and only hex digits, so a length check has to refuse
    // it; the 64-character one fails on its digits alone.
    for (std::string bad : {std::string(), std::string(63, 'a'), std::string(66, 'a'), std::string(64, 'g')}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(CodeSignature::Sign(payload, bad), kx::InvalidArgumentError);
        EXPECT_THROW(CodeSignature::Verify(payload, std::vector<uint8_t>(64), bad), kx::InvalidArgumentError);
    }
}
