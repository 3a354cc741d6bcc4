// A scene object: name, tag, active flag, a transform, ordered children and ordered components.
// The engine owns every object; code holds Ref<GameObject> handles.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace kx {

class Engine;

class GameObject : public SceneEntity, public std::enable_shared_from_this<GameObject> {
public:
    // Creates an active root object in the current engine.
    static Ref<GameObject> Create(std::string name = "GameObject");

    ~GameObject() override;

    const std::string& name() const { return m_name; }
    // Assigns in place: renaming to a name that fits the old one's storage allocates nothing.
    void SetName(std::string_view name) { m_name.assign(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *m_transform; }
    GameObject* parent() const { return m_parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return m_children.size(); }
    GameObject& GetChild(size_t index) const;
    const std::vector<GameObject*>& children() const { return m_children; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // Moves those of ordered that are children of this object to the end, in that order; the
    // other children keep their order before them.
    void MoveChildrenToEnd(const std::vector<GameObject*>& ordered);
    void SetAsFirstSibling();
    // Finds a descendant by a "Child/Grandchild" path; null when absent.
    GameObject* Find(std::string_view path) const;
    GameObject& root();
    bool IsChildOf(const GameObject& ancestor) const;

    // Kept across scene loads (applies to the root of this object).
    void DontDestroyOnLoad();
    bool keepAcrossScenes() const;

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

    template <class T>
    Ref<T> AddComponent();
    // Adds a component of a registered type by name; throws KeyNotFoundError for an unknown type.
    Ref<Component> AddComponent(std::string_view typeName);

    template <class T>
    Ref<T> GetComponent() const {
        for (auto& c : m_components)
            if (auto p = std::dynamic_pointer_cast<T>(c); p && !p->IsDestroyed()) return Ref<T>(p);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : m_components)
            if (auto p = std::dynamic_pointer_cast<T>(c); p && !p->IsDestroyed()) out.emplace_back(p);
        return out;
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return {};
        if (auto c = GetComponent<T>()) return c;
        for (auto* child : m_children)
            if (auto c = child->GetComponentInChildren<T>(includeInactive)) return c;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (auto* o = this; o; o = o->m_parent)
            if (auto c = o->GetComponent<T>()) return c;
        return {};
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

private:
    friend class Engine;
    friend class Component;
    friend class ObjectTemplate;
    friend class ObjectCopier;

    explicit GameObject(std::string name) : m_name(std::move(name)) {}

    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto& c : GetComponents<T>()) out.push_back(c);
        for (auto* child : m_children) child->CollectInChildren<T>(out, includeInactive);
    }
    Ref<Component> Attach(std::shared_ptr<Component> component, const TypeInfo* info);
    void ReplaceTransform(std::shared_ptr<Transform> transform);
    void UpdateActiveInHierarchy();

    Engine* m_engine = nullptr;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_keepAcrossScenes = false;
    uint64_t m_order = 0;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    Transform* m_transform = nullptr;
    std::vector<std::shared_ptr<Component>> m_components;
};

const TypeInfo* FindTypeInfo(std::type_index type);

// Grows with every change of any object's parent, of its components or of a destroyed mark, so
// a cache of what lies on or above an object holds while the version stays.
namespace detail {
extern uint64_t g_structureVersion;  // defined once, in game_object.cpp
}  // namespace detail
inline uint64_t StructureVersion() { return detail::g_structureVersion; }
void NoteStructureChanged();

template <class T>
Ref<T> GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto existing = std::dynamic_pointer_cast<T>(m_components.front())) return Ref<T>(existing);
        auto t = std::make_shared<T>();
        t->m_hasUpdate = OverridesUpdate<T>;
        t->m_hasLateUpdate = OverridesLateUpdate<T>;
        ReplaceTransform(t);
        return Ref<T>(t);
    } else {
        auto c = std::make_shared<T>();
        c->m_hasUpdate = OverridesUpdate<T>;
        c->m_hasLateUpdate = OverridesLateUpdate<T>;
        Attach(c, FindTypeInfo(typeid(T)));
        return Ref<T>(c);
    }
}

template <class T>
Ref<T> Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace kx
