#include "apps/devserver/server_keys.h"

#include <nlohmann/json.hpp>

#include "apps/devserver/file_bytes.h"
#include "platform/errors.h"

namespace kx::devserver {
namespace {

std::string Key(const nlohmann::ordered_json& root, const char* name, size_t requiredLength) {
    if (!root.contains(name)) return {};
    const auto& value = root.at(name);
    if (!value.is_string()) throw FormatError(std::string("settings: \"") + name + "\" must be a string");
    std::string key = value.get<std::string>();
    if (requiredLength && !key.empty() && key.size() != requiredLength)
        throw FormatError(std::string("settings: \"") + name + "\" must be " + std::to_string(requiredLength) +
                          " characters long");
    return key;
}

}  // namespace

ServerKeys ServerKeys::Parse(std::string_view jsonText) {
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw FormatError("settings: expected a JSON object");
    ServerKeys keys;
    keys.signKey = Key(root, "requestSignKey", 0);
    keys.aesKey = Key(root, "requestAesKey", 16);
    keys.fallbackKey = Key(root, "defaultAesKey", 16);
    keys.fallbackIv = Key(root, "defaultAesIV", 16);
    if (keys.fallbackKey.empty() != keys.fallbackIv.empty())
        throw FormatError("settings: \"defaultAesKey\" and \"defaultAesIV\" go together");
    return keys;
}

ServerKeys ServerKeys::Load(const std::filesystem::path& file) { return Parse(ReadFileBytes(file, "settings file")); }

}  // namespace kx::devserver
