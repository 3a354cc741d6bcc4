// Ed25519 signatures for downloadable code. The packer signs each code asset with the private
// key; the runtime checks the signed container with the public key before anything is decrypted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// Keys are raw 32-byte Ed25519 keys written as 64 lowercase hex digits.
struct CodeSigningKeyPair {
    std::string privateKey;
    std::string publicKey;
};

class CodeSignature {
public:
    static constexpr size_t SignatureSize = 64;
    static constexpr size_t KeySize = 32;
    // Container: "KXSG", version (uint32 little-endian), signature, then the signed payload.
    static constexpr std::string_view Magic = "KXSG";
    static constexpr uint32_t Version = 1;
    static constexpr size_t HeaderSize = 4 + 4 + SignatureSize;

    static CodeSigningKeyPair GenerateKeyPair();

    // Bad key text throws InvalidArgumentError.
    static std::vector<uint8_t> Sign(std::span<const uint8_t> data, std::string_view privateKey);
    static bool Verify(std::span<const uint8_t> data, std::span<const uint8_t> signature,
                       std::string_view publicKey);

    // Header and signature followed by the payload.
    static std::vector<uint8_t> Seal(std::span<const uint8_t> payload, std::string_view privateKey);
    // The payload of a container whose signature holds; throws FormatError naming what is wrong
    // (not a container, unknown version, signature does not match) and InvalidArgumentError for
    // bad key text.
    static std::vector<uint8_t> Open(std::span<const uint8_t> container, std::string_view publicKey);
    // As Open, without a copy: the payload as a view into the container.
    static std::span<const uint8_t> OpenView(std::span<const uint8_t> container, std::string_view publicKey);
};

}  // namespace kx
