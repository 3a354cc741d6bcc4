/*
 * Checks that a missing settings file loads as empty, while a path that exists but cannot be read
 * throws IoError with its reason.
 */
#include "platform/app_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/errors.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

TEST(AppSettings, SettingsThatCannotBeReadAreAnErrorAndMissingOnesAreEmpty) {
    const std::string dir = (fs::path(KX_BINARY_DIR) / "app_settings_test").string();
    fs::create_directories(dir);
    AppSettings settings;
    settings.LoadFile(dir + "/none.json");
    EXPECT_FALSE(settings.Get("a"));
    try {
        // A folder stands in for an unreadable file; no file permissions need changing.
        settings.LoadFile(dir);
        ADD_FAILURE() << "a folder loaded as settings";
    } catch (const IoError& e) {
        // The ending is the system's own error text, so the comparison depends on the platform's
        // wording.
        EXPECT_EQ(std::string(e.what()), "cannot read " + dir + ": Is a directory");
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kx
