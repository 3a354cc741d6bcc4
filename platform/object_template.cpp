/*
 * Creates object trees from JSON, from a builder function or from a live object, inside a
 * BuildScope that is committed on success and abandoned when an exception is caught. JSON trees
 * take two passes: BuildNode creates the objects and components and queues their values, then
 * Instantiate applies the values once the objects they may refer to exist. Live copies work alike:
 * ObjectCopier clones the tree while recording which copy belongs to which original, then Remap
 * passes those pairs to the properties that hold references.
 */
#include "platform/object_template.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/type_registry.h"

namespace kx {

namespace {

// Reference paths start at the root of the new tree, not at the node that holds the reference. An
// empty path means the root itself.
class TreeResolver final : public ReferenceResolver {
public:
    explicit TreeResolver(GameObject& root) : m_root(root) {}
    GameObject* ResolveObject(std::string_view path) const override { return path.empty() ? &m_root : m_root.Find(path); }

private:
    GameObject& m_root;
};

// Property values waiting for the second pass. The pointers own nothing: properties points into
// the template's JSON, which must stay alive and unchanged until the values are applied.
struct PendingProperties {
    Component* component;
    const TypeInfo* info;
    const nlohmann::json* properties;
};

// Serves both the "rect" and the "transform" block. Keys are looked up in the type the transform
// has at run time, so rectangle properties are accepted only where that type registers them.
void ApplyTransform(Transform& t, const nlohmann::json& j, const ReferenceResolver& refs) {
    auto* info = t.typeInfo();
    for (auto& [key, value] : j.items()) {
        const PropertyInfo* p = info ? info->FindProperty(key) : nullptr;
        if (!p || !p->setFromJson) throw KeyNotFoundError("unknown transform property \"" + key + "\"");
        try {
            p->setFromJson(&t, value, refs);
        } catch (const FormatError& e) {
            // Thrown again with the key, so the final message names the property as well as the
            // template.
            throw FormatError("transform property \"" + key + "\": " + e.what());
        }
    }
}

// Builds a node, then its children by recursion, and returns the node's object. Transform and
// component property values are only queued here, because a reference may point to a node that is
// not built yet.
GameObject& BuildNode(Engine& engine, const nlohmann::json& node, GameObject* parent, std::vector<PendingProperties>& pending,
                      std::vector<std::pair<Transform*, const nlohmann::json*>>& transforms) {
    if (!node.is_object()) throw FormatError("a template node must be a JSON object");
    auto ref = engine.CreateObject(node.value("name", std::string("GameObject")));
    GameObject& obj = *ref;
    if (parent) obj.SetParent(parent, false);
    if (node.contains("tag")) obj.SetTag(node.at("tag").get<std::string>());
    // Must precede the two lines that queue the address of obj.transform(), so that they see the
    // transform as it is after the RectTransform has been added.
    if (node.contains("rect") || node.value("rectTransform", false)) {
        const TypeInfo& rect = TypeRegistry::Instance().Require("RectTransform");
        obj.AddComponent(rect.name);
    }
    if (auto it = node.find("rect"); it != node.end()) transforms.emplace_back(&obj.transform(), &*it);
    // Queued after "rect", so where both blocks set the same property the value from "transform"
    // is applied last.
    if (auto it = node.find("transform"); it != node.end()) transforms.emplace_back(&obj.transform(), &*it);
    if (auto it = node.find("components"); it != node.end()) {
        for (auto& c : *it) {
            auto typeName = c.at("type").get<std::string>();
            const TypeInfo& info = TypeRegistry::Instance().Require(typeName);
            Component* component;
            // An entry that names the type of the object's present transform configures that
            // transform; no second one is added.
            if (auto* t = dynamic_cast<Transform*>(&obj.transform()); t && t->typeInfo() == &info) {
                component = t;
            } else {
                component = obj.AddComponent(typeName).get();
            }
            if (c.contains("enabled")) component->SetEnabled(c.at("enabled").get<bool>());
            if (auto p = c.find("properties"); p != c.end()) pending.push_back({component, &info, &*p});
        }
    }
    if (auto it = node.find("children"); it != node.end())
        for (auto& child : *it) BuildNode(engine, child, &obj, pending, transforms);
    // Applied once the node's components and children are in place.
    if (node.contains("active")) obj.SetActive(node.at("active").get<bool>());
    return obj;
}

}  // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(std::string_view text, std::string name) {
    // The false argument makes the parser return a discarded value instead of throwing, so the
    // error can name the template.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw FormatError("template " + name + " is not valid JSON");
    return FromJsonValue(std::move(j), std::move(name));
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJsonValue(nlohmann::json value, std::string name) {
    if (!value.is_object()) throw FormatError("template " + name + " must be a JSON object");
    auto t = std::make_shared<ObjectTemplate>();
    // A name passed in wins over the one in the JSON. This has to run before value is moved from
    // below.
    t->m_name = name.empty() ? value.value("name", std::string()) : std::move(name);
    t->m_data = std::make_shared<const nlohmann::json>(std::move(value));
    return t;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromBuilder(Builder builder, std::string name) {
    auto t = std::make_shared<ObjectTemplate>();
    t->m_name = std::move(name);
    t->m_builder = std::move(builder);
    // data() dereferences m_data unchecked, so a builder template needs a JSON null here rather
    // than a null pointer.
    t->m_data = std::make_shared<const nlohmann::json>();
    return t;
}

// Failures from building or applying values leave as InvalidArgumentError with the template's
// label in front. When a builder instantiates another template that fails, the labels add up from
// the outer to the inner one.
Ref<GameObject> ObjectTemplate::Instantiate(GameObject* parent) const {
    Engine& engine = Engine::Current();
    // Opened before the first object is created, so that objects a builder makes beside its
    // returned tree are covered too.
    Engine::BuildScope scope(engine);
    const std::string label = "template " + (m_name.empty() ? std::string("<unnamed>") : m_name);
    if (m_builder) {
        Ref<GameObject> root;
        try {
            root = m_builder();
            // Thrown inside the try block, so an empty result takes the same abandon-and-label
            // path as a failing builder.
            if (!root) throw InvalidArgumentError("the builder made no object");
            if (parent) root->SetParent(parent, false);
        } catch (const std::exception& e) {
            scope.Abandon();
            throw InvalidArgumentError(label + ": " + e.what());
        } catch (...) {
            // Catches thrown values that do not derive from std::exception, such as an int, which
            // carry no message to pass on.
            scope.Abandon();
            throw InvalidArgumentError(label + ": unknown exception in its builder");
        }
        scope.Commit(*root);
        return root;
    }
    std::vector<PendingProperties> pending;
    std::vector<std::pair<Transform*, const nlohmann::json*>> transforms;
    try {
        GameObject& root = BuildNode(engine, *m_data, parent, pending, transforms);
        TreeResolver refs(root);
        // Transforms are set before component properties, and both wait until the whole tree has
        // been built.
        for (auto& [t, j] : transforms) ApplyTransform(*t, *j, refs);
        for (auto& p : pending) {
            for (auto& [key, value] : p.properties->items()) {
                const PropertyInfo* prop = p.info->FindProperty(key);
                if (!prop || !prop->setFromJson)
                    throw KeyNotFoundError("unknown property \"" + key + "\" of " + p.info->name);
                try {
                    prop->setFromJson(p.component, value, refs);
                } catch (const nlohmann::json::exception& e) {
                    // A value of the wrong JSON type and a value the codec refuses arrive as
                    // different exceptions; both get the property and type name added.
                    throw FormatError("property \"" + key + "\" of " + p.info->name + ": " + e.what());
                } catch (const FormatError& e) {
                    throw FormatError("property \"" + key + "\" of " + p.info->name + ": " + e.what());
                }
            }
        }
        // Commit follows the last property, so a tree with a bad value is never committed.
        scope.Commit(root);
        return root.ref();
    } catch (const std::exception& e) {
        scope.Abandon();
        throw InvalidArgumentError(label + ": " + e.what());
    } catch (...) {
        scope.Abandon();
        throw InvalidArgumentError(label + ": unknown exception");
    }
}

Ref<GameObject> Instantiate(const ObjectTemplate& tmpl, GameObject* parent) { return tmpl.Instantiate(parent); }

// Copies one live tree and remembers the copy made for each original. Copy must finish before
// Remap runs, because a reference may point to an object that is copied later, such as a following
// sibling.
class ObjectCopier final : public CopyRemap {
public:
    GameObject* MapObject(const GameObject* original) const override {
        auto it = m_objects.find(original);
        // A null result means the original has no copy here, for instance because it lies outside
        // the copied tree.
        return it == m_objects.end() ? nullptr : it->second;
    }
    Component* MapComponent(const Component* original) const override {
        auto it = m_components.find(original);
        return it == m_components.end() ? nullptr : it->second;
    }

    GameObject& Copy(Engine& engine, const GameObject& original, GameObject* parent, bool root) {
        auto ref = engine.CreateObject(root ? original.name() + "(Clone)" : original.name());
        GameObject& copy = *ref;
        m_objects[&original] = &copy;
        if (parent) copy.SetParent(parent, false);
        copy.SetTag(original.tag());
        for (auto& c : original.components()) {
            // Destroyed components are left out and get no entry in the map; destroyed children
            // are treated the same way below.
            if (c->IsDestroyed()) continue;
            const TypeInfo* info = c->typeInfo();
            // A component without a registered clone function fails the whole copy; it is not
            // silently dropped.
            if (!info || !info->clone)
                throw InvalidArgumentError("component " + std::string(info ? info->name : typeid(*c).name()) +
                                           " on '" + original.name() + "' cannot be copied");
            auto clone = info->clone(*c);
            Component* placed;
            if (auto* t = dynamic_cast<Transform*>(clone.get())) {
                // The new object already has a transform, so the clone takes its place only when
                // the exact types differ. Otherwise the clone is dropped, and CopyTo fills the
                // existing transform.
                if (typeid(*t) != typeid(copy.transform())) copy.ReplaceTransform(std::static_pointer_cast<Transform>(clone));
                static_cast<const Transform&>(*c).CopyTo(copy.transform());
                placed = &copy.transform();
            } else {
                copy.Attach(clone, info);
                placed = clone.get();
            }
            // Records the component that lives in the copy, which for a transform need not be the
            // clone.
            m_components[c.get()] = placed;
        }
        for (auto* child : original.children())
            if (!child->IsDestroyed()) Copy(engine, *child, &copy, false);
        copy.SetActive(original.activeSelf());
        return copy;
    }

    void Remap() {
        for (auto& [original, copy] : m_components) {
            auto* info = copy->typeInfo();
            if (!info) continue;
            for (auto* p : info->AllProperties())
                if (p->remap) p->remap(copy, *this);
        }
    }

private:
    std::map<const GameObject*, GameObject*> m_objects;
    std::map<const Component*, Component*> m_components;
};

Ref<GameObject> Instantiate(const GameObject& original, GameObject* parent) {
    Engine& engine = Engine::Current();
    Engine::BuildScope scope(engine);
    try {
        ObjectCopier copier;
        GameObject& root = copier.Copy(engine, original, parent, true);
        copier.Remap();
        scope.Commit(root);
        return root.ref();
    } catch (...) {
        // Unlike template errors, the exception goes on unchanged, without a label.
        scope.Abandon();
        throw;
    }
}

}  // namespace kx
