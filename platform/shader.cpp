/*
 * Keeps one process-wide table from shader name to texture slots, filled with the built-in entries
 * on first use; the static methods all work on it in place.
 */
#include "platform/shader.h"

#include <map>

namespace kx {
namespace {

std::map<std::string, std::vector<std::string>, std::less<>>& Shaders() {
    static std::map<std::string, std::vector<std::string>, std::less<>> shaders{
        {"UI/Default", {"_MainTex"}},
        {"UI/Distortion", {"_MainTex", "_NoiseTex", "_MaskTex"}},
    };
    return shaders;
}

}  // namespace

const std::vector<std::string>* Shader::Find(std::string_view name) {
    auto& all = Shaders();
    auto it = all.find(name);
    // The pointer leads into the map's node: registering other names leaves it valid,
    // unregistering this one ends it.
    return it == all.end() ? nullptr : &it->second;
}

void Shader::Register(std::string name, std::vector<std::string> textureSlots) { Shaders()[std::move(name)] = std::move(textureSlots); }

void Shader::Unregister(std::string_view name) {
    auto& all = Shaders();
    if (auto it = all.find(name); it != all.end()) all.erase(it);
}

}  // namespace kx
