#include "platform/font_bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/log.h"

namespace kx {
namespace {

std::string WriteTemp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("kx_font_bundle_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

TEST(FontBundle, LoadsFontsThatExpireWithTheBundle) {
    auto path = WriteTemp("ok.bundle", R"({"fonts":[{"name":"Preload","size":30},{"name":"Second"}]})");
    auto bundle = FontBundle::LoadFromFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(bundle);
    auto fonts = bundle->LoadAllFonts();
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].lock()->name, "Preload");
    EXPECT_EQ(fonts[0].lock()->size, 30);
    EXPECT_EQ(fonts[1].lock()->size, 0);
    bundle->Unload();
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_TRUE(fonts[0].expired());
    EXPECT_TRUE(bundle->LoadAllFonts().empty());
}

TEST(FontBundle, MissingOrMalformedFileGivesNothingAndAnErrorLine) {
    struct Case { const char* name; std::optional<std::string> text; } cases[] = {
        {"missing", std::nullopt},
        {"not json", std::string("{fonts")},
        {"no fonts", std::string("{}")},
        {"font without name", std::string(R"({"fonts":[{"size":3}]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::string path = c.text ? WriteTemp("bad.bundle", *c.text) : "/nonexistent/fonts.bundle";
        EXPECT_EQ(FontBundle::LoadFromFile(path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        if (c.text) std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace kx
