// The host as a loaded extension module sees it. A module exports the C entry point
// kx_extension_main(ExtensionHost*) and registers its component types there; the types take
// effect only once every module of the set it is loaded with has loaded. It may also carry a
// metadata blob naming what it provides and needs, in its ".kx_metadata" section, which the
// loader reads before mapping it.
//
// One instance of every process-wide object. The runtime's state (the locator's main context,
// the event hub's subscriber lists, singletons and the routine host, the UI manager, the SDK
// registries, the main-thread queue, the type registry, static facades) is defined once, in a
// .cpp file of a host library (kx_platform, kx_foundation, kx_request, kx_ui, kx_sdk). A host
// program links those libraries in whole and exports their symbols (kx_code_host); a module
// links none of them (kx_extension_module) and reaches every such object through the dynamic
// loader, so host and modules share the host's one copy. The headers a module compiles only
// declare that state: no inline variables or `inline static` data members holding state, no
// function-local statics in inline functions or templates; per-type state of a template lives
// in a host-side table keyed by the type.
//
// The loader holds modules to this before mapping them (CodeLoader::CheckModules):
// - a module whose symbol tables (dynamic or full, so a hidden copy counts too) define writable
//   data under a name the host exports carries its own copy of host state and is refused.
//   Functions, template instantiations, constants, vtables and type information that both
//   carry are not state and load; so does state of the C++ library's own headers;
// - a module that references a symbol the host does not export is refused, naming the symbol.
// A module may also export kx_extension_instance (KX_EXTENSION_INSTANCE) answering the address
// of a named process-wide object as it sees it, for checks that it is the host's own.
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

// Optional probe: the address of the named process-wide object as the module sees it, or
// nullptr for a name it does not know.
using ExtensionInstanceProbe = const void* (*)(const char* object);
inline constexpr const char* ExtensionInstanceSymbol = "kx_extension_instance";

}  // namespace kx

// Declares the module's metadata blob (JSON text, see CodeMetadata).
#define KX_EXTENSION_METADATA(json) \
    extern "C" __attribute__((used, section(".kx_metadata"))) const char kx_extension_metadata[] = json

// Defines the module's entry point: KX_EXTENSION_MAIN(host) { ...; return 0; }
#define KX_EXTENSION_MAIN(host) \
    extern "C" __attribute__((visibility("default"))) int kx_extension_main(::kx::ExtensionHost* host)

// Defines the module's instance probe: KX_EXTENSION_INSTANCE(object) { return ...; }
#define KX_EXTENSION_INSTANCE(object) \
    extern "C" __attribute__((visibility("default"))) const void* kx_extension_instance(const char* object)
