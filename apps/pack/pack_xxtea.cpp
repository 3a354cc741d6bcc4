// kx-pack xxtea: one file through XXTEA.
#include <ostream>

#include "apps/pack/pack_command.h"
#include "apps/pack/pack_io.h"
#include "boot/xxtea.h"
#include "platform/ascii_trim.h"
#include "platform/errors.h"

namespace kx::pack {
namespace {

// Reads a whole file, runs it through XXTEA in the direction named by the first word and writes
// the result to a second file. With --base64 the text form is on the encrypted side: the output of
// encrypt, the input of decrypt. Failures leave the body as exceptions, so OUT is written only
// once the conversion has succeeded.
constexpr std::string_view kUsage = "xxtea encrypt|decrypt --key TEXT [--base64] IN OUT";

// Drops whitespace around base64 text, such as the newline an editor adds: "QUJD\n" becomes
// "QUJD".
std::string Trimmed(const std::vector<uint8_t>& bytes) {
    return std::string(kx::TrimAscii({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, " \t\r\n"));
}

}  // namespace

int RunXxtea(const Args& args, std::ostream& out, std::ostream& err) {
    return RunGuarded(err, kUsage, [&] {
        const ParsedArgs a = ParseArgs(args, {"--key"}, {"--base64"});
        if (a.positional.size() != 3) throw UsageError("expected encrypt or decrypt, IN and OUT");
        if (!a.options.count("--key")) throw UsageError("--key is required");
        const std::string& mode = a.positional[0];
        const std::string& key = a.options.at("--key");
        const std::string& in = a.positional[1];
        const std::string& outPath = a.positional[2];
        const bool base64 = a.switches.count("--base64") > 0;

        const std::vector<uint8_t> input = ReadFileBytes(in);
        std::vector<uint8_t> result;
        if (mode == "encrypt") {
            if (base64) {
                const std::string text = Security::XXTEA::EncryptToBase64String(input, key);
                result.assign(text.begin(), text.end());
            } else {
                result = Security::XXTEA::Encrypt(input, key);
            }
        } else if (mode == "decrypt") {
            // Only base64 input is trimmed; in raw ciphertext a final 0x20 or 0x0A byte is data.
            auto plain = base64 ? Security::XXTEA::DecryptBase64String(Trimmed(input), key)
                                : Security::XXTEA::Decrypt(input, key);
            if (!plain) throw IoError("\"" + in + "\" does not decrypt under this key");
            result = std::move(*plain);
        } else {
            // The mode is examined after IN has been read, so an unreadable IN is reported before
            // a wrong mode.
            throw UsageError("unknown mode \"" + mode + "\"");
        }
        WriteFileBytes(outPath, result);
        out << mode << "ed " << in << " -> " << outPath << " (" << result.size() << " bytes)\n";
        return 0;
    });
}

}  // namespace kx::pack
