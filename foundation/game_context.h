// The foundation's service locator: objects registered under a key or under a type, retrieved
// again, and injected into the public properties of any registered type marked Injectable
// (setter injection). It constructs nothing. GameContext is the process-wide context with text
// keys; its state lives in the foundation library, once for the host and every code module.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/reflection_mapper.h"
#include "platform/errors.h"
#include "platform/string_hash.h"
#include "platform/type_name.h"

namespace KXCommon {

namespace detail {

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) return "\"" + std::string(std::string_view(key)) + "\"";
    else return "of type " + kx::QualifiedTypeName(typeid(K));
}

template <class K>
bool IsNullKey(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) return std::string_view(key).empty();
    else if constexpr (std::is_pointer_v<K>) return key == nullptr;
    else return false;
}

template <class K>
using KeyTable = std::conditional_t<std::is_same_v<K, std::string>,
                                    std::unordered_map<std::string, std::any, kx::StringHash, std::equal_to<>>,
                                    std::unordered_map<K, std::any>>;

}  // namespace detail

template <class TKey>
class GameContextImplBase {
public:
    GameContextImplBase() : reflectionMapper(std::make_unique<ReflectionMapper>()) {}

    // The first registration of a key or type wins; later ones are ignored. Objects are stored
    // as given: a service as its std::shared_ptr, a value boxed. An empty key or the void type
    // throws kx::InvalidArgumentError (in every operation).
    template <class T>
    void Register(const TKey& key, T object) {
        if (keyObjectValuePair.try_emplace(CheckedKey(key), Box(std::move(object))).second) ++m_version;
    }
    template <class T>
    void Register(T object) {
        if (typeObjectValuePair.try_emplace(std::type_index(typeid(T)), Box(std::move(object))).second) ++m_version;
    }

    // The object under key when it is a T, else T's default. Throws kx::KeyNotFoundError
    // naming an absent key.
    template <class T>
    T Retrieve(const TKey& key) const {
        return As<T>(Retrieve(key));
    }
    template <class T>
    T Retrieve() const {
        return As<T>(Retrieve(std::type_index(typeid(T))));
    }
    // The stored object without a type test.
    const std::any& Retrieve(const TKey& key) const {
        return Find(keyObjectValuePair, CheckedKey(key), [&] { return detail::KeyText(key); });
    }
    const std::any& Retrieve(std::type_index type) const {
        return Find(typeObjectValuePair, CheckedType(type), [&] { return kx::QualifiedTypeName(type); });
    }

    void Unregister(const TKey& key) {
        if (keyObjectValuePair.erase(CheckedKey(key))) ++m_version;
    }
    template <class T>
    void Unregister() {
        if (typeObjectValuePair.erase(std::type_index(typeid(T)))) ++m_version;
    }

    // Sets every public Injectable property of the target's run-time type, in the mapped order:
    // by its name as key, else by its declared type. Throws kx::NullReferenceError for no target,
    // kx::InvalidCastError for a name that is no key, kx::KeyNotFoundError for an absent entry,
    // kx::InvalidArgumentError for an object of the wrong type and ReflectionException for a
    // type that cannot be mapped. Properties set before a failure keep their values.
    template <class T>
    void Resolve(T* target) {
        if (!target) throw kx::NullReferenceError("Resolve: no target");
        if constexpr (std::is_polymorphic_v<T>) ResolveObject(dynamic_cast<void*>(target), typeid(*target));
        else ResolveObject(target, typeid(T));
    }
    template <class T>
    void Resolve(T& target) {
        Resolve(&target);
    }

    IReflectionMapper& mapper() { return *reflectionMapper; }

private:
    template <class T>
    static std::any Box(T object) {
        if constexpr (std::is_same_v<T, std::any>) return object;
        else return std::any(std::move(object));
    }

    template <class T>
    static T As(const std::any& object) {
        if constexpr (std::is_same_v<T, std::any>) {
            return object;
        } else {
            const T* value = std::any_cast<T>(&object);
            return value ? *value : T{};
        }
    }

    static const TKey& CheckedKey(const TKey& key) {
        if (detail::IsNullKey(key)) throw kx::InvalidArgumentError("GameContext: the key is null or empty");
        return key;
    }
    static std::type_index CheckedType(std::type_index type) {
        if (type == typeid(void)) throw kx::InvalidArgumentError("GameContext: the type is null");
        return type;
    }

    // what() names the entry for the error; it runs only on a failure.
    template <class Table, class K, class What>
    static const std::any& Find(const Table& table, const K& key, What&& what) {
        auto it = table.find(key);
        if (it == table.end()) throw kx::KeyNotFoundError("GameContext: nothing registered under " + what());
        return it->second;
    }

    void ResolveObject(void* target, const std::type_info& type) {
        // Keyed by the type's identity object: one hash of a pointer. Another object for the same
        // type (from a code module) maps to the same record.
        Found& found = m_found[&type];
        if (!found.record) found.record = &reflectionMapper->Get(std::type_index(type));
        const auto& setters = found.record->GetSetters();
        // The entries found stay valid until a registration changes the tables.
        if (found.version != m_version || found.objects.size() != setters.size()) {
            found.objects.assign(setters.size(), nullptr);
            found.version = m_version;
        }
        for (size_t i = 0; i < setters.size(); ++i) {
            const std::any*& object = found.objects[i];
            if (!object) object = &Lookup(setters[i], type);
            setters[i].propertyInfo->SetValue(target, *object);
        }
    }

    const std::any& Lookup(const ReflectedAttribute& setter, const std::type_info& type) const {
        if (!setter.name.has_value())
            return Find(typeObjectValuePair, setter.type,
                        [&] { return kx::QualifiedTypeName(setter.type) + " for property " + setter.propertyInfo->name; });
        const TKey* key = std::any_cast<TKey>(&setter.name);
        if (!key)
            throw kx::InvalidCastError("GameContext: the injection name of property " + setter.propertyInfo->name + " of " +
                                       kx::QualifiedTypeName(type) + " is a " + kx::QualifiedTypeName(setter.name.type()) +
                                       ", not a key");
        return Find(keyObjectValuePair, *key, [&] { return detail::KeyText(*key) + " for property " + setter.propertyInfo->name; });
    }

    struct Found {
        const IReflectedClass* record = nullptr;  // mapped once per context
        uint64_t version = 0;
        std::vector<const std::any*> objects;  // per setter; null until looked up
    };

    detail::KeyTable<TKey> keyObjectValuePair;
    std::unordered_map<std::type_index, std::any> typeObjectValuePair;
    std::unique_ptr<IReflectionMapper> reflectionMapper;
    uint64_t m_version = 1;
    std::unordered_map<const std::type_info*, Found> m_found;
};

class GameContextImpl : public GameContextImplBase<std::string> {};

// Static front of the process-wide context with text keys.
class GameContext {
public:
    GameContext() = delete;

    static void Register(const std::string& key, std::any object) { Main().Register<std::any>(key, std::move(object)); }
    template <class T>
    static void Register(const std::string& key, T object) {
        Main().Register<T>(key, std::move(object));
    }
    template <class T>
    static void Register(T object) {
        Main().Register<T>(std::move(object));
    }
    static const std::any& Retrieve(const std::string& key) { return Main().Retrieve(key); }
    static const std::any& Retrieve(std::type_index type) { return Main().Retrieve(type); }
    template <class T>
    static T Retrieve(const std::string& key) {
        return Main().Retrieve<T>(key);
    }
    template <class T>
    static T Retrieve() {
        return Main().Retrieve<T>();
    }
    static void Unregister(const std::string& key) { Main().Unregister(key); }
    template <class T>
    static void Unregister() {
        Main().Unregister<T>();
    }
    template <class T>
    static void Resolve(T* target) {
        Main().Resolve(target);
    }
    template <class T>
    static void Resolve(T& target) {
        Main().Resolve(target);
    }

    // The main context, created on first use and kept for the life of the process.
    static GameContextImpl& Main();
};

}  // namespace KXCommon
