// The boot's content update: checks and downloads the main catalog's content, records each
// newly downloaded catalog as a copy in the update history, and on failure rolls back through
// the history, newest first, down to the catalog that ships with the application.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "boot/update_history.h"
#include "platform/routine.h"

namespace Skarnel {

class AAHotUpdateManager {
public:
    static std::string testHotResPath;
    static bool downloadDepSucceeded;
    static std::string updatedVersionJson;
    static std::string validConfigCode;
    static std::string validHotResVersion;
    static std::string contentVersion;
    static std::string currCatalogCachePath;
    static const std::string logTag;
    static const std::string updateHistoryKey;
    static const std::string hotResInfoSaveKey;
    static const std::string placeholderRemotePath;
    static UpdateHistory updateHistory;
    static std::function<void()> downloadDepBeginCallback;
    static std::function<void(std::int64_t, std::int64_t)> downloadDepProgressCallback;

    // Start-up: reads the catalog settings, loads the history and drops records of other catalogs.
    static kx::Routine CheckUpdateHistory();
    static kx::Routine InitAsync(std::string remotePath, std::function<void()> begin,
                                 std::function<void(std::int64_t, std::int64_t)> progress);
    // The content update with rollback; the outcome is in downloadDepSucceeded and the fields above.
    static kx::Routine CheckAndUpdateResources(bool checkCatalogUpdates);

    // Back to the state of a fresh process.
    static void Reset();

private:
    static std::string CombineCatalogPath(const std::string& fileName);
    static void SaveUpdateHistory();
    static void TryAppendUpdateHistoryRecord(UpdateRecord record);
    static std::string GetHistoryCatalogPath(int rollbackCount, bool& isCatalogInPackage);
    static void SetUpdateHistory();
    static bool ReadHotResInfo();
    static bool IsOwnRecord(const UpdateRecord& record);

    static std::vector<UpdateRecord> tmpRecords;
};

}  // namespace Skarnel
