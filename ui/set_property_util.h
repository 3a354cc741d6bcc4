// Assign-if-changed helpers for property setters that mark a graphic or layout dirty only on a
// real change. SetClass compares handles by the object they reach (two absent ones are equal);
// SetStruct compares values with ==.
#pragma once

#include <memory>

#include "platform/ref.h"

namespace Orvanta::UI {

struct SetPropertyUtil {
    template <class T>
    static bool SetClass(kx::Ref<T>& current, const kx::Ref<T>& value) {
        if (current == value) return false;
        current = value;
        return true;
    }
    template <class T>
    static bool SetClass(std::shared_ptr<T>& current, const std::shared_ptr<T>& value) {
        if (current == value) return false;
        current = value;
        return true;
    }
    template <class T>
    static bool SetStruct(T& current, const T& value) {
        if (current == value) return false;
        current = value;
        return true;
    }
};

}  // namespace Orvanta::UI
