// Static front of the content catalog service for the boot flow and the game code: runtime
// settings and the main catalog's name and files, initialise, catalog check and update, catalog
// loads, the locations to download with their size, the download with progress, asset and scene
// loads. Writes "[aa] " log lines and keeps an in-memory log of the content-update steps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/catalog/content_catalog_service.h"
#include "platform/routine.h"

namespace Skarnel {

enum class CatalogKey { MainCatalogRemoteHash = 0, MainCatalogCacheHash = 1, MainCatalog = 2 };

class AAResources {
public:
    static bool logEnabled;
    static std::string RemotePath;
    static bool catalogUpdatesSuccess;
    static bool catalogHaveUpdate;
    // Outcome of the last CalcResourceLocations: false when the download size could not be had.
    static bool calcResourceLocationsSuccess;
    static std::int64_t allDownloadSize;
    static std::vector<std::string> allPrimaryKeys;
    static std::vector<kx::LocationPtr> allResourceLocations;

    static const std::string& catalogName() { return s_catalogName; }
    static const std::string& catalogNameHash() { return s_catalogNameHash; }
    static const std::optional<kx::CatalogSettings>& runtimeData() { return s_runtimeData; }

    static kx::Routine LoadSettings();
    static kx::Routine InitAsync();
    static kx::Routine CheckForCatalogUpdates();
    static kx::Routine LoadContentCatalogAsync(std::string catalogPath);
    static kx::Routine CalcResourceLocations();
    static void ClearResourceLocators();
    static kx::Routine DownloadAllDependenciesAsync(std::function<void(std::int64_t, std::int64_t)> progress,
                                                     std::function<void(bool, const std::string& failure)> done);

    static std::int64_t GetAllDownloadSize() { return allDownloadSize; }
    static std::string GetCatalogPath(CatalogKey key, std::string& hashPath);
    static bool HaveCatalogCache();
    static bool ContainsKey(const std::string& key);

    // Synchronous loads; nullptr when the key cannot be loaded (the reason is logged).
    static kx::AssetPtr LoadAsset(const std::string& key);
    // As LoadAsset, with the handle that says why a load failed (the failure is logged too).
    static kx::AsyncOperationHandle<kx::AssetPtr> LoadAssetHandle(const std::string& key);
    static std::shared_ptr<const kx::ObjectTemplate> LoadAssetPrefab(const std::string& key);
    static void LoadAssets(const std::string& key, std::vector<kx::AssetPtr>& list);
    static void LoadAssets(const std::string& key, std::map<std::string, kx::AssetPtr>& dict,
                           kx::AsyncOperationHandle<std::vector<kx::AssetPtr>>& handle);
    template <class T>
    static void Release(kx::AsyncOperationHandle<T>& handle) { handle.Release(); }
    static void UnloadAsset(const kx::AssetPtr& asset);
    static kx::AsyncOperationHandle<kx::SceneInstance> LoadSceneAsync(const std::string& key, kx::LoadSceneMode mode,
                                                                      bool activateOnLoad = true, int priority = 100);
    static kx::AsyncOperationHandle<bool> UnloadSceneAsync(const kx::SceneInstance& scene);

    static void AddLog(const std::string& text);
    static std::string GetLog() { return s_log; }
    static void ClearLog() { s_log.clear(); }
    static bool IsReleaseMode() { return true; }
    static bool IsBuildScriptPackedPlayMode() { return false; }

    // The service, with the current RemotePath in force.
    static kx::ContentCatalogService& Service();
    // Back to the state of a fresh process (a new service, empty lists and log).
    static void Reset();

private:
    static std::string s_catalogName;
    static std::string s_catalogNameHash;
    static std::optional<kx::CatalogSettings> s_runtimeData;
    static std::string s_log;
};

}  // namespace Skarnel
