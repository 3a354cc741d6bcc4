// Test fixture pieces for the boot library: an engine with a manual wall clock, an optional
// persistent folder (to restart with the same preferences) and the demo app's resources.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/resources.h"

namespace Skarnel::testing {

inline std::string DemoResources() { return std::string(KX_SOURCE_DIR) + "/demo/app/Resources"; }

// A fresh folder per test, removed at the end.
class TempFolder {
public:
    TempFolder() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("kx_boot_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// One run of the app: an engine whose preferences live in `persistent` (in memory when empty).
class AppRun {
public:
    explicit AppRun(const std::filesystem::path& persistent = {}, std::int64_t utcMs = 1'700'000'000'000) {
        clock = std::make_shared<kx::ManualWallClock>(utcMs, 0);
        engine.SetWallClock(clock);
        engine.application().persistentDataPath = persistent.string();
        engine.resources().SetRoot(DemoResources());
    }
    kx::Engine engine;
    std::shared_ptr<kx::ManualWallClock> clock;
};

}  // namespace Skarnel::testing
