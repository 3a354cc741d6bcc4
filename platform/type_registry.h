// Run-time type information: component factories, deep-copy support and settable properties
// (name, type, access, markers) for templates and setter injection. Types register once per
// process, by the runtime itself or by loaded extensions.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/errors.h"

namespace kx {

enum class PropertyAccess { Public, Private };

// Resolves template references ("Child/Path") while an object tree is built or copied.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual GameObject* ResolveObject(std::string_view path) const = 0;
};

// Maps objects and components of an original tree to their copies.
class CopyRemap {
public:
    virtual ~CopyRemap() = default;
    virtual GameObject* MapObject(const GameObject* original) const = 0;
    virtual Component* MapComponent(const Component* original) const = 0;
};

struct PropertyInfo {
    std::string name;
    std::string typeName;
    std::type_index type = typeid(void);
    PropertyAccess access = PropertyAccess::Public;
    std::vector<std::string> markers;
    std::function<void(void* target, const nlohmann::json& value, const ReferenceResolver& refs)> setFromJson;
    // Sets the property from a boxed value of its exact type; throws InvalidCastError otherwise.
    std::function<void(void* target, const std::any& value)> setAny;
    std::function<void(void* target, const CopyRemap& remap)> remap;  // only for handle properties

    bool HasMarker(std::string_view marker) const;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::vector<PropertyInfo> properties;
    std::map<std::string, std::function<void(Component&, const std::any&)>, std::less<>> messages;
    std::function<std::shared_ptr<Component>()> create;
    std::function<std::shared_ptr<Component>(const Component&)> clone;

    // Own properties first, then the base type's.
    const PropertyInfo* FindProperty(std::string_view name) const;
    std::vector<const PropertyInfo*> AllProperties() const;
    const std::function<void(Component&, const std::any&)>* FindMessage(std::string_view name) const;
};

// Converts property values between JSON and the field's own type. The codecs live in
// platform/property_codec.h, which only registration code includes: a Property of a type
// without one does not compile.
template <class F>
struct PropertyCodec;

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <class F>
    TypeBuilder& Property(std::string name, F T::*member, PropertyAccess access = PropertyAccess::Public,
                          std::vector<std::string> markers = {}) {
        PropertyInfo p;
        p.name = std::move(name);
        p.type = typeid(F);
        p.access = access;
        p.markers = std::move(markers);
        p.typeName = PropertyCodec<F>::name;
        p.setFromJson = [member](void* t, const nlohmann::json& j, const ReferenceResolver& refs) {
            PropertyCodec<F>::FromJson(static_cast<T*>(t)->*member, j, refs);
        };
        if constexpr (requires(F& f, const CopyRemap& r) { PropertyCodec<F>::Remap(f, r); }) {
            p.remap = [member](void* t, const CopyRemap& r) { PropertyCodec<F>::Remap(static_cast<T*>(t)->*member, r); };
        }
        p.setAny = [member, n = p.name](void* t, const std::any& v) {
            if (auto* f = std::any_cast<F>(&v)) {
                static_cast<T*>(t)->*member = *f;
                return;
            }
            throw InvalidCastError("value for property " + n + " has another type");
        };
        m_info.properties.push_back(std::move(p));
        return *this;
    }

    // A property set through a setter, for injection of services held as shared pointers.
    template <class F>
    TypeBuilder& Injectable(std::string name, std::shared_ptr<F> T::*member) {
        PropertyInfo p;
        p.name = std::move(name);
        p.typeName = "service";
        p.type = typeid(std::shared_ptr<F>);
        p.markers = {"Injectable"};
        p.setAny = [member, n = p.name](void* t, const std::any& v) {
            if (auto* f = std::any_cast<std::shared_ptr<F>>(&v)) {
                static_cast<T*>(t)->*member = *f;
                return;
            }
            throw InvalidCastError("value for property " + n + " has another type");
        };
        m_info.properties.push_back(std::move(p));
        return *this;
    }

    // A handler reached by SendMessage under name.
    TypeBuilder& Message(std::string name, void (T::*handler)()) {
        m_info.messages[std::move(name)] = [handler](Component& c, const std::any&) { (static_cast<T&>(c).*handler)(); };
        return *this;
    }
    template <class A>
    TypeBuilder& Message(std::string name, void (T::*handler)(A)) {
        using Arg = std::remove_cvref_t<A>;
        m_info.messages[std::move(name)] = [handler](Component& c, const std::any& a) {
            (static_cast<T&>(c).*handler)(std::any_cast<Arg>(a));
        };
        return *this;
    }

    template <class B>
    TypeBuilder& Base();

    TypeInfo& info() { return m_info; }

private:
    TypeInfo& m_info;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers T under name (repeated registration of the same type returns the existing entry).
    template <class T>
    TypeBuilder<T> Register(std::string name) {
        TypeInfo& info = Add(name, typeid(T));
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>)
            info.create = [] { return Prepared(std::make_shared<T>()); };
        if constexpr (std::is_base_of_v<Component, T> && std::is_copy_constructible_v<T>)
            info.clone = [](const Component& c) { return Prepared(std::make_shared<T>(static_cast<const T&>(c))); };
        return TypeBuilder<T>(info);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // Throws KeyNotFoundError naming the type.
    const TypeInfo& Require(std::string_view name) const;
    std::vector<std::string> Names() const;
    // Withdraws the type registered under name, if any: for a load of code that is undone before
    // anything could use its types.
    void Remove(std::string_view name);

private:
    template <class T>
    static std::shared_ptr<Component> Prepared(std::shared_ptr<T> c) {
        c->m_hasUpdate = OverridesUpdate<T>;
        c->m_hasLateUpdate = OverridesLateUpdate<T>;
        return c;
    }
    TypeInfo& Add(const std::string& name, std::type_index type);
    mutable std::recursive_mutex m_mutex;
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> m_byName;
    std::map<std::type_index, TypeInfo*> m_byType;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    m_info.base = TypeRegistry::Instance().Find(typeid(B));
    return *this;
}

}  // namespace kx
