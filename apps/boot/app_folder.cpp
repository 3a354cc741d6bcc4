/*
 * Checks an app folder, prepares the data folder, then points the engine's paths, resource root
 * and settings at them. The folder checks come before the first engine change, so a missing folder
 * throws with the engine untouched. Settings are read last, so an unreadable settings.json throws
 * after the paths are already set.
 */
#include "apps/boot/app_folder.h"

#include <filesystem>

#include "platform/app_settings.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/resources.h"

namespace kx::bootapp {

namespace fs = std::filesystem;

void LoadAppFolder(Engine& engine, const std::string& appDir, const std::string& dataDir,
                   const std::vector<std::string>& settingOverrides) {
    std::error_code ec;
    const fs::path app = fs::absolute(appDir, ec);
    if (ec || !fs::is_directory(app)) throw IoError("app folder " + appDir + " does not exist");
    const fs::path resources = app / "Resources";
    const fs::path streaming = app / "StreamingAssets";
    if (!fs::is_directory(resources)) throw IoError("app folder " + appDir + " has no Resources folder");
    if (!fs::is_directory(streaming)) throw IoError("app folder " + appDir + " has no StreamingAssets folder");

    // Reached only once the app folder has passed its checks, so a wrong appDir leaves no new data
    // folder behind.
    const fs::path data = fs::absolute(dataDir, ec);
    if (!ec && !fs::is_directory(data)) fs::create_directories(data, ec);
    if (ec) throw IoError("cannot create the data folder " + dataDir + ": " + ec.message());
    if (!fs::is_directory(data)) throw IoError("cannot create the data folder " + dataDir + ": a file of that name is in the way");

    auto& a = engine.application();
    a.dataPath = app.string();
    a.streamingAssetsPath = streaming.string();
    a.persistentDataPath = data.string();
    a.temporaryCachePath = (data / "cache").string();
    engine.resources().SetRoot(resources.string());

    const fs::path settings = app / "settings.json";
    // The file is optional: when it is absent, only the overrides are applied.
    if (fs::exists(settings)) {
        try {
            engine.settings().LoadFile(settings.string());
        } catch (const std::exception& e) {
            throw IoError("settings.json of " + appDir + " is unreadable: " + e.what());
        }
    }
    for (const auto& kv : settingOverrides) {
        // Splits at the first '=', so "url=a=b" sets "url" to "a=b".
        auto eq = kv.find('=');
        engine.settings().Set(kv.substr(0, eq), kv.substr(eq + 1));
    }
}

}  // namespace kx::bootapp
