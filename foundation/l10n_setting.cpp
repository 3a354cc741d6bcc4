/*
 * Turns the JSON asset into per-language hash tables and answers text lookups from them. FromJson
 * and Load only fill the asset data; the first lookup or selection calls Initialise, which builds
 * the tables, checks for duplicates and picks the default article. Later calls find the flag set
 * and read from the selected article, or from the default one when none is selected. Texts are
 * copied into the tables, so later edits to the asset data are not seen.
 */
#include "foundation/l10n_setting.h"

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace KXCommon {

// The member names given here are also the field names in the JSON, so renaming a member changes
// the asset format.
KX_JSON_RECORD(L10NSetting::KTPair, key, text)
KX_JSON_RECORD(L10NSetting::Paragraph, name, keyTextPairs, pairsOpened)
KX_JSON_RECORD(L10NSetting::L10NArticle, languageName, paragraphs)

namespace {

struct Asset {
    std::string m_DefaultLanguage = "en-US";
    std::vector<L10NSetting::L10NArticle> m_L10NArticles;
};
KX_JSON_RECORD(Asset, m_DefaultLanguage, m_L10NArticles)

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::shared_ptr<L10NSetting> L10NSetting::FromJson(std::string_view json) {
    auto asset = kx::Json::FromJson<Asset>(json);
    return std::make_shared<L10NSetting>(std::move(asset.m_DefaultLanguage), std::move(asset.m_L10NArticles));
}

std::shared_ptr<L10NSetting> L10NSetting::Load(std::string_view resourcePath) {
    auto text = kx::Resources::LoadText(resourcePath);
    if (!text) throw kx::IoError("localisation table " + Quoted(resourcePath) + " not found in the resources");
    // FromJson does not know the path, so its error is thrown again with the path in front.
    // Duplicate names are not found here but at the first lookup or selection.
    try {
        return FromJson(*text);
    } catch (const kx::JsonError& e) {
        throw kx::JsonError("localisation table " + Quoted(resourcePath) + ": " + e.what());
    }
}

// The flag is set only at the very end. A duplicate throws before that, so the next call clears
// the half-built tables and meets the same duplicate again.
void L10NSetting::Initialise() {
    if (initedForRuntime) return;
    _defaultArticle = _selectedArticle = nullptr;
    m_articleOrder.clear();
    l10nArticleDict.clear();
    l10nArticleDict.reserve(m_L10NArticles.size());
    for (const auto& article : m_L10NArticles) {
        auto [at, fresh] = l10nArticleDict.try_emplace(article.languageName);
        if (!fresh) throw kx::InvalidArgumentError("localisation table: duplicate language " + Quoted(article.languageName));
        m_articleOrder.push_back(article.languageName);
        RTArticle& rt = at->second;
        rt.paragraphs.resize(article.paragraphs.size());
        for (size_t pi = 0; pi < article.paragraphs.size(); ++pi) {
            const Paragraph& paragraph = article.paragraphs[pi];
            const int id = static_cast<int>(pi);
            if (!rt.paragraphDict.try_emplace(paragraph.name, id).second)
                throw kx::InvalidArgumentError("localisation table: duplicate paragraph " + Quoted(paragraph.name) +
                                               " in language " + Quoted(article.languageName));
            for (const auto& pair : paragraph.keyTextPairs) {
                // textDict may go on growing, but an unordered_map never moves its elements, so
                // pointers to a key and its first text stay valid. Further texts sit in a vector
                // that does move them, hence the null below. With k in paragraphs 0 and 1, text
                // belongs to 0 and more holds the entry for 1.
                auto [kt, newKey] = rt.textDict.try_emplace(pair.key, KeyTexts{id, pair.text, {}});
                const std::string* text = &kt->second.text;
                if (!newKey) {
                    if (kt->second.In(id))
                        throw kx::InvalidArgumentError("localisation table: duplicate key " + Quoted(pair.key) +
                                                       " in paragraph " + Quoted(paragraph.name) + " of language " +
                                                       Quoted(article.languageName));
                    kt->second.more.emplace_back(id, pair.text);
                    text = nullptr;  // found again below, once the list stops growing
                }
                rt.paragraphs[pi].order.emplace_back(&kt->first, text);
            }
        }
        // Texts kept in a key's further paragraphs are placed once every list is complete.
        for (size_t pi = 0; pi < rt.paragraphs.size(); ++pi)
            for (auto& [key, text] : rt.paragraphs[pi].order)
                if (!text) text = rt.textDict.find(*key)->second.In(static_cast<int>(pi));
        // -1 matches no paragraph index, so In(common) finds nothing in a language without
        // "Common".
        auto common = rt.paragraphDict.find(PARA_COMMON_KEY);
        rt.common = common == rt.paragraphDict.end() ? -1 : common->second;
    }
    if (auto it = l10nArticleDict.find(m_DefaultLanguage); it != l10nArticleDict.end())
        _defaultArticle = _selectedArticle = &it->second;
    initedForRuntime = true;
}

const std::string* L10NSetting::KeyTexts::In(int p) const {
    if (paragraph == p) return &text;
    for (const auto& [id, t] : more)
        if (id == p) return &t;
    return nullptr;
}

void L10NSetting::SelectLanguage(std::string_view code) {
    Initialise();
    if (code.empty()) {
        _selectedLanguage.clear();
        _selectedArticle = nullptr;
    } else if (IsSupportLanguage(code)) {
        _selectedLanguage = std::string(code);
        // find cannot miss: IsSupportLanguage accepts only codes from m_articleOrder, and each of
        // these is a key of l10nArticleDict.
        _selectedArticle = &l10nArticleDict.find(code)->second;
    }
}

// An article whose code LanguageUtil does not know cannot be selected, although Initialise still
// takes it as the default when m_DefaultLanguage names it.
bool L10NSetting::IsSupportLanguage(std::string_view code) {
    if (code.empty()) return false;
    std::vector<Orvanta::Common::LanguageDefinition> supported;
    GetAllSupportedLanguage(supported);
    for (const auto& d : supported)
        if (d.uniqueName == code) return true;
    return false;
}

void L10NSetting::GetAllSupportedLanguage(std::vector<Orvanta::Common::LanguageDefinition>& out) {
    Initialise();
    for (const auto& code : m_articleOrder)
        if (const auto* d = Orvanta::Common::LanguageUtil::GetLanguageDefinition(code)) out.push_back(*d);
}

std::string L10NSetting::GetL10NText(std::string_view paragraph, std::string_view key, std::string_view defaultText) {
    Initialise();
    const RTArticle* article = CurrentArticle();
    if (paragraph.empty() || key.empty() || !article) return std::string(defaultText);
    auto texts = article->textDict.find(key);
    if (texts == article->textDict.end()) return std::string(defaultText);
    // An unknown paragraph is no failure; it goes straight on to "Common". For "ok" in "Shop",
    // when only "Common" has it, In gives null for the index of "Shop" and then the text for the
    // common one.
    if (auto p = article->paragraphDict.find(paragraph); p != article->paragraphDict.end())
        if (const auto* text = texts->second.In(p->second)) return *text;
    if (const auto* text = texts->second.In(article->common)) return *text;
    return std::string(defaultText);
}

std::string L10NSetting::GetL10NTextBySubId(std::string_view paragraph, std::string_view key, const kx::FormatArg& subId,
                                            std::string_view defaultText) {
    return GetL10NText(paragraph, kx::Format(SUBID_KEY_FMT, key, subId.ToString({})), defaultText);
}

void L10NSetting::GetL10NTextList(std::string_view paragraph, std::string_view key, std::vector<std::string>& out) {
    Initialise();
    const RTArticle* article = CurrentArticle();
    if (!article) return;
    auto it = article->paragraphDict.find(paragraph);
    if (it == article->paragraphDict.end()) return;
    // The added 3 stands for "[", one character and "]", and is tested first so that the index
    // after it stays in range. For "tip", "tip[1]" passes, "tip[]" is too short and "tips[1]" has
    // an s where the bracket must be.
    for (const auto& [k, text] : article->paragraphs[static_cast<size_t>(it->second)].order)
        if (k->size() >= key.size() + 3 && k->starts_with(key) && (*k)[key.size()] == '[' && k->back() == ']')
            out.push_back(*text);
}

std::string L10NSetting::FormatL10NText(std::string_view paragraph, std::string_view key, std::span<const kx::FormatArg> args) {
    // A missing text comes back as "UNDEFINED", which has no placeholders and so formats to itself
    // without a warning.
    std::string text = GetL10NText(paragraph, key);
    try {
        return kx::FormatArgs(text, args);
    } catch (const std::exception& e) {
        kx::Log::Warning(e.what());
        return std::string(UNDEFINED);
    }
}

}  // namespace KXCommon
