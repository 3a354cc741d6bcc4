// Our content catalog and download service: loads catalogs (shipped, cached or from a path),
// checks and downloads catalog updates, downloads the bundles of a catalog into a verified cache
// and loads assets and scenes from bundles. Operations return handles that advance when polled.
//
// Runtime settings: "{StreamingPath}/aa/settings.json". Placeholders "{RemotePath}",
// "{PersistentPath}" and "{StreamingPath}" in ids are resolved when used. Downloaded bundles live
// in "<persistent>/ContentBundles" as "<sha256>_<name>", written under a temporary name, checked
// by size and SHA-256 and renamed when whole. Updated catalogs are cached at the location under
// "MainCatalogCacheHash" (".hash") and beside it (".json"). A handle that outlives the service
// fails with "the content catalog service is gone" and releases nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/catalog/async_operation.h"
#include "platform/catalog/catalog_data.h"
#include "platform/ref.h"
#include "platform/result.h"

namespace kx {

class GameObject;
class ObjectTemplate;

struct Asset {
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::string data;                             // text and bytes assets, scene descriptions
    std::shared_ptr<const ObjectTemplate> tmpl;  // object templates
    const std::string& text() const { return data; }
};
using AssetPtr = std::shared_ptr<const Asset>;

enum class LoadSceneMode { Single, Additive };

struct SceneInstance {
    std::string key;
    std::vector<Ref<GameObject>> roots;
    const Asset* asset = nullptr;
};

class ContentCatalogService {
public:
    static constexpr std::string_view kRuntimePath = "{StreamingPath}/aa";
    static constexpr std::string_view kCatalogCacheFolder = "ContentCatalogs";
    static constexpr std::string_view kBundleCacheFolder = "ContentBundles";
    static constexpr std::string_view kMainLocatorId = "MainContentCatalog";
    static constexpr int kMaxParallelDownloads = 8;

    ContentCatalogService();
    ~ContentCatalogService();
    ContentCatalogService(const ContentCatalogService&) = delete;
    ContentCatalogService& operator=(const ContentCatalogService&) = delete;

    void SetRemotePath(std::string path);
    const std::string& RemotePath() const { return m_remotePath; }
    std::string ResolveInternalId(std::string_view id) const;
    std::string RuntimePath() const { return ResolveInternalId(kRuntimePath); }
    std::string CatalogCachePath() const;
    std::string BundleCachePath() const;

    // Reads the runtime settings and loads the cached main catalog when it is whole (its bytes
    // match its hash), else the shipped one.
    AsyncOperationHandle<bool> Initialize();
    // Ids of loaded catalogs whose remote hash differs from the loaded one.
    AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates();
    // Downloads the listed catalogs, checks them against their remote hash, caches ".json" then
    // ".hash" and loads them in place of the old ones. Result: the updated ids.
    AsyncOperationHandle<std::vector<std::string>> UpdateCatalogs(std::vector<std::string> catalogIds);
    // Loads a local catalog file (checked against the ".hash" beside it when there is one).
    AsyncOperationHandle<std::string> LoadContentCatalog(const std::string& path);
    void RemoveAllResourceLocators();
    const std::vector<std::shared_ptr<const ResourceLocator>>& ResourceLocators() const { return m_locators; }

    // Bytes of the remote bundles the keys need that are not in the cache yet. Both fail for
    // a sum that does not fit in 64 bits; the size also for a key without a location.
    AsyncOperationHandle<std::int64_t> GetDownloadSize(const std::vector<std::string>& keys);
    AsyncOperationHandle<bool> DownloadDependencies(const std::vector<LocationPtr>& locations);
    bool NeedsDownload(const ResourceLocation& bundle) const;

    // Loads from bundles on disk (shipped or cached); a remote bundle not yet downloaded fails.
    AsyncOperationHandle<AssetPtr> LoadAsset(std::string_view key);
    AsyncOperationHandle<std::vector<AssetPtr>> LoadAssets(std::string_view key);
    void ReleaseAsset(const Asset* asset);
    AsyncOperationHandle<SceneInstance> LoadScene(std::string_view key, LoadSceneMode mode, bool activateOnLoad, int priority);
    AsyncOperationHandle<bool> UnloadScene(const SceneInstance& scene);

    // Deletes every downloaded bundle; refused while one of them is loaded.
    Result<void> ClearCache();
    size_t LoadedBundleCount() const { return m_bundles.size(); }
    // How many times a bundle file was read (and checked) since the service began.
    size_t BundleReadCount() const { return m_bundleReads; }

private:
    struct LoadedBundle;
    struct MainCatalog {
        std::string hash;
        std::string pendingHash;
    };

    std::string BundleFilePath(const ResourceLocation& bundle) const;
    std::shared_ptr<LoadedBundle> AcquireBundle(const ResourceLocation& bundle);
    void ReleaseBundle(const std::string& path);
    AssetPtr LoadOne(const ResourceLocation& location);
    struct CatalogFile {
        CatalogData data;
        std::string hash;  // MD5 of the file's text
    };
    Result<CatalogFile> ReadCatalogFile(const std::string& path, const std::string* expectedHash) const;
    void PutLocator(std::shared_ptr<const ResourceLocator> locator);

    std::string m_remotePath;
    std::optional<CatalogSettings> m_settings;
    std::optional<MainCatalog> m_main;
    std::vector<std::shared_ptr<const ResourceLocator>> m_locators;
    std::map<std::string, std::shared_ptr<LoadedBundle>> m_bundles;  // by file path
    std::map<const Asset*, std::vector<std::string>> m_assetBundles;
    std::map<const Asset*, AssetPtr> m_loadedAssets;
    size_t m_bundleReads = 0;
    // Operation handles watch it to learn that the service is gone.
    std::shared_ptr<const bool> m_lifetime = std::make_shared<const bool>(true);
};

}  // namespace kx
