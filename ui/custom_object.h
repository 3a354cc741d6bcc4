// The game code's payload on a list item: a shared, type-tagged box compared by identity.
// Values are boxed with Box; a shared object is carried as it is. As<T> gives T's default
// value for an empty box and throws kx::InvalidCastError for a box of another type.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/errors.h"

namespace Orvanta::UI {

class CustomObject {
public:
    CustomObject() = default;
    // Shares an object of the game code; As<std::shared_ptr<T>> gives it back.
    template <class T>
    CustomObject(std::shared_ptr<T> object) : m_type(&typeid(T)), m_ptr(std::move(object)) {
        if (!m_ptr) m_type = nullptr;
    }
    // Boxes a value; As<T> gives a copy of it.
    template <class T>
    static CustomObject Box(T value) {
        return CustomObject(std::make_shared<std::decay_t<T>>(std::move(value)));
    }

    bool HasValue() const { return m_ptr != nullptr; }
    explicit operator bool() const { return HasValue(); }
    // The boxed type; typeid(void) for an empty box.
    const std::type_info& type() const { return m_type ? *m_type : typeid(void); }

    template <class T>
    T As() const {
        if (!m_ptr) return T{};
        if constexpr (IsSharedPtr<T>::value) {
            using U = typename T::element_type;
            CheckType(typeid(std::remove_const_t<U>));
            return std::static_pointer_cast<U>(m_ptr);
        } else {
            CheckType(typeid(T));
            return *static_cast<const T*>(m_ptr.get());
        }
    }

    // Identity: two boxes are equal when they hold the same object (or are both empty).
    friend bool operator==(const CustomObject& a, const CustomObject& b) { return a.m_ptr == b.m_ptr; }

private:
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class U>
    struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

    void CheckType(const std::type_info& wanted) const {
        if (*m_type != wanted)
            throw kx::InvalidCastError(std::string("custom object of type ") + m_type->name() +
                                       " is not a " + wanted.name());
    }

    const std::type_info* m_type = nullptr;
    std::shared_ptr<void> m_ptr;
};

}  // namespace Orvanta::UI
