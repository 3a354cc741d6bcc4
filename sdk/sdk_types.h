// Value types shared by the SDK interfaces: the parameter maps of tracking events.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace KXCore::SDK {

// One value of an event's parameters: a text, a number or a boolean (or none).
using SdkValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;
// An event's parameters by name, enumerated in key order.
using SdkMap = std::map<std::string, SdkValue>;

}  // namespace KXCore::SDK
