// Ordering of dotted version texts ("1.2.8") for the version check and the content minimum.
// Parts are compared as whole numbers from the left; a missing part counts as 0.
#pragma once

#include <string_view>

namespace Skarnel {

enum class VersionOrder {
    Below = -1,
    Equal = 0,
    Above = 1,
    NotComparable = 2,  // one of the texts is not a dotted list of decimal numbers
};

class VersionCompareUtil {
public:
    // An empty text has no parts and ranks with "0". A part that is empty or holds anything but
    // the digits 0-9 makes the pair NotComparable (logged as a warning); numbers of any length
    // compare exactly.
    static VersionOrder CompareVersion(std::string_view version1, std::string_view version2);
};

}  // namespace Skarnel
