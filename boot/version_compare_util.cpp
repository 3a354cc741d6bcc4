/*
 * Turns two dotted texts into lists of digit runs and compares the lists from the left until a
 * pair differs. The numbers stay text throughout, so no conversion can overflow. A text that can't
 * be split makes the whole comparison NotComparable before any part is looked at.
 */
#include "boot/version_compare_util.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"

namespace Skarnel {
namespace {

// The numbers of a version with leading zeros removed, or nothing when a part is not a number.
std::optional<std::vector<std::string_view>> SplitParts(std::string_view version) {
    // The parts are views into the caller's text, so they must not outlive it.
    std::vector<std::string_view> parts;
    // Without this exit the loop would find one empty part and reject the empty text.
    if (version.empty()) return parts;
    size_t start = 0;
    while (true) {
        size_t dot = version.find('.', start);
        std::string_view part = version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        size_t firstNonZero = part.find_first_not_of('0');
        parts.push_back(firstNonZero == std::string_view::npos ? std::string_view() : part.substr(firstNonZero));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Compares two digit texts without leading zeros by their numeric value.
int CompareNumbers(std::string_view a, std::string_view b) {
    // With leading zeros gone, more digits means a larger number: "10" beats "9" on length alone.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

VersionOrder VersionCompareUtil::CompareVersion(std::string_view version1, std::string_view version2) {
    auto parts1 = SplitParts(version1);
    auto parts2 = SplitParts(version2);
    if (!parts1 || !parts2) {
        kx::Log::Warning("[VER] cannot compare versions \"" + std::string(version1) + "\" and \"" +
                         std::string(version2) + "\"");
        return VersionOrder::NotComparable;
    }
    size_t n = std::max(parts1->size(), parts2->size());
    for (size_t i = 0; i < n; ++i) {
        std::string_view a = i < parts1->size() ? (*parts1)[i] : std::string_view();
        std::string_view b = i < parts2->size() ? (*parts2)[i] : std::string_view();
        int c = CompareNumbers(a, b);
        if (c != 0) return c < 0 ? VersionOrder::Below : VersionOrder::Above;
    }
    return VersionOrder::Equal;
}

}  // namespace Skarnel
