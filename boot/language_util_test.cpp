#include "boot/language_util.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace KXCommon {
namespace {

const char* kTable =
    "heading,ignored\n"
    "key,cn,en\n"
    "name,中文,English\n"
    "\n"
    "hello,你好,Hello\n"
    "short,只有中文\n"
    "lonely\n"
    "quoted,\"逗号, 在里面\",\"say \"\"hi\"\"\"\n"
    "dup,first,first\n"
    "dup,second,second\n";

TEST(LanguageUtil, ParsesIdsNamesAndRows) {
    std::vector<std::string> ids, names;
    LanguageRows rows;
    LanguageUtil::ParseLanguageCSV(kTable, ids, names, rows);
    EXPECT_EQ(ids, (std::vector<std::string>{"key", "cn", "en"}));
    EXPECT_EQ(names, (std::vector<std::string>{"name", "中文", "English"}));
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows.contains("lonely"));
    EXPECT_EQ(rows.at("dup"), (std::vector<std::string>{"dup", "second", "second"}));
    EXPECT_EQ(LanguageUtil::LanguageIdIndexOf(ids, "cn"), 1);
    EXPECT_EQ(LanguageUtil::LanguageIdIndexOf(ids, "en"), 2);
    EXPECT_EQ(LanguageUtil::LanguageIdIndexOf(ids, "jp"), 0);
}

TEST(LanguageUtil, GetL10NText) {
    std::vector<std::string> ids, names;
    LanguageRows rows;
    LanguageUtil::ParseLanguageCSV(kTable, ids, names, rows);
    rows["one"] = {"one"};
    struct Case { int index; const char* key; std::string want; bool warns; } cases[] = {
        {1, "hello", "你好", false},
        {2, "hello", "Hello", false},
        {0, "hello", "hello", false},
        {1, "quoted", "逗号, 在里面", false},
        {2, "quoted", "say \"hi\"", false},
        {1, "short", "只有中文", false},
        {2, "short", "", true},
        {-1, "hello", "", true},
        {1, "missing", "missing", false},
        {1, "one", "one", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " @" + std::to_string(c.index));
        kx::LogCapture log;
        EXPECT_EQ(LanguageUtil::GetL10NText(rows, c.index, c.key), c.want);
        EXPECT_EQ(log.Count(kx::LogLevel::Warning), c.warns ? 1u : 0u);
    }
    kx::LogCapture log;
    LanguageUtil::GetL10NText(rows, 2, "short");
    EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, "语言[2]缺少short"));
}

TEST(LanguageUtil, FirstColumnMapKeepsTheFirstOfARepeatedKey) {
    kx::LogCapture log;
    auto map = LanguageUtil::ParseLanguageCSV(kTable);
    EXPECT_EQ(map.at("key"), "cn");
    EXPECT_EQ(map.at("hello"), "你好");
    EXPECT_EQ(map.at("dup"), "first");
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "语言表有sameKey == dup"));
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "语言表数量为 == 6"));
}

TEST(LanguageUtil, SystemLanguageToLanguageId) {
    struct Case { const char* system; const char* id; } cases[] = {
        {"Chinese", "cn"}, {"ChineseSimplified", "cn"}, {"ChineseTraditional", "cnt"}, {"French", "fr"},
        {"German", "ge"}, {"Japanese", "jp"}, {"Korean", "kr"}, {"Portuguese", "pt"}, {"Russian", "ru"},
        {"Spanish", "es"}, {"English", "en"}, {"Italian", "en"}, {"", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageUtil::SystemLanguageToLanguageId(c.system), c.id) << c.system;
}

}  // namespace
}  // namespace KXCommon
