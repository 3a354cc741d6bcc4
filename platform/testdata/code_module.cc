// One extension module source, built in several variants for the code loader tests (the .cc
// ending keeps it out of kx_platform). Each variant is chosen by one KX_MODULE_* definition.
#include <stdexcept>
#include <string_view>

#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/property_codec.h"
#include "platform/testdata/fixture_state.h"
#include "platform/type_registry.h"

namespace {

struct Widget : kx::Component {
    int m_Size = 1;
    std::string m_Label;
};

[[maybe_unused]] void RegisterWidget(kx::ExtensionHost* host, const char* name) {
    host->RegisterType<Widget>(name, [](kx::TypeBuilder<Widget>& t) {
        t.Property("m_Size", &Widget::m_Size).Property("m_Label", &Widget::m_Label);
    });
}

}  // namespace

#if defined(KX_MODULE_OK)
KX_EXTENSION_METADATA(R"({"module":"Fixture.Widgets","provides":["Fixture.Widget"],"needs":["Host.Base"]})");
KX_EXTENSION_MAIN(host) {
    RegisterWidget(host, "Fixture.Widget");
    return 0;
}
// The host's objects as this module sees them; the constant is one both carry.
KX_EXTENSION_INSTANCE(object) {
    const std::string_view name = object;
    if (name == "TypeRegistry") return &kx::TypeRegistry::Instance();
    if (name == "sharedName") return kx_fixture::sharedName;
    return nullptr;
}
#elif defined(KX_MODULE_PLAIN)  // no metadata: provides its load name, needs nothing
KX_EXTENSION_MAIN(host) {
    RegisterWidget(host, "Fixture.PlainWidget");
    return 0;
}
#elif defined(KX_MODULE_NO_ENTRY)
KX_EXTENSION_METADATA(R"({"module":"Fixture.NoEntry"})");
extern "C" __attribute__((visibility("default"))) int kx_extension_start(kx::ExtensionHost*) { return 0; }
#elif defined(KX_MODULE_UNMET_NEEDS)
KX_EXTENSION_METADATA(R"({"module":"Fixture.Needy","needs":["Host.Base","Nothing.Provides.This"]})");
KX_EXTENSION_MAIN(host) {
    RegisterWidget(host, "Fixture.NeedyWidget");
    return 0;
}
#elif defined(KX_MODULE_REFUSES)
KX_EXTENSION_METADATA(R"({"module":"Fixture.Refuses"})");
KX_EXTENSION_MAIN(host) {
    RegisterWidget(host, "Fixture.RefusedWidget");
    return 7;
}
#elif defined(KX_MODULE_THROWS)
KX_EXTENSION_METADATA(R"({"module":"Fixture.Throws"})");
struct ModuleError : std::runtime_error { using std::runtime_error::runtime_error; };
KX_EXTENSION_MAIN(host) {
    RegisterWidget(host, "Fixture.ThrownWidget");
    throw ModuleError("fixture setup broke");
}
#elif defined(KX_MODULE_BAD_METADATA)
KX_EXTENSION_METADATA(R"({"module":"Fixture.Bad","needs":"Host.Base"})");
KX_EXTENSION_MAIN(host) {
    RegisterWidget(host, "Fixture.BadWidget");
    return 0;
}
#elif defined(KX_MODULE_BAD_REGISTRATION)  // fails only once its types are registered
KX_EXTENSION_METADATA(R"({"module":"Fixture.BadRegistration"})");
struct ModuleError : std::runtime_error { using std::runtime_error::runtime_error; };
KX_EXTENSION_MAIN(host) {
    RegisterWidget(host, "Fixture.FineWidget");
    host->RegisterType<Widget>("Fixture.BrokenWidget", [](kx::TypeBuilder<Widget>&) {
        throw ModuleError("property table broke");
    });
    return 0;
}
#elif defined(KX_MODULE_UNDEFINED_SYMBOL)
namespace kx {
int FunctionNoHostHas();
}
KX_EXTENSION_MAIN(host) {
    (void)host;
    return kx::FunctionNoHostHas();
}
#elif defined(KX_MODULE_OWN_STATE) || defined(KX_MODULE_OWN_HIDDEN_STATE)  // the second built hidden
KX_EXTENSION_MAIN(host) {
    RegisterWidget(host, "Fixture.CountingWidget");
    return kx_fixture::sharedCounter++;
}
#endif
