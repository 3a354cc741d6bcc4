#include "platform/game_object.h"

#include <algorithm>
#include <unordered_set>

#include "platform/canvas_group_notice.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace kx {

namespace detail {
uint64_t g_structureVersion = 1;
}  // namespace detail

void NoteStructureChanged() { ++detail::g_structureVersion; }

GameObject::~GameObject() = default;

const TypeInfo* FindTypeInfo(std::type_index type) { return TypeRegistry::Instance().Find(type); }

namespace {

// A replaced transform usually belongs to an object just made, so it sits near the back.
std::vector<Component*>::iterator FindFromBack(std::vector<Component*>& list, Component* c) {
    auto it = std::find(list.rbegin(), list.rend(), c);
    return it == list.rend() ? list.end() : std::prev(it.base());
}

void EraseFromBack(std::vector<Component*>& list, Component* c) {
    if (auto it = FindFromBack(list, c); it != list.end()) list.erase(it);
}

}  // namespace

Ref<Component> GameObject::Attach(std::shared_ptr<Component> component, const TypeInfo* info) {
    if (IsDestroyed()) throw MissingReferenceError("cannot add a component to the destroyed object '" + m_name + "'");
    component->m_gameObject = this;
    if (info) component->m_typeInfo = info;
    m_components.push_back(component);
    NoteStructureChanged();
    if (auto* t = dynamic_cast<Transform*>(component.get()); t && !m_transform) m_transform = t;
    m_engine->Register(*component);
    return Ref<Component>(component);
}

Ref<Component> GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo& info = TypeRegistry::Instance().Require(typeName);
    if (!info.create) throw InvalidArgumentError("type " + info.name + " cannot be created as a component");
    auto c = info.create();
    if (auto t = std::dynamic_pointer_cast<Transform>(c)) {
        // A transform type replaces the object's transform (a rect transform for UI objects).
        if (typeid(*m_transform) == typeid(*t)) return Ref<Component>(m_components.front());
        ReplaceTransform(t);
        return Ref<Component>(c);
    }
    return Attach(c, &info);
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> t) {
    m_transform->CopyTo(*t);
    auto old = m_components.front();
    t->m_gameObject = this;
    t->m_typeInfo = FindTypeInfo(typeid(*t));
    m_components.front() = t;
    m_transform = t.get();
    old->m_destroyed = true;
    NoteStructureChanged();
    if (old->m_destroyWatched) ++m_engine->m_watchedDestroyed;
    if (auto it = FindFromBack(m_engine->m_components, old.get()); it != m_engine->m_components.end()) *it = t.get();
    if (old->m_hasUpdate) EraseFromBack(m_engine->m_updaters, old.get());
    if (old->m_hasLateUpdate) EraseFromBack(m_engine->m_lateUpdaters, old.get());
    if (t->m_hasUpdate) m_engine->m_updaters.push_back(t.get());
    if (t->m_hasLateUpdate) m_engine->m_lateUpdaters.push_back(t.get());
    if (m_engine->m_buildDepth == 0 && m_activeInHierarchy) {
        t->m_awoken = true;
        t->Awake();
        m_engine->RunEnable(*t);
    }
    EraseFromBack(m_engine->m_startQueue, old.get());  // also when started in the start pass now running
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || IsDestroyed()) return;
    m_activeSelf = active;
    bool was = m_activeInHierarchy;
    UpdateActiveInHierarchy();
    if (was == m_activeInHierarchy || m_engine->m_buildDepth > 0) return;
    if (m_activeInHierarchy) {
        m_engine->ActivateTree(*this);
        NotifyCanvasGroupChanged(*this);
    } else {
        m_engine->DeactivateTree(*this);
    }
}

void GameObject::UpdateActiveInHierarchy() {
    m_activeInHierarchy = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    for (auto* c : m_children) c->UpdateActiveInHierarchy();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent || IsDestroyed()) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot make '" + m_name + "' a child of its own descendant.", this);
        return;
    }
    auto world = worldPositionStays ? m_transform->worldPlacement() : Transform::WorldPlacement{};
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    NoteStructureChanged();
    if (worldPositionStays) m_transform->SetWorldPlacement(world);
    bool was = m_activeInHierarchy;
    UpdateActiveInHierarchy();
    if (m_engine->m_buildDepth == 0 && was != m_activeInHierarchy) {
        if (m_activeInHierarchy)
            m_engine->ActivateTree(*this);
        else
            m_engine->DeactivateTree(*this);
    }
    auto components = m_components;
    for (auto& c : components)
        if (c->m_awoken && !c->IsDestroyed()) c->OnTransformParentChanged();
    if (m_engine->m_buildDepth == 0) NotifyCanvasGroupChanged(*this);
}

GameObject& GameObject::GetChild(size_t index) const {
    if (index >= m_children.size())
        throw IndexError("child index " + std::to_string(index) + " out of range on '" + m_name + "'");
    return *m_children[index];
}

size_t GameObject::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::SetSiblingIndex(size_t index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    std::erase(s, this);
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

void GameObject::MoveChildrenToEnd(const std::vector<GameObject*>& ordered) {
    const size_t n = ordered.size();
    if (n <= m_children.size()) {
        // Usually the last children are these already, at most a few out of place.
        const auto tail = m_children.begin() + static_cast<std::ptrdiff_t>(m_children.size() - n);
        const auto [mine, theirs] = std::mismatch(tail, m_children.end(), ordered.begin());
        if (mine == m_children.end()) return;
        std::vector<GameObject*> a(mine, m_children.end()), b(theirs, ordered.end());
        std::sort(a.begin(), a.end(), std::less<>());
        std::sort(b.begin(), b.end(), std::less<>());
        if (a == b) {  // the same children in another order
            std::copy(theirs, ordered.end(), mine);
            return;
        }
    }
    std::unordered_set<const GameObject*> moving;
    for (auto* o : ordered)
        if (o && o->m_parent == this) moving.insert(o);
    std::vector<GameObject*> out;
    out.reserve(m_children.size());
    for (auto* c : m_children)
        if (!moving.count(c)) out.push_back(c);
    for (auto* o : ordered)
        if (moving.erase(o)) out.push_back(o);
    m_children = std::move(out);
}
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : cur->m_children)
            if (c->m_name == part && !c->IsDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return *o;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (auto* p = m_parent; p; p = p->m_parent)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::DontDestroyOnLoad() { root().m_keepAcrossScenes = true; }

bool GameObject::keepAcrossScenes() const {
    const GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o->m_keepAcrossScenes;
}

void NotifyCanvasGroupChanged(GameObject& object) {
    if (object.IsDestroyed()) return;
    // By index, each component held while it runs: a handler may add or remove components or
    // children, and the notice allocates nothing.
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        std::shared_ptr<Component> c = components[i];
        if (!c->IsDestroyed()) c->OnCanvasGroupChanged();
    }
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) NotifyCanvasGroupChanged(*children[i]);
}

}  // namespace kx
