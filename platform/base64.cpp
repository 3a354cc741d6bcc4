/*
 * Converts between bytes and Base64 text by moving 24 bits at a time: three bytes on one side,
 * four 6-bit digits on the other. Encode pads a short final group, and Decode uses the count of
 * padding characters to drop the bytes that group never held. Both directions derive from one
 * alphabet string, so they cannot disagree.
 */
#include "platform/base64.h"

#include <array>
#include <cstdint>

namespace kx::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time. Entries cover each byte value, with -1 for those that are
// no digit, '=' included.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kReverse = MakeReverse();

[[noreturn]] void Fail(const std::string& why) { throw FormatError("invalid Base64: " + why); }

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Goes through unsigned char so bytes from 128 up are not sign-extended into the neighbouring
    // bits.
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(kAlphabet[v >> 6 & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest) {
        // Missing bytes count as zero bits: "fo" gives 0x666F00, whose first three digits are
        // "Zm8", followed by one '='.
        uint32_t v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(rest == 2 ? kAlphabet[v >> 6 & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Decode(std::string_view text) {
    if (text.size() % 4 != 0) Fail("length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int8_t d = kReverse[static_cast<unsigned char>(c)];
            if (d < 0) {
                // Padding is accepted only in the last group's final pad positions. "Z===" has pad
                // 2, so its '=' at index 1 is refused.
                if (c == '=' && last && k >= 4 - pad) {
                    d = 0;
                } else {
                    Fail(c == '=' ? "misplaced padding at " + std::to_string(i + k)
                                  : "unexpected character at " + std::to_string(i + k));
                }
            }
            v = v << 6 | static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<char>(v >> 16 & 255));
        // With pad 2 a single byte remains, with pad 1 two.
        if (!(last && pad == 2)) out.push_back(static_cast<char>(v >> 8 & 255));
        if (!(last && pad >= 1)) out.push_back(static_cast<char>(v & 255));
    }
    return out;
}

}  // namespace kx::Base64
