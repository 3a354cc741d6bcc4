// The shipped list of test devices (resource "PreloadInfo", JSON {"testDevices": [...]}).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Skarnel {

struct PreloadInfo {
    std::vector<std::string> testDevices;

    // Exact, case-sensitive match against the list.
    bool IsTestDevice(std::string_view did) const;

    // The resource; nothing when it is missing. A malformed one throws kx::JsonError.
    static std::optional<PreloadInfo> Load(std::string_view path = "PreloadInfo");
};

}  // namespace Skarnel
