// Reads, once per type, what setter injection needs from the type registry: the constructor a
// type prefers and the public properties marked Injectable, in injection order.
#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/type_registry.h"

namespace KXCommon {

// Marks a property for injection: by name when it has one (a key of the context), else by the
// property's declared type.
struct Injectable {
    Injectable() = default;
    template <class V>
    explicit Injectable(V&& name_) : name(kx::AttributeValue(std::forward<V>(name_))) {}
    std::any name;
};

// Marks a constructor parameter with the key under which it is meant to be found.
struct Name {
    template <class V>
    explicit Name(V&& name_) : name(kx::AttributeValue(std::forward<V>(name_))) {}
    std::any name;
};

// Marks the preferred constructor.
struct Construct {};

enum class ReflectionExceptionType {
    CANNOT_REFLECT_INTERFACE = 0,
    CANNOT_INJECT_INTO_NONPUBLIC_SETTER = 1,
    LISTENS_TO_MUST_HAVE_INJECTION = 2,  // for callers; the mapper raises only the first two
};

class ReflectionException : public std::runtime_error {
public:
    ReflectionException(const std::string& message, ReflectionExceptionType type_) : std::runtime_error(message), type(type_) {}
    ReflectionExceptionType type;
};

struct ReflectedAttribute {
    std::type_index type;                     // the property's declared type
    std::any name;                            // the Injectable name; empty for none
    const kx::PropertyInfo* propertyInfo;     // the property's handle
};

class IReflectedClass {
public:
    virtual ~IReflectedClass() = default;
    virtual void SetConstructor(const kx::ConstructorInfo* constructor) = 0;
    virtual void SetConstructorParameters(std::vector<std::type_index> types) = 0;
    virtual void SetConstructorParameterNames(std::vector<std::any> names) = 0;
    virtual const std::vector<ReflectedAttribute>& GetSetters() const = 0;
    virtual void SetSetters(std::vector<ReflectedAttribute> setters) = 0;
    virtual void SetPreGenerated(bool preGenerated) = 0;
};

class ReflectedClass final : public IReflectedClass {
public:
    const kx::ConstructorInfo* Constructor = nullptr;
    std::vector<std::type_index> ConstructorParameters;
    std::vector<std::any> ConstructorParameterNames;  // one per parameter, empty without a Name
    std::vector<ReflectedAttribute> Setters;
    bool PreGenerated = false;

    void SetConstructor(const kx::ConstructorInfo* c) override { Constructor = c; }
    void SetConstructorParameters(std::vector<std::type_index> t) override { ConstructorParameters = std::move(t); }
    void SetConstructorParameterNames(std::vector<std::any> n) override { ConstructorParameterNames = std::move(n); }
    const std::vector<ReflectedAttribute>& GetSetters() const override { return Setters; }
    void SetSetters(std::vector<ReflectedAttribute> s) override { Setters = std::move(s); }
    void SetPreGenerated(bool p) override { PreGenerated = p; }
};

class IReflectionMapper {
public:
    virtual ~IReflectionMapper() = default;
    virtual IReflectedClass& Get(std::type_index type) = 0;
};

class ReflectionMapper final : public IReflectionMapper {
public:
    // The mapped record of type, built on first request and cached (PreGenerated true from the
    // second request on). Throws ReflectionException for a type without a public constructor or
    // with a non-public Injectable property; nothing is cached then.
    IReflectedClass& Get(std::type_index type) override;

private:
    static void MapConstructor(ReflectedClass& record, std::type_index type, const kx::TypeInfo* info);
    static void MapSetters(ReflectedClass& record, const kx::TypeInfo& info);

    std::unordered_map<std::type_index, std::unique_ptr<ReflectedClass>> mapDict;
};

}  // namespace KXCommon
