// Weak handles to scene objects and components. A handle to a destroyed object tests
// false everywhere ("absent"); the memory itself is freed by the engine at frame end.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/errors.h"

namespace kx {

// Base of everything a Ref can point to: carries the destroyed mark.
class SceneEntity {
public:
    virtual ~SceneEntity() = default;
    bool IsDestroyed() const { return m_destroyed; }

protected:
    SceneEntity() = default;
    SceneEntity(const SceneEntity&) {}
    SceneEntity& operator=(const SceneEntity&) { return *this; }

private:
    friend class Engine;
    friend class GameObject;
    friend class AssetStore;
    bool m_destroyed = false;
    bool m_destroyWatched = false;  // counted by the engine when destroyed (Engine::WatchDestroy)
};

struct MissingReferenceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : m_ptr(p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_ptr(other.Weak()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::shared_ptr<U>& p) : m_ptr(std::shared_ptr<T>(p)) {}

    std::shared_ptr<T> lock() const {
        auto p = m_ptr.lock();
        return (p && !p->IsDestroyed()) ? p : nullptr;
    }
    T* get() const {
        auto p = m_ptr.lock();
        return (p && !p->IsDestroyed()) ? p.get() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReferenceError("reference to a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }

    // Two absent handles are equal, as are two handles to the same live object.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(m_ptr.lock()));
    }
    const std::weak_ptr<T>& Weak() const { return m_ptr; }
    void Reset() { m_ptr.reset(); }

private:
    std::weak_ptr<T> m_ptr;
};

}  // namespace kx
