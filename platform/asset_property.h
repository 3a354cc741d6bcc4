// Template and boxed-value support for properties that hold engine assets by shared pointer
// (std::shared_ptr<Sprite>, ...): null is none; a text names the asset where its type can be
// found by name (T::FromName), and is refused otherwise.
#pragma once

#include <memory>
#include <string>

#include "platform/engine_asset.h"
#include "platform/property_codec.h"

namespace kx {

template <class T>
    requires std::is_base_of_v<EngineAsset, T>
struct PropertyCodec<std::shared_ptr<T>> {
    static constexpr const char* name = "asset";
    static void FromJson(std::shared_ptr<T>& out, const nlohmann::json& j, const ReferenceResolver&) {
        if (j.is_null()) {
            out = nullptr;
        } else if constexpr (requires(const std::string& s) { T::FromName(s); }) {
            if (!j.is_string()) throw InvalidArgumentError("an asset reference is a name or null");
            out = T::FromName(j.template get<std::string>());
        } else {
            throw InvalidArgumentError("this asset cannot be named in a template");
        }
    }
};

}  // namespace kx
