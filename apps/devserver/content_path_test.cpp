#include "apps/devserver/content_path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace kx::devserver {
namespace {

namespace fs = std::filesystem;

class ContentPathTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kx_content_path_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "root" / "sub");
        std::ofstream(m_dir / "root" / "a.bin") << "a";
        std::ofstream(m_dir / "root" / "sub" / "b.bin") << "b";
        std::ofstream(m_dir / "secret.txt") << "secret";
        fs::create_symlink(m_dir / "secret.txt", m_dir / "root" / "link.txt");
        fs::create_symlink(m_dir / "root" / "a.bin", m_dir / "root" / "inner.txt");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(ContentPathTest, ResolvesOnlyFilesInsideTheFolder) {
    struct Case {
        std::string path;
        bool found;
    } cases[] = {
        {"a.bin", true},       {"sub/b.bin", true},        {"inner.txt", true},
        {"", false},           {"sub", false},             {"missing.bin", false},
        {"../secret.txt", false}, {"sub/../a.bin", false}, {"./a.bin", false},
        {"/etc/passwd", false},   {"sub\\b.bin", false},   {"link.txt", false},
        {std::string("a.bin\0x", 7), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto file = ResolveContentPath(m_dir / "root", c.path);
        EXPECT_EQ(file.has_value(), c.found);
    }
    EXPECT_FALSE(ResolveContentPath(m_dir / "no-such-root", "a.bin"));
}

}  // namespace
}  // namespace kx::devserver
