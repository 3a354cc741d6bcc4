// Builds a content folder from a folder of assets: one bundle per top-level folder ("main.bundle"
// for files at the top), the catalog "<name>.json" with its "<name>.hash" (MD5 hex of the
// catalog bytes), and the runtime settings "settings.json". Same input, same bytes.
//
// Asset kinds by file name: "*.prefab.json" object templates, "*.scene.json" scene descriptions,
// "*.txt", "*.json", "*.csv" text, anything else bytes. The key is the path below the source
// folder without that ending ("AAInfo/_version_info.json" gives "AAInfo/_version_info").
#pragma once

#include <string>
#include <vector>

namespace kx {

struct ContentBuildOptions {
    std::string catalogName = "catalog_main";
    // Where the catalog says the bundles are: "<bundleRoot>/bundles/<name>.bundle".
    std::string bundleRoot = "{RemotePath}";
};

struct ContentBuildResult {
    std::string catalogPath;
    std::string hash;
    std::vector<std::string> bundles;
    size_t assetCount = 0;
};

class ContentBuilder {
public:
    // Throws IoError (unreadable source, unwritable output) or InvalidArgumentError (bad names).
    static ContentBuildResult Build(const std::string& sourceFolder, const std::string& outFolder,
                                    const ContentBuildOptions& options = {});
};

}  // namespace kx
