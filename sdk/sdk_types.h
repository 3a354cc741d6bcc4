// Value types shared by the SDK interfaces: the parameter maps of tracking events.
#pragma once

#include "platform/sdk_values.h"

namespace KXCore::SDK {

// One value of an event's parameters: a text, a number or a boolean (or none).
using SdkValue = kx::SdkValue;
// An event's parameters by name, enumerated in key order.
using SdkMap = kx::SdkMap;

}  // namespace KXCore::SDK
