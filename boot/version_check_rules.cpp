/*
 * Turns the order found by VersionCompareUtil into yes-or-no answers. Both functions pass the
 * version under test first, so Above speaks for latest or for the content version.
 */
#include "boot/version_check_rules.h"

#include <algorithm>

#include "boot/version_compare_util.h"
#include "platform/log.h"

namespace KXCommon {

using Skarnel::VersionCompareUtil;
using Skarnel::VersionOrder;

bool ClientNeedsUpdate(std::string_view latest, std::string_view installed) {
    // Answered before the comparison, so an empty latest leaves no log line.
    if (latest.empty()) return false;
    auto order = VersionCompareUtil::CompareVersion(latest, installed);
    if (order == VersionOrder::NotComparable) {
        kx::Log::Info("[VER] client version not comparable, no upgrade: latest=\"" + std::string(latest) +
                      "\" installed=\"" + std::string(installed) + "\"");
        return false;
    }
    return order == VersionOrder::Above;
}

bool ContentVersionReachesMinimum(std::string_view contentVersion, std::string_view minimum) {
    auto order = VersionCompareUtil::CompareVersion(contentVersion, minimum);
    if (order == VersionOrder::NotComparable) {
        kx::Log::Info("[VER] content version not comparable with the minimum: \"" + std::string(contentVersion) +
                      "\" vs \"" + std::string(minimum) + "\"");
        return false;
    }
    return order == VersionOrder::Above || order == VersionOrder::Equal;
}

}  // namespace KXCommon
