// kx-pack content: a content folder (catalog, hash, bundles, settings) from a folder of assets.
#include <ostream>

#include "apps/pack/pack_command.h"
#include "apps/pack/pack_io.h"
#include "platform/catalog/content_builder.h"

namespace kx::pack {
namespace {

// Printed after a usage error. The content row of the command table holds the same text, so change
// both together.
constexpr std::string_view kUsage = "content [--name NAME] [--bundle-root ROOT] SRC OUT";

}  // namespace

int RunContent(const Args& args, std::ostream& out, std::ostream& err) {
    return RunGuarded(err, kUsage, [&] {
        // Both options take a value and there are no switches.
        const ParsedArgs a = ParseArgs(args, {"--name", "--bundle-root"}, {});
        if (a.positional.size() != 2) throw UsageError("expected SRC and OUT");
        // An option that is not given keeps the default from ContentBuildOptions.
        ContentBuildOptions options;
        if (a.options.count("--name")) options.catalogName = a.options.at("--name");
        if (a.options.count("--bundle-root")) options.bundleRoot = a.options.at("--bundle-root");
        // An exception from the build is turned into exit code 1 by RunGuarded, so the summary
        // line is printed only for a finished build.
        auto result = ContentBuilder::Build(a.positional[0], a.positional[1], options);
        out << "catalog " << result.catalogPath << " hash " << result.hash << ": " << result.assetCount << " assets in "
            << result.bundles.size() << " bundles\n";
        return 0;
    });
}

}  // namespace kx::pack
