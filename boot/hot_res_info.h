// The version record of a content build: the built-in "_version_info" text and the version
// text the update manager produces after a download.
#pragma once

#include <string>

#include "platform/json.h"

namespace Skarnel {

struct HotResInfo {
    std::string config_code;
    std::string hot_res_version;
    std::string content_version;
};
KX_JSON_RECORD(HotResInfo, config_code, hot_res_version, content_version)

}  // namespace Skarnel
