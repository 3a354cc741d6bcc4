/*
 * Runs one codec through encryption, answer decoding, a bad key and plain mode, in that order. The
 * expected values come from the platform's own decrypt and gzip calls, so the wire format is
 * checked and not just a round trip. The steps share the engine's settings, and the later ones
 * rely on what the earlier ones left there.
 */
#include "platform/app_settings.h"
#include "request/data_compressor.h"

#include <gtest/gtest.h>

#include "platform/base64.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/gzip.h"

namespace KXCommon {
namespace {

struct Plain : CryptoParameters {
    int GetDownCompressType(const std::optional<std::string>&) const override { return 0; }
    int GetUpCryptoType(const std::optional<std::string>&) const override { return 0; }
};

TEST(DataCompressor, EncryptsUnderAFreshIvAndDecodesGzipAnswers) {
    kx::Engine engine;
    engine.settings().Set("requestAesKey", "0123456789abcdef");
    DataCompressor codec;
    codec.Init();
    std::string json = R"({"opType":"A","text":"ü"})";
    std::string a = codec.Compress("A", json), b = codec.Compress("A", json);
    // The same body encodes differently each time because every call draws a new IV.
    EXPECT_NE(a, b);
    std::string bytes = kx::Base64::Decode(a);
    // The JSON is 26 bytes, as "ü" takes two in UTF-8; PKCS7 pads it to 32, and the IV adds 16.
    ASSERT_EQ(bytes.size(), 16u + 32u);
    EXPECT_EQ(kx::Crypto::Aes128CbcDecrypt(bytes.substr(16), "0123456789abcdef", bytes.substr(0, 16)), json);
    EXPECT_EQ(codec.Decompress("A", kx::Base64::Encode(kx::Gzip::Compress(json))), json);
    // Bare JSON is not Base64 of gzip, so decoding must throw instead of handing the text back.
    EXPECT_ANY_THROW(codec.Decompress("A", json));

    engine.settings().Set("requestAesKey", "too short");
    EXPECT_THROW(codec.Compress("A", json), kx::CryptoError);

    codec.Init(std::make_shared<Plain>());
    // The unusable key is still set here; success shows that plain mode does not touch it.
    EXPECT_EQ(codec.Compress("A", json), json);
    EXPECT_EQ(codec.Decompress("A", json), json);
}

}  // namespace
}  // namespace KXCommon
