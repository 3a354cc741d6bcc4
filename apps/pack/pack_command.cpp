/*
 * Picks the command named by the first word from a constant table and passes it the remaining
 * words, returning its exit code unchanged. The help text is printed from the same table, so a
 * command added there can be both run and found in the help.
 */
#include "apps/pack/pack_command.h"

#include <ostream>
#include <string_view>

namespace kx::pack {
namespace {

// PrintHelp puts "kx-pack " before usage, so usage has to begin with the command name. It indents
// only the first line of summary, so further lines carry their own six spaces.
struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    int (*run)(const Args&, std::ostream&, std::ostream&);
};

// The code and content commands repeat their usage text in their own RunGuarded calls, so a
// changed option has to be edited in both places.
constexpr Command kCommands[] = {
    {"xxtea", "xxtea encrypt|decrypt --key TEXT [--base64] IN OUT",
     "encrypt or decrypt one file with XXTEA under the key text; --base64 writes (encrypt) or\n"
     "      reads (decrypt) the ciphertext as Base64 text",
     RunXxtea},
    {"code", "code --key TEXT --sign-key FILE IN OUT",
     "encrypt a shared object with XXTEA under the key text and sign the ciphertext with the\n"
     "      Ed25519 private key in FILE: the signed code asset",
     RunCode},
    {"keygen", "keygen OUT_PRIVATE OUT_PUBLIC",
     "make an Ed25519 code-signing key pair (hex text); existing files are never overwritten",
     RunKeygen},
    {"content", "content [--name NAME] [--bundle-root ROOT] SRC OUT",
     "build a content folder from the assets in SRC: OUT/NAME.json (the catalog), OUT/NAME.hash\n"
     "      (MD5 hex of the catalog), OUT/bundles/*.bundle (one per top-level folder, main.bundle\n"
     "      for top-level files) and OUT/settings.json; NAME defaults to catalog_main, ROOT (where\n"
     "      the catalog says the bundles are) to {RemotePath}; use --bundle-root {StreamingPath}/aa\n"
     "      for the content shipped in streaming assets under aa/. *.prefab.json are object\n"
     "      templates, *.scene.json scenes, *.txt/*.json/*.csv text, other files bytes; the key is\n"
     "      the path without that ending. Equal input gives equal output",
     RunContent},
};

void PrintHelp(std::ostream& out) {
    out << "usage: kx-pack COMMAND ...\n\ncommands:\n";
    for (const auto& c : kCommands) out << "  kx-pack " << c.usage << "\n      " << c.summary << "\n";
}

}  // namespace

int RunPack(const Args& args, std::ostream& out, std::ostream& err) {
    // Help that was asked for is a success: it goes to out with exit code 0. An empty command line
    // prints the same text to err and returns 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(args.empty() ? err : out);
        return args.empty() ? 2 : 0;
    }
    for (const auto& c : kCommands) {
        // The name must match exactly and is removed before the call: "xxtea encrypt IN OUT"
        // reaches RunXxtea as "encrypt IN OUT".
        if (args[0] == c.name) return c.run(Args(args.begin() + 1, args.end()), out, err);
    }
    err << "kx-pack: unknown command \"" << args[0] << "\"\n";
    PrintHelp(err);
    return 2;
}

}  // namespace kx::pack
