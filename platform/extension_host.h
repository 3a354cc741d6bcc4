// The host as a loaded extension module sees it. A module exports the C entry point
// kx_extension_main(ExtensionHost*) and registers its component types there; the types take
// effect only once every module of the set it is loaded with has loaded. It may also carry a
// metadata blob naming what it provides and needs, in its ".kx_metadata" section, which the
// loader reads before mapping it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/type_registry.h"

namespace kx {

class ExtensionHost {
public:
    virtual ~ExtensionHost() = default;

    // The name the module was loaded under.
    virtual const std::string& moduleName() const = 0;

    // Adds component type T under name; configure declares its properties and messages.
    template <class T>
    void RegisterType(std::string name, std::function<void(TypeBuilder<T>&)> configure = {}) {
        auto registration = [name, configure = std::move(configure)](TypeRegistry& registry) {
            TypeBuilder<T> builder = registry.Register<T>(name);
            if (configure) configure(builder);
        };
        AddType(std::move(name), std::move(registration));
    }

protected:
    virtual void AddType(std::string name, std::function<void(TypeRegistry&)> registration) = 0;
};

// Entry point: returns 0 when the module is ready, anything else refuses the load.
using ExtensionMain = int (*)(ExtensionHost*);
inline constexpr const char* ExtensionMainSymbol = "kx_extension_main";
inline constexpr const char* ExtensionMetadataSection = ".kx_metadata";

}  // namespace kx

// Declares the module's metadata blob (JSON text, see CodeMetadata).
#define KX_EXTENSION_METADATA(json) \
    extern "C" __attribute__((used, section(".kx_metadata"))) const char kx_extension_metadata[] = json

// Defines the module's entry point: KX_EXTENSION_MAIN(host) { ...; return 0; }
#define KX_EXTENSION_MAIN(host) \
    extern "C" __attribute__((visibility("default"))) int kx_extension_main(::kx::ExtensionHost* host)
