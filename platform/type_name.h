// Readable type names from the compiler's type information.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace kx {

// "KXCommon::ServiceRequest" for that class.
std::string QualifiedTypeName(const std::type_info& type);
std::string QualifiedTypeName(std::type_index type);
// "ServiceRequest": the name without namespaces and template arguments' namespaces kept.
std::string ShortTypeName(const std::type_info& type);

}  // namespace kx
