// Loads an app folder into the engine: "Resources/" as the resource root, "StreamingAssets/"
// with the shipped catalog and metadata files, "settings.json" with hosts and keys.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace kx::bootapp {

// Throws kx::IoError naming what is missing or unreadable; nothing is written to the app folder.
void LoadAppFolder(Engine& engine, const std::string& appDir, const std::string& dataDir,
                   const std::vector<std::string>& settingOverrides = {});

}  // namespace kx::bootapp
