/*
 * Builds injection records from registry data and caches them by type. Get answers from mapDict
 * when it can; otherwise it fills a new record, first with the constructor and then with the
 * setters, and stores it only when both steps have succeeded. The two mapping steps report
 * unusable types by throwing.
 */
#include "foundation/reflection_mapper.h"

#include <algorithm>

#include "platform/type_name.h"

namespace KXCommon {

namespace {

// The pointer form of any_cast gives null on another type instead of throwing, so mixed attributes
// can be scanned. The result points into the vector and is valid only as long as that element is.
template <class A>
const A* FindAttribute(const std::vector<std::any>& attributes) {
    for (const auto& a : attributes)
        if (const auto* found = std::any_cast<A>(&a)) return found;
    return nullptr;
}

std::string FullName(std::type_index type, const kx::TypeInfo* info) { return info ? info->name : kx::QualifiedTypeName(type); }

// Cuts after the last '.' or ':', so "KXCommon::Queue" becomes "Queue"; a name with neither is
// returned whole.
std::string ShortName(const kx::TypeInfo& info) {
    size_t cut = info.name.find_last_of(".:");
    return cut == std::string::npos ? info.name : info.name.substr(cut + 1);
}

bool HasPublicProperty(const kx::TypeInfo* type, const std::string& name) {
    for (; type; type = type->base)
        for (const auto& p : type->properties)
            if (p.access == kx::PropertyAccess::Public && p.name == name) return true;
    return false;
}

}  // namespace

// A repeated request sets the flag on the shared record, so references handed out earlier see the
// change too.
IReflectedClass& ReflectionMapper::Get(std::type_index type) {
    if (auto it = mapDict.find(type); it != mapDict.end()) {
        it->second->PreGenerated = true;
        return *it->second;
    }
    const kx::TypeInfo* info = kx::TypeRegistry::Instance().Find(type);
    auto record = std::make_unique<ReflectedClass>();
    // Must run before MapSetters: it throws when info is null, which makes the dereference on the
    // next step valid.
    MapConstructor(*record, type, info);
    MapSetters(*record, *info);
    record->PreGenerated = false;
    // The map owns the record through a unique_ptr, so the returned reference survives rehashing.
    return *mapDict.emplace(type, std::move(record)).first->second;
}

void ReflectionMapper::MapConstructor(ReflectedClass& record, std::type_index type, const kx::TypeInfo* info) {
    std::vector<const kx::ConstructorInfo*> candidates;
    if (info)
        for (const auto& c : info->constructors)
            if (c.access == kx::PropertyAccess::Public) candidates.push_back(&c);
    if (candidates.empty())
        throw ReflectionException("The reflector requires concrete classes.\nType " + FullName(type, info) +
                                      " has no constructor. Is it an interface?",
                                  ReflectionExceptionType::CANNOT_REFLECT_INTERFACE);
    // The first public constructor marked Construct wins. Without one, the fewest parameters win,
    // and the strict comparison keeps the earlier on a tie: with counts 2, 1, 1 the second is
    // chosen.
    const kx::ConstructorInfo* chosen = nullptr;
    for (const auto* c : candidates)
        if (FindAttribute<Construct>(c->attributes)) {
            chosen = c;
            break;
        }
    if (!chosen) {
        chosen = candidates.front();
        for (const auto* c : candidates)
            if (c->parameterTypes.size() < chosen->parameterTypes.size()) chosen = c;
    }
    std::vector<std::any> names;
    for (const auto& a : chosen->parameterAttributes) {
        const auto* name = std::any_cast<Name>(&a);
        // An empty entry keeps the names aligned with the parameter positions.
        names.push_back(name ? name->name : std::any());
    }
    record.Constructor = chosen;
    record.ConstructorParameters = chosen->parameterTypes;
    record.ConstructorParameterNames = std::move(names);
}

void ReflectionMapper::MapSetters(ReflectedClass& record, const kx::TypeInfo& info) {
    // Non-public: the type's own, and the protected ones it inherits; checked before any public one.
    for (const kx::TypeInfo* t = &info; t; t = t->base)
        for (const auto& p : t->properties) {
            // Private properties count only on the type itself; protected ones count at every
            // level of the base chain.
            bool listed = p.access == kx::PropertyAccess::Protected || (t == &info && p.access == kx::PropertyAccess::Private);
            if (listed && FindAttribute<Injectable>(p.attributes))
                throw ReflectionException("The class " + ShortName(info) + " has a non-public Injection setter " + p.name +
                                              ". Make the setter public to allow injection.",
                                          ReflectionExceptionType::CANNOT_INJECT_INTO_NONPUBLIC_SETTER);
        }
    std::vector<ReflectedAttribute> setters;
    for (const kx::PropertyInfo* p : info.AllProperties()) {
        if (p->access != kx::PropertyAccess::Public) continue;
        const auto* injectable = FindAttribute<Injectable>(p->attributes);
        if (!injectable) continue;
        ReflectedAttribute attribute{p->type, injectable->name, p};
        // One entry per property name. A later property of the same name replaces the earlier one
        // only if its declaring type has a public property of that name further up; it then takes
        // over the old position, so the order of the setters is unchanged.
        auto at = std::find_if(setters.begin(), setters.end(), [&](const auto& s) { return s.propertyInfo->name == p->name; });
        if (at == setters.end())
            setters.push_back(std::move(attribute));
        else if (p->declaringType && HasPublicProperty(p->declaringType->base, p->name))
            *at = std::move(attribute);
    }
    record.Setters = std::move(setters);
}

}  // namespace KXCommon
