#include "boot/preload_language.h"

#include <gtest/gtest.h>

#include "boot/testing/boot_test_support.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/resources.h"

namespace Skarnel {
namespace {

const char* kTable =
    "heading\n"
    "key,cn,en\n"
    "name,中文,English\n"
    "hello,你好,Hello\n"
    "count,共{0}个,{0} in all\n"
    "broken,缺{1}参数,missing {1}\n"
    "cn_only,只有中文\n";

class PreloadLanguageTest : public ::testing::Test {
protected:
    void SetUp() override { kx::Resources::RegisterText("language_INTL", kTable); }
    kx::Engine engine;
};

TEST_F(PreloadLanguageTest, LooksUpTheChineseColumn) {
    PreloadLanguage lang;
    EXPECT_EQ(lang.CurrLanguage(), "cn");
    EXPECT_EQ(lang.LanguageIdIndexOf("cn"), 1);
    struct Case { const char* key; const char* want; } cases[] = {
        {"hello", "你好"}, {"cn_only", "只有中文"}, {"absent_key", "absent_key"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(lang.GetLocalization(c.key), c.want) << c.key;
    EXPECT_EQ(lang.FormatLocalization("count", std::vector<kx::FormatArg>{3}), "共3个");
    EXPECT_EQ(lang.FormatLocalization("broken", std::vector<kx::FormatArg>{3}), "缺{1}参数");
}

TEST_F(PreloadLanguageTest, EveryStartSetsChinese) {
    struct Case { const char* name; std::optional<std::string> stored; } cases[] = {
        {"nothing stored", std::nullopt},
        {"english stored", R"({"curLanguage":"en"})"},
        {"unknown id stored", R"({"curLanguage":"xx"})"},
        {"empty stored", R"({"curLanguage":""})"},
        {"unreadable", "{{"},
        {"wrongly typed", R"({"curLanguage":1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kx::Preferences::DeleteAll();
        if (c.stored) kx::Preferences::SetString("running", *c.stored);
        PreloadLanguage lang;
        EXPECT_EQ(lang.CurrLanguage(), "cn");
        EXPECT_EQ(kx::Preferences::GetString("running"), R"({"curLanguage":"cn"})");
    }
    PreloadLanguage lang;
    lang.CurrLanguage("en");  // the game code may switch until the next start
    EXPECT_EQ(lang.GetLocalization("hello"), "Hello");
    EXPECT_EQ(lang.GetLocalization("cn_only"), "");
    EXPECT_EQ(kx::Preferences::GetString("running"), R"({"curLanguage":"en"})");
}

TEST(PreloadLanguage, MissingTableShowsKeys) {
    kx::Engine engine;
    kx::LogCapture log;
    PreloadLanguage lang;
    EXPECT_EQ(lang.GetLocalization("tips_title"), "tips_title");
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "\"language_INTL\" is missing"));
}

// Every key the preload screens and dialogs look up has a Chinese text in the shipped table.
TEST(PreloadLanguage, ShippedTableHasEveryPreloadKey) {
    testing::AppRun run;
    const char* keys[] = {
        "tips_title", "ok", "net_error", "try_again", "version_exit", "version_upgrade_tips1", "version_upgrade_tips3",
        "btn_update", "version_later", "res_update_failed", "resource_loading_failed", "battle_menu_btn_closed",
        "repair_btn", "repair_tips", "battle_btn_sure", "battle_btn_cancel", "hot_updating", "login_quick_login",
        "login_login_now", "ui_feedback", "contact_us", "ui_question", "ui_email", "ui_submit", "tips_email",
        "tips_formaterror", "notice_limit_word_count_title", "notice_limit_word_count", "tips_content", "tips_sent",
        "send_failed", "server_maintenance_tip", "server_open_time",
    };
    PreloadLanguage lang;
    EXPECT_EQ(lang.idArray.at(lang.LanguageIdIndexOf("cn")), "cn");
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        std::string text = lang.GetLocalization(key);
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, key);
    }
    EXPECT_EQ(SimpleL10n::GetLocalization("try_again"), "重试");
    EXPECT_EQ(SimpleL10n::FormatLocalization("tips_title"), "提示");
}

}  // namespace
}  // namespace Skarnel
