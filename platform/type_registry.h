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

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/errors.h"
#include "platform/game_object.h"
#include "platform/math.h"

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

// Converts property values between JSON, boxed values and the field's own type.
template <class F>
struct PropertyCodec;

#define KX_SIMPLE_PROPERTY_CODEC(T, NAME)                                               \
    template <>                                                                         \
    struct PropertyCodec<T> {                                                           \
        static constexpr const char* name = NAME;                                       \
        static void FromJson(T& out, const nlohmann::json& j, const ReferenceResolver&) { \
            out = j.get<T>();                                                           \
        }                                                                               \
    };
KX_SIMPLE_PROPERTY_CODEC(int, "int")
KX_SIMPLE_PROPERTY_CODEC(int64_t, "long")
KX_SIMPLE_PROPERTY_CODEC(float, "float")
KX_SIMPLE_PROPERTY_CODEC(double, "double")
KX_SIMPLE_PROPERTY_CODEC(bool, "bool")
KX_SIMPLE_PROPERTY_CODEC(std::string, "string")
KX_SIMPLE_PROPERTY_CODEC(std::vector<std::string>, "string[]")
KX_SIMPLE_PROPERTY_CODEC(std::vector<int>, "int[]")
KX_SIMPLE_PROPERTY_CODEC(std::vector<float>, "float[]")
#undef KX_SIMPLE_PROPERTY_CODEC

template <>
struct PropertyCodec<Vector2> {
    static constexpr const char* name = "Vector2";
    static void FromJson(Vector2& out, const nlohmann::json& j, const ReferenceResolver&) {
        out = {j.at(0).get<float>(), j.at(1).get<float>()};
    }
};
template <>
struct PropertyCodec<Vector3> {
    static constexpr const char* name = "Vector3";
    static void FromJson(Vector3& out, const nlohmann::json& j, const ReferenceResolver&) {
        out = {j.at(0).get<float>(), j.at(1).get<float>(), j.size() > 2 ? j.at(2).get<float>() : 0.f};
    }
};
template <>
struct PropertyCodec<Color> {
    static constexpr const char* name = "Color";
    static void FromJson(Color& out, const nlohmann::json& j, const ReferenceResolver&) {
        out = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.size() > 3 ? j.at(3).get<float>() : 1.f};
    }
};

// A reference in a template: {"ref": "Child/Path"} for an object, plus "component": "Type"
// for a component on it; "" is the template root; null is no reference.
GameObject* ResolveTemplateObject(const nlohmann::json& j, const ReferenceResolver& refs);
Component* ResolveTemplateComponent(const nlohmann::json& j, const ReferenceResolver& refs);

template <class T>
struct PropertyCodec<Ref<T>> {
    static constexpr const char* name = "ref";
    static void FromJson(Ref<T>& out, const nlohmann::json& j, const ReferenceResolver& refs) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            GameObject* o = ResolveTemplateObject(j, refs);
            out = o ? o->ref() : Ref<GameObject>();
        } else {
            Component* c = ResolveTemplateComponent(j, refs);
            T* t = dynamic_cast<T*>(c);
            if (c && !t) throw InvalidCastError("referenced component has another type");
            out = t ? RefTo(*t) : Ref<T>();
        }
    }
    static void Remap(Ref<T>& value, const CopyRemap& remap) {
        auto* p = value.get();
        if (!p) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* o = remap.MapObject(p)) value = o->ref();
        } else {
            if (auto* c = remap.MapComponent(p)) value = RefTo(*static_cast<T*>(c));
        }
    }
};

template <class T>
struct PropertyCodec<std::vector<Ref<T>>> {
    static constexpr const char* name = "ref[]";
    static void FromJson(std::vector<Ref<T>>& out, const nlohmann::json& j, const ReferenceResolver& refs) {
        out.clear();
        for (auto& item : j) {
            Ref<T> r;
            PropertyCodec<Ref<T>>::FromJson(r, item, refs);
            out.push_back(r);
        }
    }
    static void Remap(std::vector<Ref<T>>& value, const CopyRemap& remap) {
        for (auto& r : value) PropertyCodec<Ref<T>>::Remap(r, remap);
    }
};

template <class F>
concept EnumProperty = std::is_enum_v<F>;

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
        if constexpr (std::is_enum_v<F>) {
            p.typeName = "enum";
            p.setFromJson = [member](void* t, const nlohmann::json& j, const ReferenceResolver&) {
                static_cast<T*>(t)->*member = static_cast<F>(j.get<int>());
            };
        } else {
            p.typeName = PropertyCodec<F>::name;
            p.setFromJson = [member](void* t, const nlohmann::json& j, const ReferenceResolver& refs) {
                PropertyCodec<F>::FromJson(static_cast<T*>(t)->*member, j, refs);
            };
            if constexpr (requires(F& f, const CopyRemap& r) { PropertyCodec<F>::Remap(f, r); }) {
                p.remap = [member](void* t, const CopyRemap& r) { PropertyCodec<F>::Remap(static_cast<T*>(t)->*member, r); };
            }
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
