// Field-by-field reading of stored and received records: one bad field keeps its value and is
// logged, the others are still read.
#pragma once

#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/log.h"

namespace Skarnel {

// Throws kx::JsonError unless j is an object.
inline void RequireObject(const kx::Json::Value& j) {
    if (!j.is_object()) throw kx::JsonError(std::string("expected an object, got ") + j.type_name());
}

// Absent or null keeps the field. A value of the wrong type keeps it too, logs a warning naming
// owner and field, and gives false.
template <class T>
bool ReadFieldOrKeep(const kx::Json::Value& object, const char* name, T& field, std::string_view owner) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    try {
        field = kx::Json::FromValue<T>(*it);
        return true;
    } catch (const kx::JsonError& e) {
        kx::Log::Warning(std::string(owner) + " field '" + name + "': " + e.what() + "; kept its value");
        return false;
    }
}

}  // namespace Skarnel
