// kx-pack keygen: a fresh Ed25519 code-signing key pair as two hex text files.
#include <filesystem>
#include <ostream>

#include <sys/stat.h>

#include "apps/pack/pack_command.h"
#include "apps/pack/pack_io.h"
#include "platform/code_signature.h"
#include "platform/errors.h"

namespace kx::pack {

// Checks both output paths, generates one key pair and writes each half as a line of text, the
// private file first under a tightened umask; wrong arguments and failures leave the body as
// exceptions, which RunGuarded turns into a message and exit code.
int RunKeygen(const Args& args, std::ostream& out, std::ostream& err) {
    return RunGuarded(err, "keygen OUT_PRIVATE OUT_PUBLIC", [&] {
        const ParsedArgs a = ParseArgs(args, {}, {});
        if (a.positional.size() != 2) throw UsageError("expected OUT_PRIVATE and OUT_PUBLIC");
        const std::string& privatePath = a.positional[0];
        const std::string& publicPath = a.positional[1];
        if (privatePath == publicPath) throw UsageError("OUT_PRIVATE and OUT_PUBLIC must differ");
        for (const auto& path : {privatePath, publicPath}) {
            // Both paths are checked before a key is generated, so an existing public file stops
            // the run before the private one is written.
            if (std::filesystem::exists(path)) throw IoError("\"" + path + "\" exists; not overwritten");
        }
        const CodeSigningKeyPair keys = CodeSignature::GenerateKeyPair();
        const std::string privateText = keys.privateKey + "\n";
        const std::string publicText = keys.publicKey + "\n";
        // Masks out group and other permissions: a file created with mode 0666 ends up 0600. The
        // umask belongs to the whole process, so both ways out of the write restore it.
        const mode_t oldMask = ::umask(077);
        try {
            WriteFileBytes(privatePath, {privateText.begin(), privateText.end()});
        } catch (...) {
            ::umask(oldMask);
            throw;
        }
        ::umask(oldMask);
        WriteFileBytes(publicPath, {publicText.begin(), publicText.end()});
        out << "wrote private key " << privatePath << " and public key " << publicPath << "\n";
        return 0;
    });
}

}  // namespace kx::pack
