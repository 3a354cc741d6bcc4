#include "boot/aa_hot_update_manager.h"

#include <filesystem>
#include <memory>

#include "boot/aa_resources.h"
#include "boot/hot_res_info.h"
#include "foundation/coroutine_starter.h"
#include "platform/application.h"
#include "platform/ascii_trim.h"
#include "platform/crypto.h"
#include "platform/file_util.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace Skarnel {

std::string AAHotUpdateManager::testHotResPath;
bool AAHotUpdateManager::downloadDepSucceeded = false;
std::string AAHotUpdateManager::updatedVersionJson;
std::string AAHotUpdateManager::validConfigCode;
std::string AAHotUpdateManager::validHotResVersion;
std::string AAHotUpdateManager::contentVersion;
std::string AAHotUpdateManager::currCatalogCachePath;
const std::string AAHotUpdateManager::logTag = "[HUM]";
const std::string AAHotUpdateManager::updateHistoryKey = "kx_hot_update_history";
const std::string AAHotUpdateManager::hotResInfoSaveKey = "AAInfo/_version_info";
const std::string AAHotUpdateManager::placeholderRemotePath = "http://content.invalid";
UpdateHistory AAHotUpdateManager::updateHistory;
std::function<void()> AAHotUpdateManager::downloadDepBeginCallback;
std::function<void(std::int64_t, std::int64_t)> AAHotUpdateManager::downloadDepProgressCallback;
std::vector<UpdateRecord> AAHotUpdateManager::tmpRecords;

namespace fs = std::filesystem;

namespace {

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// "<catalog>_<32 hex>.hash": the only form a history copy's name may take.
bool IsCopyName(const std::string& name, const std::string& catalog) {
    std::string prefix = catalog + "_";
    if (!kx::IsBareFileName(name) || !name.starts_with(prefix) || !name.ends_with(".hash")) return false;
    return kx::IsMd5Hex(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 5));
}

}  // namespace

void AAHotUpdateManager::Reset() {
    testHotResPath.clear();
    downloadDepSucceeded = false;
    updatedVersionJson.clear();
    validConfigCode.clear();
    validHotResVersion.clear();
    contentVersion.clear();
    currCatalogCachePath.clear();
    updateHistory = {};
    downloadDepBeginCallback = nullptr;
    downloadDepProgressCallback = nullptr;
    tmpRecords.clear();
}

bool AAHotUpdateManager::IsOwnRecord(const UpdateRecord& record) {
    const std::string& name = AAResources::catalogName();
    return !name.empty() && record.hotResId.starts_with(name + "_");
}

std::string AAHotUpdateManager::CombineCatalogPath(const std::string& fileName) {
    return AAResources::Service().CatalogCachePath() + "/" + fileName;
}

void AAHotUpdateManager::SaveUpdateHistory() {
    kx::Preferences::SetString(updateHistoryKey, kx::Json::ToJson(updateHistory));
    kx::Preferences::Save();
}

kx::Routine AAHotUpdateManager::CheckUpdateHistory() {
    co_await AAResources::LoadSettings();
    updateHistory = {};
    if (kx::Preferences::HasKey(updateHistoryKey)) {
        try {
            updateHistory = kx::Json::FromJson<UpdateHistory>(kx::Preferences::GetString(updateHistoryKey));
        } catch (const std::exception& e) {
            kx::Log::Error(logTag + " The hot update history is unreadable, starting with an empty one: " + e.what());
            updateHistory = {};
        }
    }
    if (AAResources::catalogName().empty()) {
        kx::Log::Error(logTag + " No catalog name: the hot update history is left as it is.");
        co_return;
    }
    size_t before = updateHistory.records.size();
    for (size_t i = updateHistory.records.size(); i-- > 0;)
        if (!IsOwnRecord(updateHistory.records[i])) updateHistory.records.erase(updateHistory.records.begin() + static_cast<std::ptrdiff_t>(i));
    if (updateHistory.records.size() == before) co_return;
    if (AAResources::Service().ClearCache())
        kx::Log::Info(logTag + " The hot update data of the previous version was cleaned successfully.");
    else
        kx::Log::Error(logTag + " The hot update data cleanup of the previous version failed.");
    SaveUpdateHistory();
}

kx::Routine AAHotUpdateManager::InitAsync(std::string remotePath, std::function<void()> begin,
                                          std::function<void(std::int64_t, std::int64_t)> progress) {
    AAResources::RemotePath = remotePath.empty() ? placeholderRemotePath : remotePath;
    downloadDepBeginCallback = std::move(begin);
    downloadDepProgressCallback = std::move(progress);
    co_await AAResources::InitAsync();
}

kx::Routine AAHotUpdateManager::CheckAndUpdateResources(bool checkCatalogUpdates) {
    downloadDepSucceeded = false;
    int n = checkCatalogUpdates ? 0 : 1;
    bool isCatalogInPackage = false;
    std::string triedPath;
    // One line per failed attempt: which catalog, why; then the catalog the next one tries.
    std::string downloadFailure;
    const auto failed = [&](const std::string& why) {
        const std::string catalog = n == 0 ? "the remote catalog at " + AAResources::RemotePath
                                           : (isCatalogInPackage ? "the shipped catalog " : "the earlier catalog ") + triedPath;
        kx::Log::Info(kx::Format("[aa] Content update attempt {0} failed with {1}: {2}.", n + 1, catalog, why));
        ++n;
    };
    while (!downloadDepSucceeded && !isCatalogInPackage) {
        if (AAResources::logEnabled) kx::Log::Info(kx::Format("[aa] CheckAndUpdateResources rollbackCount={0}.", n));
        AAResources::AddLog(kx::Format("CheckAndUpdateRes {0}", n));
        if (n == 0) {
            co_await AAResources::CheckForCatalogUpdates();
        } else {
            triedPath = GetHistoryCatalogPath(n, isCatalogInPackage);
            kx::Log::Info("[aa] Rolling back to " + std::string(isCatalogInPackage ? "the shipped catalog " : "an earlier catalog ") +
                          triedPath + ".");
            if (AAResources::logEnabled)
                kx::Log::Info("[aa] CheckAndUpdateResources rollback, go to reload ContentCatalog, catalogPath=" + triedPath + ".");
            AAResources::AddLog("CheckAndUpdateRes rollback, " + triedPath);
            AAResources::ClearResourceLocators();
            co_await AAResources::LoadContentCatalogAsync(triedPath);
        }
        if (!AAResources::catalogUpdatesSuccess) {
            failed("the catalog could not be loaded");
            continue;
        }
        co_await AAResources::CalcResourceLocations();
        if (!AAResources::calcResourceLocationsSuccess) {
            failed("its resource locations could not be worked out");
            continue;
        }
        bool ok = true;
        if (AAResources::allDownloadSize > 0) {
            if (downloadDepBeginCallback) downloadDepBeginCallback();
            struct Outcome { bool finished = false; bool ok = false; std::string failure; };
            auto outcome = std::make_shared<Outcome>();
            KXCommon::CoroutineStarter::StartCoroutine(AAResources::DownloadAllDependenciesAsync(
                downloadDepProgressCallback, [outcome](bool success, const std::string& failure) {
                    outcome->ok = success;
                    outcome->failure = failure;
                    outcome->finished = true;
                }));
            const Outcome* seen = outcome.get();  // kept alive by outcome
            co_await kx::Until{[seen] { return seen->finished; }};
            ok = outcome->ok;
            downloadFailure = outcome->failure.empty() ? "the download failed" : "the download failed: " + outcome->failure;
        }
        // Content without a readable version record is not a usable update.
        if (!ok)
            failed(downloadFailure);
        else if (!ReadHotResInfo())
            failed("the content has no readable version record");
        else
            downloadDepSucceeded = true;
    }
    if (!downloadDepSucceeded) {
        kx::Log::Info("[aa] No catalog could be used.");
        co_return;
    }
    std::string hashPath;
    if (n > 0) {
        currCatalogCachePath = triedPath;
        kx::Log::Info("[aa] Using catalog " + currCatalogCachePath + ".");
        co_return;
    }
    if (AAResources::allDownloadSize > 0) SetUpdateHistory();
    currCatalogCachePath = AAResources::HaveCatalogCache()
                               ? AAResources::GetCatalogPath(CatalogKey::MainCatalogCacheHash, hashPath)
                               : AAResources::GetCatalogPath(CatalogKey::MainCatalog, hashPath);
    kx::Log::Info("[aa] Using catalog " + currCatalogCachePath + ".");
}

std::string AAHotUpdateManager::GetHistoryCatalogPath(int rollbackCount, bool& isCatalogInPackage) {
    isCatalogInPackage = false;
    tmpRecords.clear();
    for (size_t i = updateHistory.records.size(); i-- > 0;) {
        const auto& r = updateHistory.records[i];
        if (!IsOwnRecord(r)) continue;
        if (!IsCopyName(r.catalogHashPathCache, AAResources::catalogName())) {
            kx::Log::Error(logTag + " Skipped a history record with a bad copy name: " + r.hotResId);
            continue;
        }
        tmpRecords.push_back(r);
    }
    if (rollbackCount >= 1 && static_cast<size_t>(rollbackCount) <= tmpRecords.size())
        return CombineCatalogPath(kx::SwapSuffix(tmpRecords[static_cast<size_t>(rollbackCount) - 1].catalogHashPathCache, ".hash", ".json"));
    isCatalogInPackage = true;
    std::string hashPath;
    return AAResources::GetCatalogPath(CatalogKey::MainCatalog, hashPath);
}

void AAHotUpdateManager::SetUpdateHistory() {
    std::string hashPath;
    std::string path = AAResources::GetCatalogPath(CatalogKey::MainCatalogCacheHash, hashPath);
    if (hashPath.empty() || !FileExists(hashPath)) return;
    auto fail = [](const std::string& why) {
        kx::Log::Error(logTag + " Catalog copy not recorded: " + why);
        AAResources::AddLog("SetUpdateHistory write catalog -1, " + why);
    };
    auto hashText = kx::FileUtil::ReadAll(hashPath);
    std::string hash = hashText ? std::string(kx::TrimAsciiEnd(*hashText, "\r\n ")) : std::string();
    if (!kx::IsMd5Hex(hash)) return fail("the cached hash is not 32 lowercase hex digits");
    auto catalog = kx::FileUtil::ReadAll(path);
    if (!catalog || kx::Crypto::Md5Hex(*catalog) != hash) return fail("the cached catalog does not match its hash");
    const std::string& name = AAResources::catalogName();
    std::string hashName = name + "_" + hash + ".hash";
    std::string jsonName = name + "_" + hash + ".json";
    std::string hashFile = CombineCatalogPath(hashName);
    std::string jsonFile = CombineCatalogPath(jsonName);
    if (FileExists(hashFile)) return;
    auto written = kx::FileUtil::WriteAtomic(jsonFile, *catalog);
    if (written) written = kx::FileUtil::WriteAtomic(hashFile, hash);
    if (!written) {
        RemoveQuietly(jsonFile);
        RemoveQuietly(hashFile);
        return fail(written.error());
    }
    TryAppendUpdateHistoryRecord({name + "_" + validHotResVersion, hashName});
    AAResources::AddLog("SetUpdateHistory write catalog 1, " + jsonName + " " + hashName);
}

void AAHotUpdateManager::TryAppendUpdateHistoryRecord(UpdateRecord record) {
    bool replaced = false;
    for (auto& r : updateHistory.records) {
        if (r.hotResId == record.hotResId) {
            r = record;
            replaced = true;
            break;
        }
    }
    if (!replaced) updateHistory.records.push_back(std::move(record));
    SaveUpdateHistory();
}

bool AAHotUpdateManager::ReadHotResInfo() {
    auto asset = AAResources::LoadAsset(hotResInfoSaveKey);
    if (!asset) {
        kx::Log::Error(logTag + " Hot resources info file is missing!");
        AAResources::AddLog("ReadHotResInfo -1, no " + hotResInfoSaveKey);
        return false;
    }
    std::string text = asset->text();
    AAResources::UnloadAsset(asset);
    try {
        auto info = kx::Json::FromJson<HotResInfo>(text);
        updatedVersionJson = text;
        validConfigCode = info.config_code;
        validHotResVersion = info.hot_res_version;
        contentVersion = info.content_version;
        AAResources::AddLog("ReadHotResInfo 1, " + contentVersion + " " + validHotResVersion);
        return true;
    } catch (const std::exception& e) {
        kx::Log::Error(logTag + " Hot resources info file format error!");
        AAResources::AddLog("ReadHotResInfo -1, " + std::string(e.what()));
        return false;
    }
}

}  // namespace Skarnel
