// Base of all behaviour attached to a GameObject. The engine calls the hooks: created (first
// time active), enabled, start (before the first update), update, late update, disabled,
// destroyed, application pause/focus/quit, and UI notifications. Components own routines.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ref.h"
#include "platform/routine.h"

namespace kx {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public SceneEntity, public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_activeAndEnabled; }

    // The registered type of this component, or null when its type was never registered.
    const TypeInfo* typeInfo() const { return m_typeInfo; }
    template <class T>
    Ref<T> GetComponent() const;

    // Routines owned by this component; they end when it is destroyed or its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // A handler reached by SendMessage(object, name, arg) on this instance.
    void RegisterMessage(std::string name, std::function<void(const std::any&)> handler);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformParentChanged() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class TypeRegistry;
    friend void SendMessage(GameObject& object, std::string_view name, const std::any& arg);

    GameObject* m_gameObject = nullptr;
    const TypeInfo* m_typeInfo = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_activeAndEnabled = false;
    bool m_inStartQueue = false;
    bool m_hasUpdate = true;       // false when the type keeps the empty Update
    bool m_hasLateUpdate = true;
    std::vector<uint64_t> m_routines;
    std::vector<std::pair<std::string, std::function<void(const std::any&)>>> m_messages;
};

// Whether T (or a base between T and Component) overrides the per-frame hooks.
template <class T>
constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool OverridesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

// A handle to a live component or object, from a reference to it.
template <class T>
    requires std::is_base_of_v<Component, T>
Ref<T> RefTo(T& c) {
    return Ref<T>(std::static_pointer_cast<T>(c.shared_from_this()));
}

}  // namespace kx
