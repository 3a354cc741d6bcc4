#include "platform/type_registry.h"

#include <algorithm>

#include "platform/property_codec.h"
#include "platform/transform.h"
#include "platform/type_name.h"

namespace kx {

bool PropertyInfo::HasMarker(std::string_view marker) const {
    return std::find(markers.begin(), markers.end(), marker) != markers.end();
}

void PropertyInfo::SetValue(void* target, const std::any& value) const {
    if (!setAny) throw InvalidArgumentError("property " + name + " cannot be set from a value");
    if (!setAny(target, value))
        throw InvalidArgumentError("property " + name + " takes " + QualifiedTypeName(type) + ", not " +
                                   (value.has_value() ? QualifiedTypeName(value.type()) : std::string("an empty value")));
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view n) const {
    for (auto* t = this; t; t = t->base)
        for (auto& p : t->properties)
            if (p.name == n) return &p;
    return nullptr;
}

std::vector<const PropertyInfo*> TypeInfo::AllProperties() const {
    std::vector<const PropertyInfo*> out;
    for (auto* t = this; t; t = t->base)
        for (auto& p : t->properties) out.push_back(&p);
    return out;
}

const std::function<void(Component&, const std::any&)>* TypeInfo::FindMessage(std::string_view n) const {
    for (auto* t = this; t; t = t->base)
        if (auto it = t->messages.find(n); it != t->messages.end()) return &it->second;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry* registry = [] {
        static TypeRegistry r;
        r.Register<Transform>("Transform")
            .Property("localPosition", &Transform::localPosition)
            .Property("localEulerAngles", &Transform::localEulerAngles)
            .Property("localScale", &Transform::localScale);
        return &r;
    }();
    return *registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_byName.find(name); it != m_byName.end()) {
        if (it->second->type != type) throw InvalidArgumentError("type name " + name + " is registered for another type");
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    auto* raw = info.get();
    m_byName.emplace(name, std::move(info));
    m_byType.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Require(std::string_view name) const {
    if (auto* t = Find(name)) return *t;
    throw KeyNotFoundError("unknown component type \"" + std::string(name) + "\"");
}

std::vector<std::string> TypeRegistry::Names() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (auto& [n, _] : m_byName) out.push_back(n);
    return out;
}

void TypeRegistry::Remove(std::string_view name) {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(name);
    if (it == m_byName.end()) return;
    if (auto t = m_byType.find(it->second->type); t != m_byType.end() && t->second == it->second.get()) m_byType.erase(t);
    m_byName.erase(it);
}

GameObject* ResolveTemplateObject(const nlohmann::json& j, const ReferenceResolver& refs) {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || !j.contains("ref")) throw FormatError("a reference must be {\"ref\": path}");
    auto path = j.at("ref").get<std::string>();
    GameObject* o = refs.ResolveObject(path);
    if (!o) throw KeyNotFoundError("reference to a missing object \"" + path + "\"");
    return o;
}

Component* ResolveTemplateComponent(const nlohmann::json& j, const ReferenceResolver& refs) {
    GameObject* o = ResolveTemplateObject(j, refs);
    if (!o) return nullptr;
    if (!j.contains("component")) throw FormatError("a component reference needs \"component\"");
    auto typeName = j.at("component").get<std::string>();
    const TypeInfo& info = TypeRegistry::Instance().Require(typeName);
    for (auto& c : o->components())
        if (!c->IsDestroyed() && c->typeInfo())
            for (auto* t = c->typeInfo(); t; t = t->base)
                if (t == &info) return c.get();
    throw KeyNotFoundError("object \"" + j.at("ref").get<std::string>() + "\" has no " + typeName + " component");
}

}  // namespace kx
