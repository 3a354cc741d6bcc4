// Text and byte transformations for the game code: MD5 digests in two letter cases, Base64 of
// UTF-8 text, a light exclusive-or masking with a 16-unit key (the text form marked with the
// header "ENCODE16"), random identifiers and two small text tests. The masking is no cipher.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace KXCommon {

class CodingUtil {
public:
    static constexpr std::u16string_view charHeadArray = u"ENCODE16";

    // 32 lowercase hex digits of the MD5 of the text's UTF-8 bytes.
    static std::string Md5Sum(std::string_view text);
    // 32 uppercase hex digits of the MD5 of the text's ASCII bytes (a unit outside ASCII counts as '?').
    static std::string MD5Encrypt(std::u16string_view text);
    static std::string MD5Encrypt(std::string_view utf8Text);
    // Standard padded Base64 of the text's UTF-8 bytes.
    static std::string ConvertToBase64(std::string_view text);

    // "ENCODE16" then unit i of text exclusive-or key unit (i mod 16). Throws InvalidArgumentError
    // for a key of fewer than 16 units.
    static std::u16string CharXorEncrypt(std::u16string_view text, std::u16string_view key);
    // The masked text restored; none without the header. Throws InvalidArgumentError for a short key.
    static std::optional<std::u16string> CharXorDecrypt(std::u16string_view text, std::u16string_view key);
    // Byte i exclusive-or key byte (i mod 16); both directions alike. Throws IndexError when a key
    // of fewer than 16 bytes is shorter than the input.
    static std::string CharXorEncrypt(std::string_view bytes, std::string_view key);
    static std::string CharXorDecrypt(std::string_view bytes, std::string_view key);

    // The text without any character other than 0-9, A-F and a-f.
    static std::string ReplaceNoneHex(std::string_view text);
    // "X" and 32 lowercase hex digits of a new random 128-bit identifier.
    static std::string GenerateRandomId();
    // True for the empty text and for text made only of '0'.
    static bool IsStringNullEmptyOrAllZero(std::string_view text);

private:
    static std::u16string_view TextKey(std::u16string_view key);
    static std::u16string Xor(std::u16string_view units, std::u16string_view key16, std::u16string prefix);
};

}  // namespace KXCommon
