// kx-pack code: a shared object encrypted with XXTEA and signed, ready for the content catalog.
#include <ostream>

#include "apps/pack/pack_command.h"
#include "apps/pack/pack_io.h"
#include "boot/xxtea.h"
#include "platform/code_signature.h"
#include "platform/errors.h"

namespace kx::pack {

// Encryption comes before signing, so the signature covers the ciphertext and a reader has to open
// the seal first and decrypt afterwards.
int RunCode(const Args& args, std::ostream& out, std::ostream& err) {
    return RunGuarded(err, "code --key TEXT --sign-key FILE IN OUT", [&] {
        const ParsedArgs a = ParseArgs(args, {"--key", "--sign-key"}, {});
        // The argument checks run before any file is read, so wrong usage gives exit code 2
        // whether or not the files exist.
        if (a.positional.size() != 2) throw UsageError("expected IN and OUT");
        if (!a.options.count("--key")) throw UsageError("--key is required");
        if (!a.options.count("--sign-key")) throw UsageError("--sign-key is required");

        const auto signKeyBytes = ReadFileBytes(a.options.at("--sign-key"));
        // The key file is passed on byte for byte, without trimming.
        const std::string signKey(signKeyBytes.begin(), signKeyBytes.end());
        const auto image = ReadFileBytes(a.positional[0]);
        if (image.empty()) throw IoError("\"" + a.positional[0] + "\" is empty");

        // OUT is written only once sealing has succeeded, so an unusable signing key leaves no
        // output behind.
        const auto sealed = CodeSignature::Seal(Security::XXTEA::Encrypt(image, a.options.at("--key")), signKey);
        WriteFileBytes(a.positional[1], sealed);
        out << "packed " << a.positional[0] << " -> " << a.positional[1] << " (" << sealed.size() << " bytes)\n";
        return 0;
    });
}

}  // namespace kx::pack
