#include "boot/repair_util.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <optional>

#include "boot/testing/catalog_test_support.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace Skarnel::testing {
namespace {

using KXCommon::RepairUtil;

class RepairUtilTest : public CatalogFixture {};

TEST_F(RepairUtilTest, CacheClearTable) {
    struct Case {
        const char* name;
        int flag;  // -1: not set
        bool force;
        bool inUse;
        int want;  // -1: not written
        const char* line;
    } cases[] = {
        {"flag 0, not forced: nothing", 0, false, false, 0, nullptr},
        {"no flag, not forced: nothing, not written", -1, false, false, -1, nullptr},
        {"flag 1: cleared", 1, false, false, 0, "isClearAABundleCache success"},
        {"forced: cleared", 0, true, false, 0, "isClearAABundleCache success"},
        {"forced while in use: remembered", 0, true, true, 1, "isClearAABundleCache fail"},
        {"flag 1 while in use: stays", 1, false, true, 1, "isClearAABundleCache fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewEngine();
        kx::Preferences::DeleteAll();
        if (c.flag >= 0) kx::Preferences::SetInt(RepairUtil::saveKey, c.flag);
        // A downloaded bundle, loaded when the case asks for it.
        kx::ContentBuilder::Build(MakeSource(0).string(), (streaming / "aa").string(), {"catalog_main", "http://127.0.0.1:1"});
        auto& service = AAResources::Service();
        ASSERT_TRUE(service.Initialize().Succeeded());
        const auto& b = service.ResourceLocators().front()->Locate("Data/blob").front()->dependencies.front();
        std::string cached = service.BundleCachePath() + "/" + b->sha256 + "_" + b->primaryKey;
        WriteText(cached, ReadText(streaming / "aa/bundles/Data.bundle"));
        auto asset = c.inUse ? AAResources::LoadAsset("Data/blob") : nullptr;
        kx::LogCapture log;
        RepairUtil::TryClearAABundleCache(c.force);
        if (c.want < 0)
            EXPECT_FALSE(kx::Preferences::HasKey(RepairUtil::saveKey));
        else
            EXPECT_EQ(kx::Preferences::GetInt(RepairUtil::saveKey, -1), c.want);
        EXPECT_EQ(fs::exists(cached), c.line == nullptr || c.inUse);
        if (c.line) EXPECT_TRUE(log.Contains(kx::LogLevel::Info, c.line));
        else EXPECT_EQ(log.Count(kx::LogLevel::Info), 0u);
        AAResources::UnloadAsset(asset);
    }
}

// Sets the immutable flag on a file while it lives: then not even root can delete the file.
class ImmutableFile {
public:
    explicit ImmutableFile(const fs::path& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        int flags = 0;
        if (m_fd < 0 || ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) != 0) return;
        m_flags = flags;
        flags |= FS_IMMUTABLE_FL;
        m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~ImmutableFile() {
        if (m_set) ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        if (m_fd >= 0) ::close(m_fd);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool IsSet() const { return m_set; }

private:
    int m_fd;
    int m_flags = 0;
    bool m_set = false;
};

TEST_F(RepairUtilTest, ClearCatalogsDeletesHistoryAndCopiesThenQuits) {
    std::optional<ImmutableFile> pinned;
    struct Case {
        const char* name;
        bool history;
        bool folder;
        std::function<bool()> arrange;  // false: the case cannot be set up on this system
        bool fails = false;
    } cases[] = {
        {"history and folder", true, true, nullptr},
        {"neither", false, false, nullptr},
        {"data folder behind a link loop", true, false,
         [&] {
             fs::create_directory_symlink("loop", dir / "loop");
             engine->application().persistentDataPath = (dir / "loop/data").string();
             return true;
         },
         true},
        {"copy that cannot be deleted", true, true,
         [&] { return pinned.emplace(CatalogCache() / "catalog_main_x.json").IsSet(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewEngine();
        if (c.history) kx::Preferences::SetString("kx_hot_update_history", R"({"records":[]})");
        if (c.folder) WriteText(CatalogCache() / "catalog_main_x.json", "{}");
        if (c.arrange && !c.arrange()) {
            std::cout << "[  SKIPPED ] " << c.name << ": cannot be set up here\n";
            continue;
        }
        std::string path = AAResources::Service().CatalogCachePath();
        kx::Preferences::SetInt("keep", 1);
        kx::LogCapture log;
        RepairUtil::ClearAACatalogs();
        EXPECT_FALSE(kx::Preferences::HasKey("kx_hot_update_history"));
        EXPECT_EQ(fs::exists(CatalogCache()), c.folder && c.fails);
        EXPECT_TRUE(engine->application().quitRequested);
        EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "ClearAACatalogs path:" + path));
        EXPECT_EQ(log.Contains(kx::LogLevel::Info, "ClearAACatalogs Directory.Delete"), c.folder && !c.fails);
        EXPECT_EQ(log.Contains(kx::LogLevel::Error, "ClearAACatalogs error:"), c.fails);
        EXPECT_EQ(kx::Preferences::GetInt("keep"), 1);
        pinned.reset();
    }
}

}  // namespace
}  // namespace Skarnel::testing
