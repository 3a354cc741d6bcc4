// Wipes downloaded content: clears the download cache of bundles (remembering across runs when a
// clear was refused), and on the user's request deletes the update history and the catalog
// cache folder and quits, so the next start downloads everything afresh.
#pragma once

#include <string>

namespace KXCommon {

class RepairUtil {
public:
    static const std::string saveKey;

    static void TryClearAABundleCache(bool isForce);
    static void ClearAACatalogs();
};

}  // namespace KXCommon
