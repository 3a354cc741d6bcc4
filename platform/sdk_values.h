// Parameter maps of SDK events as the SDK wrappers take them: names to texts, numbers or
// booleans (or none), enumerated in key order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace kx {

using SdkValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;
using SdkMap = std::map<std::string, SdkValue>;

}  // namespace kx
