// The body of the "APP_INFO" request that asks the backend for the application information.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json.h"

namespace Skarnel {

struct AppInfoPostData {
    std::string opType = "APP_INFO";
    std::string clientVersion;
    std::string contentVersion;
    std::string os = "android";
    int channelID = 10;
    std::string bundleID;
    std::string gameID;
    std::string playerID;
    std::int64_t timestamp = 0;

    // The values this client sends: application version and identifier, content version, the
    // game id setting, the player id and a fresh request timestamp.
    static AppInfoPostData Create();
};
KX_JSON_RECORD(AppInfoPostData, opType, clientVersion, contentVersion, os, channelID, bundleID, gameID, playerID,
               timestamp)

}  // namespace Skarnel
