// A callback with an identity, for subscription lists that remove by the callback itself:
// two delegates are equal when they call the same free function, or the same method on the
// same object, or when one is a copy of the other (a delegate made from a callable object).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace kx {

namespace detail {
// A fresh identity for a delegate made from a callable object.
uint64_t NextDelegateSerial();
// The target of every delegate made from a callable object: its identity is its serial.
extern const char kCallableTarget;
}  // namespace detail

template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(void (*function)(Args...)) {
        if (!function) return;
        m_call = function;
        StoreMethod(function);
    }
    template <class T>
    Delegate(T* target, void (T::*method)(Args...)) {
        if (!target || !method) return;
        m_call = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        m_target = target;
        StoreMethod(method);
    }
    // Any other callable; an empty std::function gives an empty delegate. A lambda without
    // captures counts as its function, so every delegate made from it is equal.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && std::is_invocable_v<F&, Args...>)
    Delegate(F&& callable) {
        if constexpr (std::is_convertible_v<F, void (*)(Args...)>) {
            auto* function = static_cast<void (*)(Args...)>(callable);
            m_call = function;
            StoreMethod(function);
        } else {
            m_call = std::forward<F>(callable);
            if (!m_call) return;
            m_target = &detail::kCallableTarget;
            StoreMethod(detail::NextDelegateSerial());
        }
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }
    void operator()(Args... args) const { m_call(std::forward<Args>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.m_target == b.m_target && a.m_method == b.m_method;
    }

private:
    template <class M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= sizeof(m_method));
        std::memcpy(m_method.data(), &method, sizeof(M));
    }

    std::function<void(Args...)> m_call;
    const void* m_target = nullptr;
    std::array<unsigned char, 16> m_method{};  // the function, the method or the serial
};

}  // namespace kx
