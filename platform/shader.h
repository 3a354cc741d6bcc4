// Shaders of the headless renderer, found by name: each declares the texture slots its materials
// carry. "UI/Default" and "UI/Distortion" are built in; a game registers its own at run time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx {

struct Shader {
    // The texture slots of the shader with that name; null when no such shader is registered.
    static const std::vector<std::string>* Find(std::string_view name);
    static void Register(std::string name, std::vector<std::string> textureSlots);
    static void Unregister(std::string_view name);
};

}  // namespace kx
