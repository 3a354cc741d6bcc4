/*
 * Holds the constant language table and the glyph sets, with one lookup by language code. The
 * tables are initialised in the order they stand here. Since westernSet copies the vectors above
 * it, it has to stay below them, or it would copy vectors not yet built.
 */
#include "foundation/language_util.h"

namespace Orvanta::Common {

const std::vector<LanguageDefinition> LanguageUtil::languageDefinitions = {
    {"en-US", "English", "English", "英语(美国)"},
    {"en-GB", "English", "English(United Kingdom)", "英语(英国)"},
    {"zh-CN", "ChineseSimplified", "中文(简体)", "中文(简体)"},
    {"zh-TW", "ChineseTraditional", "中文(繁體)", "中文(繁體)"},
    {"ru-RU", "Russian", "Русский", "俄语"},
    {"fr-FR", "French", "Français", "法语(法国)"},
    {"es-ES", "Spanish", "Español", "西班牙语(国际)"},
    {"it-IT", "Italian", "Italiano", "意大利语(意大利)"},
    {"de-DE", "German", "Deutsch", "德语(德国)"},
    {"pt-PT", "Portuguese", "Português", "葡萄牙语(葡萄牙)"},
    {"ja-JP", "Japanese", "日本語", "日语"},
    {"ko-KR", "Korean", "한국어", "朝鲜语"},
    {"hi-IN", "Hindi", "हिन्दी", "印地语"},
};

// The two ends of a range, not two characters: 32 to 126 covers 95 code points, which is why its
// westernSet entry has t 0.
const std::vector<int> LanguageUtil::basicLatinSet = {32, 126};
// î, Î, ï and Ï occur twice, as the font tools have always received them.
const std::vector<int> LanguageUtil::frenchSet = {224, 192, 226, 194, 232, 200, 233, 201, 234, 202, 235,
                                                  203, 238, 206, 239, 207, 238, 206, 239, 207, 244, 212,
                                                  249, 217, 251, 219, 252, 220, 255, 376, 231, 199, 339,
                                                  338, 171, 187, 8249, 8250, 8220, 8221, 8216, 8217, 8212, 8211};
const std::vector<int> LanguageUtil::spanishSet = {225, 193, 233, 201, 237, 205, 243, 211,
                                                   250, 218, 241, 209, 252, 220, 161, 191};
const std::vector<int> LanguageUtil::germanSet = {223, 228, 246, 252, 196, 214, 220};
const std::vector<int> LanguageUtil::cyrillicSet = {1024, 1119};
const std::vector<int> LanguageUtil::currencySignSet = {36, 163, 165, 8364, 8381, 8361};

// The transparent comparator lets find take a string_view without building a std::string.
const std::map<std::string, LanguageUtil::AlphabetSetPart, std::less<>> LanguageUtil::westernSet = {
    {"en", {0, basicLatinSet}}, {"fr", {1, frenchSet}}, {"es", {1, spanishSet}},
    {"de", {1, germanSet}},     {"cur", {1, currencySignSet}},
};

// Exact, case-sensitive match: "en-US" is found, while "en" and "en-us" give null. The pointer
// refers to an element of the constant table, so the caller does not own it.
const LanguageDefinition* LanguageUtil::GetLanguageDefinition(std::string_view code) {
    for (const auto& d : languageDefinitions)
        if (d.uniqueName == code) return &d;
    return nullptr;
}

}  // namespace Orvanta::Common
