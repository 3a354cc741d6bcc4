// Property codecs: how a registered property reads its value from a template's JSON. Only
// registration code (the files that call TypeBuilder<T>::Property) includes this header, so the
// JSON library stays out of the headers every component includes.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation_curve.h"
#include "platform/errors.h"
#include "platform/game_object.h"
#include "platform/json_number.h"
#include "platform/math.h"
#include "platform/type_registry.h"

namespace kx {

// A number of a template property, range-checked: FormatError when the type cannot hold it.
template <class N>
N TemplateNumber(const nlohmann::json& j) {
    // An empty result covers two failures, a value that is no number and a number that N cannot
    // hold. The check after it only separates them for the message.
    if (auto n = JsonNumberAs<N>(j)) return *n;
    if (!j.is_number()) throw FormatError(std::string("expected a number, got ") + j.type_name());
    throw FormatError("number " + j.dump() + " out of range");
}

// One bad element fails the whole array. The result is built in a local vector, so a caller that
// assigns it keeps its old value when this throws.
template <class N>
std::vector<N> TemplateNumbers(const nlohmann::json& j) {
    if (!j.is_array()) throw FormatError(std::string("expected an array, got ") + j.type_name());
    std::vector<N> out;
    out.reserve(j.size());
    for (const auto& item : j) out.push_back(TemplateNumber<N>(item));
    return out;
}

// READ is an expression that may use j, the parameter of the generated FromJson. It is evaluated
// before the assignment, so a throwing read leaves out unchanged.
#define KX_SIMPLE_PROPERTY_CODEC(T, NAME, READ)                                         \
    template <>                                                                         \
    struct PropertyCodec<T> {                                                           \
        static constexpr const char* name = NAME;                                       \
        static void FromJson(T& out, const nlohmann::json& j, const ReferenceResolver&) { \
            out = READ;                                                                 \
        }                                                                               \
    };
KX_SIMPLE_PROPERTY_CODEC(int, "int", TemplateNumber<int>(j))
KX_SIMPLE_PROPERTY_CODEC(int64_t, "long", TemplateNumber<int64_t>(j))
KX_SIMPLE_PROPERTY_CODEC(float, "float", TemplateNumber<float>(j))
KX_SIMPLE_PROPERTY_CODEC(double, "double", TemplateNumber<double>(j))
KX_SIMPLE_PROPERTY_CODEC(bool, "bool", j.get<bool>())
KX_SIMPLE_PROPERTY_CODEC(std::string, "string", j.get<std::string>())
KX_SIMPLE_PROPERTY_CODEC(std::vector<std::string>, "string[]", j.get<std::vector<std::string>>())
KX_SIMPLE_PROPERTY_CODEC(std::vector<int>, "int[]", TemplateNumbers<int>(j))
KX_SIMPLE_PROPERTY_CODEC(std::vector<float>, "float[]", TemplateNumbers<float>(j))
#undef KX_SIMPLE_PROPERTY_CODEC

template <>
struct PropertyCodec<Vector2> {
    static constexpr const char* name = "Vector2";
    static void FromJson(Vector2& out, const nlohmann::json& j, const ReferenceResolver&) {
        // at() throws when the array is too short or the value is no array; elements past the
        // second are ignored.
        out = {TemplateNumber<float>(j.at(0)), TemplateNumber<float>(j.at(1))};
    }
};
template <>
struct PropertyCodec<Vector3> {
    static constexpr const char* name = "Vector3";
    static void FromJson(Vector3& out, const nlohmann::json& j, const ReferenceResolver&) {
        // The third number is optional: [1, 2] reads as (1, 2, 0).
        out = {TemplateNumber<float>(j.at(0)), TemplateNumber<float>(j.at(1)),
               j.size() > 2 ? TemplateNumber<float>(j.at(2)) : 0.f};
    }
};
template <>
struct PropertyCodec<Color> {
    static constexpr const char* name = "Color";
    static void FromJson(Color& out, const nlohmann::json& j, const ReferenceResolver&) {
        // Three numbers are enough: [1, 0, 0] gets 1 as its fourth component.
        out = {TemplateNumber<float>(j.at(0)), TemplateNumber<float>(j.at(1)), TemplateNumber<float>(j.at(2)),
               j.size() > 3 ? TemplateNumber<float>(j.at(3)) : 1.f};
    }
};

// [x, y, width, height]
template <>
struct PropertyCodec<Rect> {
    static constexpr const char* name = "Rect";
    static void FromJson(Rect& out, const nlohmann::json& j, const ReferenceResolver&) {
        // Unlike the optional last numbers of Vector3 and Color, all four are required here.
        out = {TemplateNumber<float>(j.at(0)), TemplateNumber<float>(j.at(1)), TemplateNumber<float>(j.at(2)),
               TemplateNumber<float>(j.at(3))};
    }
};

// [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]; missing numbers are 0.
template <>
struct PropertyCodec<AnimationCurve> {
    static constexpr const char* name = "AnimationCurve";
    static void FromJson(AnimationCurve& out, const nlohmann::json& j, const ReferenceResolver&) {
        std::vector<Keyframe> keys;
        for (const auto& k : j) {
            // Only a missing key counts as 0; one that is present but holds a string or null still
            // throws. So {"time": 1, "value": 2} gives the key (1, 2, 0, 0).
            auto number = [&](const char* key) { return k.contains(key) ? TemplateNumber<float>(k.at(key)) : 0.f; };
            keys.push_back({number("time"), number("value"), number("inTangent"), number("outTangent")});
        }
        // Assigned after every key has been read, so a bad number leaves the old curve in place.
        out = AnimationCurve(std::move(keys));
    }
};

// A reference in a template: {"ref": "Child/Path"} for an object, plus "component": "Type"
// for a component on it; "" is the template root; null is no reference.
GameObject* ResolveTemplateObject(const nlohmann::json& j, const ReferenceResolver& refs);
Component* ResolveTemplateComponent(const nlohmann::json& j, const ReferenceResolver& refs);

// A reference is handled at two moments: FromJson looks up its target by path when a template is
// read, and Remap redirects it when objects are copied. GameObject and component types take
// separate branches, chosen at compile time, since a GameObject is looked up and mapped by other
// functions than a component.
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
            // dynamic_cast of null is null, so two cases must be told apart: c null means no
            // component was returned and gives an empty reference, while c set with t null means
            // the component found is not a T, which is an error.
            T* t = dynamic_cast<T*>(c);
            if (c && !t) throw InvalidCastError("referenced component has another type");
            out = t ? RefTo(*t) : Ref<T>();
        }
    }
    static void Remap(Ref<T>& value, const CopyRemap& remap) {
        // An empty reference has nothing to redirect and stays empty.
        auto* p = value.get();
        if (!p) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            // A null from the map means the target has no counterpart, and the reference then
            // keeps pointing where it did. A reference with a counterpart is switched to it.
            if (auto* o = remap.MapObject(p)) value = o->ref();
        } else {
            // The static_cast is unchecked: it relies on MapComponent returning a component of the
            // same type as the one passed in.
            if (auto* c = remap.MapComponent(p)) value = RefTo(*static_cast<T*>(c));
        }
    }
};

// Handles each element with the single-reference codec, so both forms follow the same rules for
// null, wrong types and remapping.
template <class T>
struct PropertyCodec<std::vector<Ref<T>>> {
    static constexpr const char* name = "ref[]";
    static void FromJson(std::vector<Ref<T>>& out, const nlohmann::json& j, const ReferenceResolver& refs) {
        // Elements are appended below, so values already in the list must go first or they would
        // stay in front of the template's.
        out.clear();
        for (auto& item : j) {
            Ref<T> r;
            PropertyCodec<Ref<T>>::FromJson(r, item, refs);
            // A null item is kept as an empty reference, so positions in the list match those in
            // the template.
            out.push_back(r);
        }
    }
    static void Remap(std::vector<Ref<T>>& value, const CopyRemap& remap) {
        // Iterates by reference because Remap rewrites the element in place.
        for (auto& r : value) PropertyCodec<Ref<T>>::Remap(r, remap);
    }
};

// Enumerations are stored as their number.
template <class F>
    requires std::is_enum_v<F>
struct PropertyCodec<F> {
    static constexpr const char* name = "enum";
    static void FromJson(F& out, const nlohmann::json& j, const ReferenceResolver&) {
        // The template holds a number such as 2, not the enumerator's name; a string is refused by
        // TemplateNumber, as is a number that does not fit an int.
        out = static_cast<F>(TemplateNumber<int>(j));
    }
};

}  // namespace kx

// Registers members as properties under their own names, each name written once:
//   KX_PROPERTIES(registry.Register<View>("Ns.View"), m_Title, m_CloseBtn);
// A property with another name, an access level or markers uses TypeBuilder::Property.
#define KX_PROPERTIES(builder, ...)                                                    \
    do {                                                                               \
        auto kx_builder_ = (builder); /* a copy: builder may name a temporary */       \
        using KxOwner_ = typename decltype(kx_builder_)::Owner;                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KX_PROPERTY_, __VA_ARGS__))           \
    } while (false)
// Applied to each listed member in turn. For View and m_Title it becomes Property("m_Title",
// &View::m_Title), so renaming the member also renames the property that templates must use. It
// relies on the two local names that KX_PROPERTIES declares around it.
#define KX_PROPERTY_(member) kx_builder_.Property(#member, &KxOwner_::member);
