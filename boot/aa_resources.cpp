/*
 * Drives one lazily created content catalog service through coroutines and publishes the results
 * in static fields that callers read afterwards. InitAsync comes first, because the settings it
 * loads supply the catalog ids that GetCatalogPath and HaveCatalogCache need. A catalog check or
 * load then decides which locators are present, CalcResourceLocations flattens them into the key
 * and location lists, and DownloadAllDependenciesAsync downloads what those lists name. The
 * routines return no result: they report through flags, log lines or callbacks, while the asset
 * and scene loads return handles or pointers.
 */
#include "boot/aa_resources.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/crypto.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/web_request.h"

namespace Skarnel {

bool AAResources::logEnabled = false;
std::string AAResources::RemotePath;
bool AAResources::catalogUpdatesSuccess = false;
bool AAResources::catalogHaveUpdate = false;
bool AAResources::calcResourceLocationsSuccess = false;
std::int64_t AAResources::allDownloadSize = 0;
std::vector<std::string> AAResources::allPrimaryKeys;
// May hold a location more than once, while allPrimaryKeys holds each key once, so the two lists
// do not match index by index.
std::vector<kx::LocationPtr> AAResources::allResourceLocations;
std::string AAResources::s_catalogName;
std::string AAResources::s_catalogNameHash;
// Empty until LoadSettings has parsed the settings once; until then GetCatalogPath gives empty
// paths.
std::optional<kx::CatalogSettings> AAResources::s_runtimeData;
std::string AAResources::s_log;

namespace {

// The pointer is returned by reference so that Reset can empty it and Service can fill it again.
std::unique_ptr<kx::ContentCatalogService>& ServicePtr() {
    static std::unique_ptr<kx::ContentCatalogService> service;
    return service;
}

const char* Name(kx::AsyncOperationStatus s) { return kx::ToString(s); }

std::string_view KeyText(CatalogKey key) {
    switch (key) {
        case CatalogKey::MainCatalogRemoteHash: return kx::kMainCatalogRemoteHashKey;
        case CatalogKey::MainCatalogCacheHash: return kx::kMainCatalogCacheHashKey;
        case CatalogKey::MainCatalog: return kx::kMainCatalogKey;
    }
    // Reached only by a value outside the three enumerators, such as static_cast<CatalogKey>(3).
    return {};
}

}  // namespace

kx::ContentCatalogService& AAResources::Service() {
    auto& s = ServicePtr();
    if (!s) s = std::make_unique<kx::ContentCatalogService>();
    // The path is passed on at every access, so a new RemotePath takes effect with the next
    // Service() call, not when it is assigned.
    s->SetRemotePath(RemotePath);
    return *s;
}

void AAResources::Reset() {
    // Destroys the service, so a reference obtained from Service() earlier must not be used after
    // this.
    ServicePtr().reset();
    logEnabled = false;
    RemotePath.clear();
    catalogUpdatesSuccess = catalogHaveUpdate = calcResourceLocationsSuccess = false;
    allDownloadSize = 0;
    allPrimaryKeys.clear();
    allResourceLocations.clear();
    s_catalogName.clear();
    s_catalogNameHash.clear();
    s_runtimeData.reset();
    s_log.clear();
}

// Appends whatever logEnabled says; the text grows until ClearLog or Reset.
void AAResources::AddLog(const std::string& text) { s_log += text + "\n"; }

kx::Routine AAResources::LoadSettings() {
    std::string address = Service().RuntimePath() + "/settings.json";
    auto request = std::make_shared<kx::WebRequest>(kx::WebRequest::Get(address));
    request->Send();
    co_await request;
    if (request->Result() != kx::WebRequestResult::Success) {
        kx::Log::Error("[aa] Download " + address + " error.");
        AddLog("LoadSettings -1, " + request->Error());
        co_return;
    }
    // When parsing throws, the assignment does not happen and s_runtimeData keeps its former
    // value.
    try {
        s_runtimeData = kx::CatalogSettings::Parse(request->DownloadedText());
    } catch (const std::exception& e) {
        kx::Log::Error("[aa] Settings " + address + " unreadable: " + e.what());
        AddLog("LoadSettings -1, " + std::string(e.what()));
        co_return;
    }
    // The first location whose first key is the remote hash key names the catalog. stem() drops
    // the folder and the last extension only: "x/catalog_1.2.hash" gives "catalog_1.2". Without a
    // match both names stay as they were.
    for (const auto& loc : s_runtimeData->catalogLocations) {
        if (loc.keys.front() != kx::kMainCatalogRemoteHashKey) continue;
        s_catalogName = std::filesystem::path(loc.internalId).stem().string();
        s_catalogNameHash = kx::Crypto::Md5Hex(s_catalogName);
        AddLog("LoadSettings 1, " + s_catalogName + " " + s_catalogNameHash);
        break;
    }
}

kx::Routine AAResources::InitAsync() {
    auto init = Service().Initialize();
    co_await init;
    if (!init.Succeeded()) kx::Log::Warning("[aa] Init: " + init.OperationException());
    // Settings are fetched once; a later call tries again only if no earlier load succeeded. A
    // failed service initialisation does not stop this step.
    if (!s_runtimeData) co_await LoadSettings();
    kx::Log::Info("[aa] Init complete.");
    AddLog("init 1");
}

// The two flags have to be read together. Nothing to update gives success true and haveUpdate
// false; an applied update gives true and true; a failed check gives false and false; a failed
// update gives success false and haveUpdate true.
kx::Routine AAResources::CheckForCatalogUpdates() {
    if (logEnabled) kx::Log::Info("[aa] CheckForCatalogUpdates...");
    catalogUpdatesSuccess = false;
    catalogHaveUpdate = false;
    auto check = Service().CheckForCatalogUpdates();
    co_await check;
    std::vector<std::string> ids;
    if (check.Succeeded()) {
        // Copied out, because the handle is released before the ids are used.
        ids = check.Result();
        catalogUpdatesSuccess = true;
        if (logEnabled)
            kx::Log::Info(kx::Format("[aa] CheckForCatalogUpdates completed, status={0} resultCount={1}.",
                                     Name(check.Status()), ids.size()));
        AddLog(kx::Format("CheckCatalogUpdates 1, {0}", ids.size()));
    } else {
        if (logEnabled) kx::Log::Error(kx::Format("[aa] CheckForCatalogUpdates failed, status={0}.", Name(check.Status())));
        AddLog(kx::Format("CheckCatalogUpdates -1, {0}", Name(check.Status())));
        if (!check.OperationException().empty()) kx::Log::Error("[aa] " + check.OperationException());
    }
    check.Release();
    // Also the way out after a failed check, since ids is then still empty.
    if (ids.empty()) co_return;
    auto update = Service().UpdateCatalogs(ids);
    co_await update;
    catalogHaveUpdate = true;
    kx::Log::Info("[aa] Update remote catalogs complete.");
    AddLog(kx::Format("UpdateCatalogs {0}", Name(update.Status())));
    if (!update.Succeeded()) {
        // A catalog that could not be updated must not be used: the check fails.
        catalogUpdatesSuccess = false;
        kx::Log::Error("[aa] Update remote catalogs failed: " + update.OperationException());
    }
    update.Release();
}

// Takes the path by value so that the coroutine owns it across its suspensions. The outcome goes
// into catalogUpdatesSuccess, which CheckForCatalogUpdates writes too, so the flag speaks for
// whichever ran last.
kx::Routine AAResources::LoadContentCatalogAsync(std::string catalogPath) {
    if (logEnabled) kx::Log::Info("[aa] LoadContentCatalogAsync catalogPath=" + catalogPath + ".");
    catalogUpdatesSuccess = false;
    // The old locators go before the load starts, so a failed load does not bring them back.
    Service().RemoveAllResourceLocators();
    auto load = Service().LoadContentCatalog(catalogPath);
    co_await load;
    catalogUpdatesSuccess = load.Succeeded();
    if (logEnabled) kx::Log::Info(kx::Format("[aa] LoadContentCatalogAsync completed, status={0}.", Name(load.Status())));
    if (!load.Succeeded()) kx::Log::Error("[aa] " + load.OperationException());
    AddLog(kx::Format("LoadCatalog {0}", Name(load.Status())));
    load.Release();
}

// Flattens locators, their keys and the locations of each key. A location found under two keys is
// listed twice in allResourceLocations, but its primary key enters allPrimaryKeys once. Bundles
// are left out of both lists.
kx::Routine AAResources::CalcResourceLocations() {
    allPrimaryKeys.clear();
    allResourceLocations.clear();
    calcResourceLocationsSuccess = false;
    for (const auto& locator : Service().ResourceLocators()) {
        for (const auto& key : locator->Keys()) {
            for (const auto& loc : locator->Locate(key)) {
                if (loc->isBundle || loc->primaryKey.find(".bundle") != std::string::npos) continue;
                // A linear search that keeps the keys in the order they were first seen; its cost
                // grows with the square of the number of keys.
                if (std::find(allPrimaryKeys.begin(), allPrimaryKeys.end(), loc->primaryKey) == allPrimaryKeys.end())
                    allPrimaryKeys.push_back(loc->primaryKey);
                allResourceLocations.push_back(loc);
            }
        }
    }
    auto size = Service().GetDownloadSize(allPrimaryKeys);
    co_await size;
    // The lists stay filled on failure and the size becomes 0, so only
    // calcResourceLocationsSuccess tells a failure from having nothing to download.
    if (!size.Succeeded()) {
        allDownloadSize = 0;
        kx::Log::Error("[aa] Download size failed: " + size.OperationException());
        AddLog("CalcResLocs -1, " + size.OperationException());
        size.Release();
        co_return;
    }
    allDownloadSize = size.Result();
    size.Release();
    calcResourceLocationsSuccess = true;
    kx::Log::Info(kx::Format("[aa] Resources count={0}, download totalSize={1}", allPrimaryKeys.size(), allDownloadSize));
    AddLog(kx::Format("CalcResLocs 1, {0}, {1}", allPrimaryKeys.size(), allDownloadSize));
}

// The lists and the size derive from the locators, so they are dropped together; ContainsKey gives
// false until the lists are calculated again.
void AAResources::ClearResourceLocators() {
    allPrimaryKeys.clear();
    allResourceLocations.clear();
    allDownloadSize = 0;
    Service().RemoveAllResourceLocators();
}

kx::Routine AAResources::DownloadAllDependenciesAsync(std::function<void(std::int64_t, std::int64_t)> progress,
                                                       std::function<void(bool, const std::string&)> done) {
    // allResourceLocations is read after this frame, so the list must still be filled then.
    co_await kx::NextFrame{};
    auto download = Service().DownloadDependencies(allResourceLocations);
    while (!download.IsDone()) {
        auto status = download.GetDownloadStatus();
        if (progress) progress(status.downloadedBytes, status.totalBytes);
        co_await kx::NextFrame{};
    }
    auto status = download.GetDownloadStatus();
    if (progress) progress(status.downloadedBytes, status.totalBytes);  // the end state: 100% once it succeeded
    // Status, error text and byte counts are all read before Release gives up the handle.
    const std::string failure = download.OperationException();
    AddLog(kx::Format("DownloadAllDeps {0}, {1}/{2}, {3}", Name(download.Status()), status.downloadedBytes,
                      status.totalBytes, failure.empty() ? std::string("succ") : failure));
    bool ok = download.Succeeded();
    download.Release();
    // Emptying done first means the callback and its captures are destroyed when this statement
    // ends, not kept through the last frame wait.
    if (done) std::exchange(done, nullptr)(ok, failure);
    co_await kx::NextFrame{};
}

// For the two hash keys hashPath receives the hash file and the return value is the catalog beside
// it: an id "x/c.hash" gives the paths of "x/c.hash" and "x/c.json". For MainCatalog the catalog
// path is returned and hashPath stays empty. Both are empty when the settings or the id are
// absent.
std::string AAResources::GetCatalogPath(CatalogKey key, std::string& hashPath) {
    hashPath.clear();
    if (!s_runtimeData) return {};
    std::string id = s_runtimeData->InternalIdOf(KeyText(key));
    if (id.empty()) return {};
    auto& service = Service();
    if (key == CatalogKey::MainCatalog) return service.ResolveInternalId(id);
    hashPath = service.ResolveInternalId(id);
    return service.ResolveInternalId(kx::SwapSuffix(id, ".hash", ".json"));
}

// Looks for the cached hash file only, not for the catalog beside it.
bool AAResources::HaveCatalogCache() {
    std::string hashPath;
    GetCatalogPath(CatalogKey::MainCatalogCacheHash, hashPath);
    // With an error code, a file system error gives false here instead of an exception.
    std::error_code ec;
    return !hashPath.empty() && std::filesystem::is_regular_file(hashPath, ec);
}

bool AAResources::ContainsKey(const std::string& key) {
    return std::find(allPrimaryKeys.begin(), allPrimaryKeys.end(), key) != allPrimaryKeys.end();
}

kx::AsyncOperationHandle<kx::AssetPtr> AAResources::LoadAssetHandle(const std::string& key) {
    auto h = Service().LoadAsset(key);
    if (!h.Succeeded()) kx::Log::Error("[aa] LoadAsset " + key + ": " + h.OperationException());
    return h;
}

// The handle is not released here; a loaded asset is given back through UnloadAsset.
kx::AssetPtr AAResources::LoadAsset(const std::string& key) {
    auto h = LoadAssetHandle(key);
    return h.Succeeded() ? h.Result() : nullptr;
}

std::shared_ptr<const kx::ObjectTemplate> AAResources::LoadAssetPrefab(const std::string& key) {
    auto asset = LoadAsset(key);
    if (!asset) return nullptr;
    if (!asset->tmpl) {
        kx::Log::Error("[aa] LoadAssetPrefab " + key + ": not an object template");
        // The caller gets nullptr and could not give the asset back itself.
        UnloadAsset(asset);
        return nullptr;
    }
    return asset->tmpl;
}

// Appends to the list without clearing it, and leaves it untouched when the load fails.
void AAResources::LoadAssets(const std::string& key, std::vector<kx::AssetPtr>& list) {
    auto h = Service().LoadAssets(key);
    if (!h.Succeeded()) {
        kx::Log::Error("[aa] LoadAssets " + key + ": " + h.OperationException());
        return;
    }
    for (const auto& a : h.Result())
        if (a) list.push_back(a);
}

void AAResources::LoadAssets(const std::string& key, std::map<std::string, kx::AssetPtr>& dict,
                             kx::AsyncOperationHandle<std::vector<kx::AssetPtr>>& handle) {
    // Assigned before the status check, so the caller holds the handle after a failure as well.
    handle = Service().LoadAssets(key);
    if (!handle.Succeeded()) {
        kx::Log::Error("[aa] LoadAssets " + key + ": " + handle.OperationException());
        return;
    }
    // emplace does not overwrite: of two assets with the same name, or one whose name is already
    // in dict, the earlier entry stays.
    for (const auto& a : handle.Result())
        if (a) dict.emplace(a->name, a);
}

void AAResources::UnloadAsset(const kx::AssetPtr& asset) {
    if (asset) Service().ReleaseAsset(asset.get());
}

// The outcome is neither checked nor logged here, unlike the asset loads; the caller has to read
// it from the handle.
kx::AsyncOperationHandle<kx::SceneInstance> AAResources::LoadSceneAsync(const std::string& key, kx::LoadSceneMode mode,
                                                                        bool activateOnLoad, int priority) {
    return Service().LoadScene(key, mode, activateOnLoad, priority);
}

kx::AsyncOperationHandle<bool> AAResources::UnloadSceneAsync(const kx::SceneInstance& scene) {
    return Service().UnloadScene(scene);
}

}  // namespace Skarnel
