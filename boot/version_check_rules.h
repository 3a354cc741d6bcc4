// The version checker's decisions on version texts. A text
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

}  // namespace KXCommon
