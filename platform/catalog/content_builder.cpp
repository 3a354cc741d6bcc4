#include "platform/catalog/content_builder.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/catalog/bundle_file.h"
#include "platform/catalog/catalog_data.h"
#include "platform/catalog/content_catalog_service.h"
#include "platform/crypto.h"
#include "platform/errors.h"
#include "platform/file_util.h"
#include "platform/object_template.h"

namespace kx {
namespace fs = std::filesystem;

namespace {

struct Source {
    std::string key;
    AssetKind kind;
    std::string bundle;
    std::string path;
};

Source Classify(const std::string& rel, const std::string& path) {
    auto strip = [&](std::string_view ending) { return rel.substr(0, rel.size() - ending.size()); };
    Source s{rel, AssetKind::Bytes, {}, path};
    if (rel.ends_with(".prefab.json")) {
        s = {strip(".prefab.json"), AssetKind::Template, {}, path};
    } else if (rel.ends_with(".scene.json")) {
        s = {strip(".scene.json"), AssetKind::Scene, {}, path};
    } else {
        auto ext = fs::path(rel).extension().string();
        if (!ext.empty()) s.key = strip(ext);
        if (ext == ".txt" || ext == ".json" || ext == ".csv") s.kind = AssetKind::Text;
    }
    auto slash = rel.find('/');
    s.bundle = (slash == std::string::npos ? std::string("main") : rel.substr(0, slash)) + ".bundle";
    return s;
}

void Write(const std::string& path, std::string_view data) {
    if (auto written = FileUtil::WriteAtomic(path, data); !written) throw IoError(written.error());
}

}  // namespace

ContentBuildResult ContentBuilder::Build(const std::string& sourceFolder, const std::string& outFolder,
                                         const ContentBuildOptions& options) {
    if (!IsBareFileName(options.catalogName)) throw InvalidArgumentError("bad catalog name \"" + options.catalogName + "\"");
    std::error_code ec;
    if (!fs::is_directory(sourceFolder, ec)) throw IoError("no source folder " + sourceFolder);
    std::vector<Source> sources;
    for (auto it = fs::recursive_directory_iterator(sourceFolder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string rel = fs::relative(it->path(), sourceFolder).generic_string();
        sources.push_back(Classify(rel, it->path().string()));
    }
    if (ec) throw IoError("cannot list " + sourceFolder + ": " + ec.message());
    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.key < b.key; });

    std::map<std::string, std::vector<BundleEntry>> bundles;
    CatalogData catalog;
    catalog.name = options.catalogName;
    for (size_t i = 0; i < sources.size(); ++i) {
        const auto& s = sources[i];
        if (i > 0 && s.key == sources[i - 1].key) throw InvalidArgumentError("two assets with the key \"" + s.key + "\"");
        if (!IsBareFileName(s.bundle)) throw InvalidArgumentError("bad folder name for bundle \"" + s.bundle + "\"");
        auto data = FileUtil::ReadAll(s.path);
        if (!data) throw IoError("cannot read " + s.path);
        if (s.kind == AssetKind::Template) ObjectTemplate::FromJson(*data, s.key);  // refuse broken templates early
        bundles[s.bundle].push_back({s.key, s.kind, *data});
        catalog.assets.push_back({s.key, ToString(s.kind), s.bundle, {}});
    }

    ContentBuildResult result;
    result.assetCount = sources.size();
    for (auto& [name, entries] : bundles) {
        std::string bytes = BundleFile::Write(std::move(entries));
        Write(outFolder + "/bundles/" + name, bytes);
        catalog.bundles.push_back({name, options.bundleRoot + "/bundles/" + name, static_cast<std::int64_t>(bytes.size()),
                                   Crypto::Sha256Hex(bytes)});
        result.bundles.push_back(name);
    }
    std::string catalogText = Json::ToValue(catalog).dump(1);
    result.hash = Crypto::Md5Hex(catalogText);
    result.catalogPath = outFolder + "/" + options.catalogName + ".json";
    Write(result.catalogPath, catalogText);
    Write(outFolder + "/" + options.catalogName + ".hash", result.hash);

    CatalogSettings settings;
    settings.catalogLocations = {
        {{std::string(kMainCatalogRemoteHashKey)}, "{RemotePath}/" + options.catalogName + ".hash"},
        {{std::string(kMainCatalogCacheHashKey)},
         "{PersistentPath}/" + std::string(ContentCatalogService::kCatalogCacheFolder) + "/" + options.catalogName + ".hash"},
        {{std::string(kMainCatalogKey)}, std::string(ContentCatalogService::kRuntimePath) + "/" + options.catalogName + ".json"},
    };
    Write(outFolder + "/settings.json", Json::ToValue(settings).dump(1));
    return result;
}

}  // namespace kx
