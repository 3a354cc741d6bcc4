// The game's localisation table: per language (an article) named paragraphs of key and text
// pairs, loaded as a JSON asset from the resources. Run-time tables are built once, on the first
// lookup or selection; lookups fall back to the paragraph "Common" of the same language, then to
// the caller's default text.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/language_util.h"
#include "platform/format.h"
#include "platform/string_hash.h"

namespace KXCommon {

class L10NSetting {
public:
    struct KTPair {
        std::string key;
        std::string text;
    };
    struct Paragraph {
        std::string name;
        std::vector<KTPair> keyTextPairs;
        bool pairsOpened = false;  // editor display only
    };
    struct L10NArticle {
        std::string languageName;
        std::vector<Paragraph> paragraphs;
    };

    static constexpr std::string_view UNDEFINED = "UNDEFINED";
    static constexpr std::string_view PARA_COMMON_KEY = "Common";
    static constexpr std::string_view SUBID_KEY_FMT = "{0}[id_{1}]";

    L10NSetting() = default;
    L10NSetting(std::string defaultLanguage, std::vector<L10NArticle> articles)
        : m_DefaultLanguage(std::move(defaultLanguage)), m_L10NArticles(std::move(articles)) {}
    // The run-time tables point into themselves: an asset moves but is not copied.
    L10NSetting(const L10NSetting&) = delete;
    L10NSetting& operator=(const L10NSetting&) = delete;
    L10NSetting(L10NSetting&&) = default;
    L10NSetting& operator=(L10NSetting&&) = default;

    // The asset at a resource path ("Config/L10N" finds "Config/L10N.json"). Throws IoError naming
    // the path when it is missing, JsonError naming it when it is not a table.
    static std::shared_ptr<L10NSetting> Load(std::string_view resourcePath);
    // Throws JsonError on text that is not a table.
    static std::shared_ptr<L10NSetting> FromJson(std::string_view json);

    const std::string& defaultLanguage() const { return m_DefaultLanguage; }
    void defaultLanguage(std::string code) { m_DefaultLanguage = std::move(code); }
    const std::vector<L10NArticle>& L10NArticles() const { return m_L10NArticles; }
    std::vector<L10NArticle>& L10NArticles() { return m_L10NArticles; }
    const std::string& selectedLanguage() const { return _selectedLanguage; }

    // Every operation below builds the run-time tables first; a language, paragraph or key that
    // occurs twice throws InvalidArgumentError naming it, on every call until the asset is fixed.

    // The empty code selects the default language; an unsupported code changes nothing.
    void SelectLanguage(std::string_view code);
    // True when the table has an article for code and code is one of the known languages.
    bool IsSupportLanguage(std::string_view code);
    // Appends the definitions of the table's known languages, in article order.
    void GetAllSupportedLanguage(std::vector<Orvanta::Common::LanguageDefinition>& out);

    std::string GetL10NText(std::string_view paragraph, std::string_view key, std::string_view defaultText = UNDEFINED);
    std::string GetL10NTextBySubId(std::string_view paragraph, std::string_view key, const kx::FormatArg& subId,
                                   std::string_view defaultText = UNDEFINED);
    // Appends the texts of the paragraph's keys "key[...]" (at least one character inside), in
    // asset order; no "Common" fallback.
    void GetL10NTextList(std::string_view paragraph, std::string_view key, std::vector<std::string>& out);
    // The text applied as a format to args; a format failure logs a warning and gives "UNDEFINED".
    std::string FormatL10NText(std::string_view paragraph, std::string_view key, std::span<const kx::FormatArg> args);

private:
    // Per article, one table from key to its texts by paragraph: a lookup hashes the key once,
    // whether it finds the text in the paragraph, in "Common" or nowhere.
    struct KeyTexts {
        int paragraph;                             // where text is
        std::string text;
        std::vector<std::pair<int, std::string>> more;  // the key in further paragraphs
        const std::string* In(int p) const;
    };
    struct RTParagraph {
        std::vector<std::pair<const std::string*, const std::string*>> order;  // key, text in asset order
    };
    struct RTArticle {
        std::unordered_map<std::string, int, kx::StringHash, std::equal_to<>> paragraphDict;  // name to index
        std::vector<RTParagraph> paragraphs;
        std::unordered_map<std::string, KeyTexts, kx::StringHash, std::equal_to<>> textDict;
        int common = -1;
    };

    void Initialise();
    const RTArticle* CurrentArticle() const { return _selectedArticle ? _selectedArticle : _defaultArticle; }

    std::string m_DefaultLanguage = "en-US";
    std::vector<L10NArticle> m_L10NArticles;

    std::unordered_map<std::string, RTArticle, kx::StringHash, std::equal_to<>> l10nArticleDict;
    std::vector<std::string> m_articleOrder;
    bool initedForRuntime = false;
    std::string _selectedLanguage;
    const RTArticle* _defaultArticle = nullptr;
    const RTArticle* _selectedArticle = nullptr;
};

}  // namespace KXCommon
