// The registry of one SDK kind: the game code asks it for the kind's one implementation. The
// first registration wins; without one it hands out the kind's logging do-nothing implementation.
#pragma once

#include <cstddef>
#include <memory>

namespace KXCore::SDK {

// A registry's name as a template argument: SdkRegistry<ITapTap, DummyTapTap, "TapTapRegistry">.
template <size_t N>
struct RegistryName {
    constexpr RegistryName(const char (&name)[N]) {
        for (size_t i = 0; i < N; ++i) text[i] = name[i];
    }
    char text[N];
};

// The members are defined, and the eleven registries instantiated, in the sdk library only, so
// each registry's state exists once per process. Game thread only.
template <class Interface, class Fallback, RegistryName Name>
class SdkRegistry {
public:
    // The first registration wins, a null one included; later ones are refused with a line.
    static void Register(std::shared_ptr<Interface> implementation);
    // The stored implementation; without one, the do-nothing implementation, created once with a
    // warning and replaced by a later registration. Never null.
    static std::shared_ptr<Interface> Instance();

    // Test support, never called by runtime code: nothing stored, nothing registered.
    static void ResetForTests();

private:
    static std::shared_ptr<Interface> _instance;
    static bool _hasRegistered;
};

}  // namespace KXCore::SDK
