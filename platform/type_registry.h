// Run-time type information: component factories, deep-copy support and settable properties
// (name, type, access, markers) for templates and setter injection. Types register once per
// process, by the runtime itself or by loaded extensions.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/component.h"
#include "platform/errors.h"

namespace kx {

enum class PropertyAccess { Public, Protected, Private };

struct TypeInfo;

// A marker value: texts are kept as std::string, so "name" and std::string("name") compare alike.
template <class V>
std::any AttributeValue(V&& value) {
    if constexpr (std::is_convertible_v<V, std::string_view> && !std::is_same_v<std::decay_t<V>, std::nullptr_t>)
        return std::any(std::string(std::string_view(value)));
    else
        return std::any(std::forward<V>(value));
}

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
    // Sets the property from a boxed value of its exact type; false, and nothing set, otherwise.
    std::function<bool(void* target, const std::any& value)> setAny;
    std::function<void(void* target, const CopyRemap& remap)> remap;  // only for handle properties

    const TypeInfo* declaringType = nullptr;
    // Markers with values (attribute objects such as an injection marker), in declaration order.
    std::vector<std::any> attributes;

    bool HasMarker(std::string_view marker) const;
    // Sets the property of target from a boxed value. Throws InvalidArgumentError naming the
    // property and both types when the value has another type than the property.
    void SetValue(void* target, const std::any& value) const;
};

// A constructor of a registered type: its parameter types with one marker per parameter (empty
// where none), its own markers, and a way to call it where it can be called from outside.
struct ConstructorInfo {
    PropertyAccess access = PropertyAccess::Public;
    std::vector<std::type_index> parameterTypes;
    std::vector<std::any> parameterAttributes;
    std::vector<std::any> attributes;
    // Builds the object as a std::shared_ptr<T> in a std::any; throws InvalidArgumentError for
    // arguments of other number or types.
    std::function<std::any(std::span<const std::any> args)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::vector<PropertyInfo> properties;
    // In registration order; a type without one counts as abstract.
    std::vector<ConstructorInfo> constructors;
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
    using Owner = T;

    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    // A member of T or of one of its bases (registered as T's own).
    template <class F, class B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Property(std::string name, F B::*member, PropertyAccess access = PropertyAccess::Public,
                          std::vector<std::string> markers = {}) {
        PropertyInfo p;
        p.name = std::move(name);
        p.type = typeid(F);
        p.access = access;
        p.markers = std::move(markers);
        p.declaringType = &m_info;
        p.typeName = PropertyCodec<F>::name;
        p.setFromJson = [member](void* t, const nlohmann::json& j, const ReferenceResolver& refs) {
            PropertyCodec<F>::FromJson(static_cast<T*>(t)->*member, j, refs);
        };
        if constexpr (requires(F& f, const CopyRemap& r) { PropertyCodec<F>::Remap(f, r); }) {
            p.remap = [member](void* t, const CopyRemap& r) { PropertyCodec<F>::Remap(static_cast<T*>(t)->*member, r); };
        }
        p.setAny = [member](void* t, const std::any& v) {
            const F* f = std::any_cast<F>(&v);
            if (f) static_cast<T*>(t)->*member = *f;
            return f != nullptr;
        };
        m_info.properties.push_back(std::move(p));
        return *this;
    }

    // A property set only from boxed values of its exact type (services held as shared pointers,
    // plain values): through a member or a setter, with its markers.
    template <class F>
        requires(!std::is_function_v<F>)
    TypeBuilder& Settable(std::string name, F T::*member, PropertyAccess access = PropertyAccess::Public,
                          std::vector<std::any> attributes = {}) {
        return AddSettable<F>(std::move(name), access, std::move(attributes),
                              [member](T& t, const F& v) { t.*member = v; });
    }
    template <class A>
    TypeBuilder& Settable(std::string name, void (T::*setter)(A), PropertyAccess access = PropertyAccess::Public,
                          std::vector<std::any> attributes = {}) {
        using F = std::remove_cvref_t<A>;
        return AddSettable<F>(std::move(name), access, std::move(attributes),
                              [setter](T& t, const F& v) { (t.*setter)(v); });
    }

    // A constructor taking P...: parameterAttributes holds one marker per parameter (empty where
    // none), attributes the constructor's own markers.
    template <class... P>
    TypeBuilder& Constructor(PropertyAccess access = PropertyAccess::Public, std::vector<std::any> parameterAttributes = {},
                             std::vector<std::any> attributes = {}) {
        ConstructorInfo c;
        c.access = access;
        c.parameterTypes = {std::type_index(typeid(P))...};
        parameterAttributes.resize(sizeof...(P));
        c.parameterAttributes = std::move(parameterAttributes);
        c.attributes = std::move(attributes);
        if constexpr (std::is_constructible_v<T, P...>)
            c.invoke = [](std::span<const std::any> args) { return Build<P...>(args, std::index_sequence_for<P...>{}); };
        m_info.constructors.push_back(std::move(c));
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
    template <class F, class Set>
    TypeBuilder& AddSettable(std::string name, PropertyAccess access, std::vector<std::any> attributes, Set set) {
        PropertyInfo p;
        p.name = std::move(name);
        p.typeName = "value";
        p.type = typeid(F);
        p.access = access;
        p.declaringType = &m_info;
        p.attributes = std::move(attributes);
        p.setAny = [set](void* t, const std::any& v) {
            const F* f = std::any_cast<F>(&v);
            if (f) set(*static_cast<T*>(t), *f);
            return f != nullptr;
        };
        m_info.properties.push_back(std::move(p));
        return *this;
    }

    template <class A>
    static const A& Argument(std::span<const std::any> args, size_t i) {
        const A* a = std::any_cast<A>(&args[i]);
        if (!a) throw InvalidArgumentError("constructor argument " + std::to_string(i) + " has another type");
        return *a;
    }
    template <class... P, size_t... I>
    static std::any Build(std::span<const std::any> args, std::index_sequence<I...>) {
        if (args.size() != sizeof...(P)) throw InvalidArgumentError("constructor takes " + std::to_string(sizeof...(P)) + " arguments");
        return std::any(std::make_shared<T>(Argument<P>(args, I)...));
    }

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
