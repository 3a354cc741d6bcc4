// Test support, never called by runtime code: returns every process-wide SDK object to its
// start (the main-thread queue, the eleven registries, the ad registry, the ad events and the
// adapters' caches).
#pragma once

namespace KXCore::SDK {

void ResetSdkForTests();

}  // namespace KXCore::SDK
