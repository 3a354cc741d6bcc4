// The SDK adapters' start-up registrations, added as start-up hooks in their fixed order, so
// each engine registers every shipped adapter once, right after its first scene load.
#pragma once

namespace KXCore::SDK::Adapters {

// Adds the hooks once (later calls do nothing); game thread. Order: rewarded ads, account recovery, app log,
// conversion tracking, install attribution, device identifiers, WeChat.
void AddStartupRegistrations();

// Test support, never called by runtime code: removes the hooks again.
void RemoveStartupRegistrationsForTests();

}  // namespace KXCore::SDK::Adapters
