// The persisted record of catalog copies the content update made, oldest first. Stored as
// {"records":[{"hotResId":"...","catalogHashPathCache":"..."}]} in "kx_hot_update_history".
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

namespace Skarnel {

struct UpdateRecord {
    std::string hotResId;              // catalog name + "_" + content-resource version
    std::string catalogHashPathCache;  // catalog name + "_" + hash + ".hash"
};
KX_JSON_RECORD(UpdateRecord, hotResId, catalogHashPathCache)

struct UpdateHistory {
    std::vector<UpdateRecord> records;
};
KX_JSON_RECORD(UpdateHistory, records)

}  // namespace Skarnel
