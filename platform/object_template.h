// Object templates: trees described as JSON data or built by a registered C++ function, and
// instantiation of templates and deep copies of live objects (references inside the copied
// tree are remapped to the copy).
//
// JSON form: {"name": "...", "tag": "...", "active": true, "transform": {...},
//   "components": [{"type": "Registered.Type", "enabled": true, "properties": {"m_Field": value}}],
//   "children": [ ...same form... ]}
// A reference value is {"ref": "Child/Path"} (object) or {"ref": "Child/Path", "component": "Type"}.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/game_object.h"
#include "platform/ref.h"

namespace kx {

class ObjectTemplate {
public:
    using Builder = std::function<Ref<GameObject>()>;

    // Parses the JSON form; throws FormatError on malformed text.
    static std::shared_ptr<ObjectTemplate> FromJson(std::string_view text, std::string name = {});
    static std::shared_ptr<ObjectTemplate> FromJsonValue(nlohmann::json value, std::string name = {});
    static std::shared_ptr<ObjectTemplate> FromBuilder(Builder builder, std::string name = {});

    const std::string& name() const { return m_name; }
    const nlohmann::json& data() const { return *m_data; }

    // Builds a fresh tree; a template naming an unknown type or property is refused with an
    // error naming it and leaves nothing in the scene.
    Ref<GameObject> Instantiate(GameObject* parent = nullptr) const;

private:
    std::string m_name;
    std::shared_ptr<const nlohmann::json> m_data;  // the JSON form; a null value for a builder
    Builder m_builder;
};

Ref<GameObject> Instantiate(const ObjectTemplate& tmpl, GameObject* parent = nullptr);
// Deep copy of a live object; the copy's root is named like the original plus "(Clone)".
Ref<GameObject> Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace kx
