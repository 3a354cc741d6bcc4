#include "platform/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace kx {

namespace {
std::string Demangled(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
}  // namespace

std::string QualifiedTypeName(const std::type_info& type) { return Demangled(type.name()); }
std::string QualifiedTypeName(std::type_index type) { return Demangled(type.name()); }

std::string ShortTypeName(const std::type_info& type) {
    std::string full = QualifiedTypeName(type);
    size_t angle = full.find('<');
    size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace kx
