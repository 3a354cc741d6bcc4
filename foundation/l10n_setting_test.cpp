/*
 * Exercises the localisation table, mostly on small tables built in memory, plus one test that
 * loads JSON files from a temporary resource folder and one for LanguageUtil's lists. Since the
 * run-time tables are built at the first lookup or selection and then kept, each test of the table
 * makes its own, and duplicates are expected to fail at use rather than at construction.
 */
#include "foundation/l10n_setting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace KXCommon {
namespace {

using Article = L10NSetting::L10NArticle;
using Paragraph = L10NSetting::Paragraph;

Article MakeArticle(std::string code, std::vector<Paragraph> paragraphs) { return {std::move(code), std::move(paragraphs)}; }
Paragraph MakeParagraph(std::string name, std::vector<L10NSetting::KTPair> pairs) { return {std::move(name), std::move(pairs)}; }

// English default with a "Common" paragraph; Chinese with its own "Common".
L10NSetting TwoLanguages() {
    // The keys around "tip" are near misses for the list lookup: empty brackets, a longer name and
    // no brackets. The Chinese article lacks "ok" and the English one "only_cn", so a fallback
    // across languages would show.
    return L10NSetting("en-US", {
        MakeArticle("en-US", {MakeParagraph("Shop", {{"buy", "Buy"}, {"tip[1]", "T1"}, {"tip[a]", "Ta"}, {"tip[]", "x"},
                                                     {"tips[1]", "x"}, {"tip", "x"}, {"fmt", "{0} of {1}"},
                                                     {"reward[id_3]", "Reward three"}}),
                              MakeParagraph("Common", {{"ok", "OK"}})}),
        MakeArticle("zh-CN", {MakeParagraph("Shop", {{"buy", "购买"}}), MakeParagraph("Common", {{"only_cn", "仅中文"}})}),
    });
}

TEST(L10NSetting, LookupsFallBackWithinTheCurrentLanguage) {
    auto table = TwoLanguages();
    EXPECT_EQ(table.GetL10NText("Shop", "buy"), "Buy");
    // The default article answers although no language has been selected, and selectedLanguage
    // stays empty.
    EXPECT_EQ(table.selectedLanguage(), "");
    EXPECT_EQ(table.GetL10NText("Shop", "ok"), "OK");  // through "Common"
    EXPECT_EQ(table.GetL10NText("Shop", "only_cn"), "UNDEFINED");
    EXPECT_EQ(table.GetL10NText("Nope", "only_cn", "dflt"), "dflt");
    EXPECT_EQ(table.GetL10NText("", "buy", "d"), "d");
    EXPECT_EQ(table.GetL10NText("Shop", "", "d"), "d");
    EXPECT_EQ(table.GetL10NTextBySubId("Shop", "reward", 3), "Reward three");
    // Sub-ids may be numbers or text: "4" asks for "reward[id_4]", which is absent, so the
    // caller's default is returned.
    EXPECT_EQ(table.GetL10NTextBySubId("Shop", "reward", "4", "none"), "none");

    table.SelectLanguage("zh-CN");
    EXPECT_EQ(table.selectedLanguage(), "zh-CN");
    EXPECT_EQ(table.GetL10NText("Shop", "buy"), "购买");
    EXPECT_EQ(table.GetL10NText("Shop", "only_cn"), "仅中文");
    EXPECT_EQ(table.GetL10NText("Shop", "ok"), "UNDEFINED");  // no fallback to another language

    table.SelectLanguage("");
    EXPECT_EQ(table.selectedLanguage(), "");
    EXPECT_EQ(table.GetL10NText("Shop", "buy"), "Buy");
}

TEST(L10NSetting, UnsupportedSelectionsChangeNothing) {
    auto table = TwoLanguages();
    // Starting from Chinese, not the default, shows that a refused code keeps the last selection
    // and does not reset it.
    table.SelectLanguage("zh-CN");
    for (const char* code : {"xx-XX", "fr-FR"}) {  // not among the 13; listed but without an article
        table.SelectLanguage(code);
        EXPECT_EQ(table.selectedLanguage(), "zh-CN") << code;
        EXPECT_EQ(table.GetL10NText("Shop", "buy"), "购买") << code;
        EXPECT_FALSE(table.IsSupportLanguage(code));
    }
    EXPECT_TRUE(table.IsSupportLanguage("en-US"));
    EXPECT_FALSE(table.IsSupportLanguage(""));
}

TEST(L10NSetting, OneKeyInSeveralParagraphs) {
    L10NSetting table("en-US", {MakeArticle("en-US", {MakeParagraph("A", {{"k[1]", "a1"}, {"k", "a"}}),
                                                      MakeParagraph("B", {{"k", "b"}, {"k[1]", "b1"}, {"k[2]", "b2"}}),
                                                      MakeParagraph("Common", {{"k", "c"}, {"k[2]", "c2"}})})});
    // "A" has no "k[2]", so "Common" answers although "B" has one too. "k[1]" is known in A and B,
    // but neither is "Other" and "Common" lacks it, so the result is "UNDEFINED".
    struct Case { const char* paragraph; const char* key; const char* want; } cases[] = {
        {"A", "k", "a"}, {"B", "k", "b"}, {"Common", "k", "c"}, {"Other", "k", "c"},
        {"A", "k[2]", "c2"}, {"B", "k[2]", "b2"}, {"Other", "k[1]", "UNDEFINED"},
    };
    for (const auto& c : cases) EXPECT_EQ(table.GetL10NText(c.paragraph, c.key), c.want) << c.paragraph << " " << c.key;
    std::vector<std::string> list;
    table.GetL10NTextList("B", "k", list);
    table.GetL10NTextList("A", "k", list);
    // In B, "k" and "k[1]" repeat keys of A while "k[2]" is new, so the list mixes both ways a
    // text is stored and still keeps asset order. A's text follows because the second call
    // appends.
    EXPECT_EQ(list, (std::vector<std::string>{"b1", "b2", "a1"}));
}

TEST(L10NSetting, WithoutTheDefaultArticleEveryLookupGivesItsDefault) {
    // The default "en-US" has no article and nothing is selected, so there is no current article:
    // even a key that exists in Chinese is not found.
    L10NSetting table("en-US", {MakeArticle("zh-CN", {MakeParagraph("Shop", {{"tip[1]", "x"}})})});
    EXPECT_EQ(table.GetL10NText("Shop", "tip[1]", "d"), "d");
    std::vector<std::string> list;
    table.GetL10NTextList("Shop", "tip", list);
    EXPECT_TRUE(list.empty());
}

TEST(L10NSetting, TextListMatchesBracketedKeysInAssetOrder) {
    auto table = TwoLanguages();
    std::vector<std::string> list{"kept"};
    table.GetL10NTextList("Shop", "tip", list);
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "T1", "Ta"}));
    table.GetL10NTextList("Common", "tip", list);  // no "Common" fallback, and none there
    table.GetL10NTextList("Nope", "tip", list);
    EXPECT_EQ(list.size(), 3u);
}

TEST(L10NSetting, FormatFailureWarnsAndGivesUndefined) {
    auto table = TwoLanguages();
    const kx::FormatArg two[] = {1, 5};
    EXPECT_EQ(table.FormatL10NText("Shop", "fmt", two), "1 of 5");
    kx::LogCapture log;
    // The span passes the first argument alone, so "{1}" has none: the format fails and one
    // warning is logged.
    EXPECT_EQ(table.FormatL10NText("Shop", "fmt", std::span(two, 1)), "UNDEFINED");
    EXPECT_EQ(log.Count(kx::LogLevel::Warning), 1u);
    EXPECT_EQ(table.FormatL10NText("Shop", "missing", {}), "UNDEFINED");
}

TEST(L10NSetting, SupportedLanguagesInArticleOrderSkippingUnknownCodes) {
    L10NSetting table("en-US", {MakeArticle("de-DE", {}), MakeArticle("tlh-KL", {}), MakeArticle("en-US", {})});
    std::vector<Orvanta::Common::LanguageDefinition> out;
    table.GetAllSupportedLanguage(out);
    table.GetAllSupportedLanguage(out);  // appends, does not clear
    // Each call adds de-DE and en-US and skips tlh-KL, so index 2 starts the second round.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].uniqueName, "de-DE");
    EXPECT_EQ(out[1].localName, "English");
    EXPECT_EQ(out[2].uniqueName, "de-DE");
}

TEST(L10NSetting, DuplicatesFailEveryUseNamingTheDuplicate) {
    struct Case { std::vector<Article> articles; const char* names; } cases[] = {
        {{MakeArticle("en-US", {}), MakeArticle("en-US", {})}, "duplicate language \"en-US\""},
        {{MakeArticle("en-US", {MakeParagraph("P", {}), MakeParagraph("P", {})})}, "duplicate paragraph \"P\""},
        {{MakeArticle("en-US", {MakeParagraph("P", {{"k", "a"}, {"k", "b"}})})}, "duplicate key \"k\" in paragraph \"P\""},
    };
    for (auto& c : cases) {
        L10NSetting table("en-US", std::move(c.articles));
        // The second round shows that a failed build is not taken as done: it starts over and
        // names the same duplicate. ADD_FAILURE is reached only if nothing was thrown.
        for (int use = 0; use < 2; ++use) {
            try {
                table.GetL10NText("P", "k");
                ADD_FAILURE() << c.names;
            } catch (const kx::InvalidArgumentError& e) {
                EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
            }
        }
        EXPECT_THROW(table.SelectLanguage("en-US"), kx::InvalidArgumentError);
    }
}

TEST(L10NSetting, LaterEditsDoNotReachTheBuiltTables) {
    auto table = TwoLanguages();
    // This lookup builds the tables. The edits below reach only the asset data and the stored
    // default code, not the copied text or the article already chosen.
    EXPECT_EQ(table.GetL10NText("Shop", "buy"), "Buy");
    table.L10NArticles()[0].paragraphs[0].keyTextPairs[0].text = "Changed";
    table.defaultLanguage("zh-CN");
    EXPECT_EQ(table.GetL10NText("Shop", "buy"), "Buy");
}

TEST(L10NSetting, LoadsTheJsonAssetFromTheResourceFolder) {
    kx::Engine engine;
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    auto root = std::filesystem::temp_directory_path() / ("kx_l10n_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Config");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Load reads it.
    std::ofstream(root / "Config/L10N.json") << R"({"m_DefaultLanguage": "zh-CN", "m_L10NArticles": [
        {"languageName": "zh-CN", "paragraphs": [{"name": "Common", "keyTextPairs": [{"key": "ok", "text": "好"}]}]}]})";
    // A number where languageName needs a string makes the parse fail, and the error must name the
    // path.
    std::ofstream(root / "Config/Broken.json") << R"({"m_L10NArticles": [{"languageName": 5}]})";
    engine.resources().SetRoot(root.string());

    auto table = L10NSetting::Load("Config/L10N");
    EXPECT_EQ(table->defaultLanguage(), "zh-CN");
    EXPECT_EQ(table->GetL10NText("Any", "ok"), "好");

    struct Case { const char* path; const char* names; } bad[] = {
        {"Config/Missing", "\"Config/Missing\" not found"},
        {"Config/Broken", "\"Config/Broken\""},
    };
    for (const auto& c : bad) {
        // One case gives an IoError and the other a JsonError; both are caught as
        // std::runtime_error.
        try {
            L10NSetting::Load(c.path);
            ADD_FAILURE() << c.path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(root);
}

TEST(LanguageUtil, ListAndCharacterSets) {
    using Orvanta::Common::LanguageUtil;
    // ASSERT ends the test on a wrong count, since front() and back() need a list that is not
    // empty.
    ASSERT_EQ(LanguageUtil::languageDefinitions.size(), 13u);
    EXPECT_EQ(LanguageUtil::languageDefinitions.front().uniqueName, "en-US");
    EXPECT_EQ(LanguageUtil::languageDefinitions.back().localName, "हिन्दी");
    EXPECT_EQ(LanguageUtil::GetLanguageDefinition("zh-TW")->systemLanguage, "ChineseTraditional");
    // Only a whole code matches: "zh" does not find "zh-TW" or "zh-CN".
    EXPECT_EQ(LanguageUtil::GetLanguageDefinition("zh"), nullptr);
    EXPECT_EQ(LanguageUtil::frenchSet.size(), 44u);
    EXPECT_EQ(LanguageUtil::spanishSet.size(), 16u);
    EXPECT_EQ(LanguageUtil::germanSet.size(), 7u);
    EXPECT_EQ(LanguageUtil::currencySignSet.size(), 6u);
    ASSERT_EQ(LanguageUtil::westernSet.size(), 5u);
    EXPECT_EQ(LanguageUtil::westernSet.at("en").t, 0);
    EXPECT_EQ(LanguageUtil::westernSet.at("en").unicodeSet, (std::vector<int>{32, 126}));
    EXPECT_EQ(LanguageUtil::westernSet.at("cur").unicodeSet, LanguageUtil::currencySignSet);
    EXPECT_FALSE(LanguageUtil::westernSet.contains("ru"));
}

}  // namespace
}  // namespace KXCommon
