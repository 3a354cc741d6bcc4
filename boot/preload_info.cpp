#include "boot/preload_info.h"

#include <algorithm>

#include "platform/json.h"
#include "platform/resources.h"

namespace Skarnel {

KX_JSON_RECORD(PreloadInfo, testDevices)

bool PreloadInfo::IsTestDevice(std::string_view did) const {
    return std::find(testDevices.begin(), testDevices.end(), did) != testDevices.end();
}

std::optional<PreloadInfo> PreloadInfo::Load(std::string_view path) {
    auto text = kx::Resources::LoadText(path);
    if (!text) return std::nullopt;
    return kx::Json::FromJson<PreloadInfo>(*text);
}

}  // namespace Skarnel
