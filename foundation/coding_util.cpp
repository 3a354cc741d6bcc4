/*
 * Provides stateless helpers for digests, masking and identifiers. The UTF-16 masking pair shares
 * TextKey for the key check and Xor for the work, with a header marking masked text. The byte
 * overloads add no header, and applying them twice with the same key restores the input.
 */
#include "foundation/coding_util.h"

#include "platform/ascii_case.h"
#include "platform/base64.h"
#include "platform/crypto.h"
#include "platform/errors.h"
#include "platform/utf8.h"

namespace KXCommon {

namespace {
constexpr size_t kKeyUnits = 16;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
}  // namespace

std::string CodingUtil::Md5Sum(std::string_view text) { return kx::Crypto::Md5Hex(text); }

std::string CodingUtil::MD5Encrypt(std::u16string_view text) {
    // One '?' stands for each UTF-16 unit outside ASCII, so "é1" is hashed as "?1" and a surrogate
    // pair counts as two.
    std::string ascii(text.size(), '?');
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] < 0x80) ascii[i] = static_cast<char>(text[i]);
    return kx::ToUpperAscii(kx::Crypto::Md5Hex(ascii));
}

std::string CodingUtil::MD5Encrypt(std::string_view utf8Text) { return MD5Encrypt(kx::utf8::ToUtf16(utf8Text)); }

std::string CodingUtil::ConvertToBase64(std::string_view text) { return kx::Base64::Encode(text); }

std::u16string_view CodingUtil::TextKey(std::u16string_view key) {
    if (key.size() < kKeyUnits)
        throw kx::InvalidArgumentError("CharXor key has " + std::to_string(key.size()) + " units; it needs 16");
    return key.substr(0, kKeyUnits);
}

std::u16string CodingUtil::Xor(std::u16string_view units, std::u16string_view key16, std::u16string prefix) {
    prefix.reserve(prefix.size() + units.size());
    for (size_t i = 0; i < units.size(); ++i) prefix += static_cast<char16_t>(units[i] ^ key16[i % kKeyUnits]);
    return prefix;
}

std::u16string CodingUtil::CharXorEncrypt(std::u16string_view text, std::u16string_view key) {
    return Xor(text, TextKey(key), std::u16string(charHeadArray));
}

std::optional<std::u16string> CodingUtil::CharXorDecrypt(std::u16string_view text, std::u16string_view key) {
    // The key is checked before the header, so a short key throws even for text that was never
    // masked.
    auto key16 = TextKey(key);
    if (!text.starts_with(charHeadArray)) return std::nullopt;
    return Xor(text.substr(charHeadArray.size()), key16, {});
}

std::string CodingUtil::CharXorEncrypt(std::string_view bytes, std::string_view key) {
    // A short key is accepted while the input does not outrun it: 4 key bytes serve 4 input bytes,
    // but a fifth throws. This keeps the index i % 16 below the key's length.
    if (key.size() < kKeyUnits && bytes.size() > key.size())
        throw kx::IndexError("CharXor key of " + std::to_string(key.size()) + " bytes is shorter than the " +
                             std::to_string(bytes.size()) + " input bytes");
    std::string out(bytes);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % kKeyUnits]);
    return out;
}

std::string CodingUtil::CharXorDecrypt(std::string_view bytes, std::string_view key) { return CharXorEncrypt(bytes, key); }

std::string CodingUtil::ReplaceNoneHex(std::string_view text) {
    std::string out;
    for (char c : text)
        if (IsHexDigit(c)) out += c;
    return out;
}

// A UUID in the usual 36-character form loses its four hyphens, leaving 32 digits after the "X".
std::string CodingUtil::GenerateRandomId() { return "X" + ReplaceNoneHex(kx::Crypto::RandomUuid()); }

bool CodingUtil::IsStringNullEmptyOrAllZero(std::string_view text) { return text.find_first_not_of('0') == std::string_view::npos; }

}  // namespace KXCommon
