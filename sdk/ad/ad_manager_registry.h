// The process-wide rewarded-ad manager: the registration of highest priority wins (the first of
// equal ones); without one the fallback DummyAdManager is handed out. Game thread only.
#pragma once

#include <memory>

#include "sdk/ad/ad_manager.h"

namespace KXCore::SDK::Ad {

class AdManagerRegistry {
public:
    // Keeps the manager when nothing is registered yet or its priority is higher than the
    // registered one; otherwise logs and changes nothing. A null manager is refused with a warning.
    static void Register(std::shared_ptr<IAdManager> manager, int priority);
    // The registered manager; without one, a DummyAdManager created once with a warning and
    // replaced by any later registration. Never null.
    static std::shared_ptr<IAdManager> Instance();
    // Whether a registration was accepted.
    static bool IsRegistered();

    // Test support, never called by runtime code: nothing stored, nothing registered.
    static void ResetForTests();
};

}  // namespace KXCore::SDK::Ad
