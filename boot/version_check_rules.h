// The version checker's decisions on version texts and its download progress text. A text
// that cannot be compared never throws: the client check counts it as no upgrade (logged),
// the content check as below the minimum.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace KXCommon {

// True when latest is not empty and ranks above installed.
bool ClientNeedsUpdate(std::string_view latest, std::string_view installed);
// True when the content version ranks at or above the minimum.
bool ContentVersionReachesMinimum(std::string_view contentVersion, std::string_view minimum);
// Progress ratio downloaded / max(total, 0.001).
double DownloadProgressRatio(int64_t downloaded, int64_t total);
// "{0}/{1}(MB) {2:P1}   speed {3:F2}MB" with the megabytes to one decimal.
std::string DownloadProgressText(int64_t downloaded, int64_t total, double speedMBps);

}  // namespace KXCommon
