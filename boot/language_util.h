// The preload text table's parsing: language ids, language names and rows of texts from the CSV
// resource, and the lookup of one text by language column and key.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KXCommon {
// Kept apart from the game's own language list by an inline namespace of its own.
inline namespace Preload {

using LanguageRows = std::map<std::string, std::vector<std::string>, std::less<>>;

class LanguageUtil {
public:
    // The preload language id of the device's system language ("cn", "cnt", "fr", ... else "en").
    static std::string SystemLanguageToLanguageId();
    static std::string SystemLanguageToLanguageId(std::string_view systemLanguage);

    // Record 0 is a heading, record 1 the language ids, record 2 the language names, later
    // records key + texts. Records with fewer than 2 fields are skipped; a repeated key keeps
    // its last record. idArray and nameArray stay empty when their record is missing.
    static void ParseLanguageCSV(std::string_view bytes, std::vector<std::string>& idArray,
                                 std::vector<std::string>& nameArray, LanguageRows& map);
    // Key -> text of the first language column; a repeated key keeps its first text (logged).
    static std::map<std::string, std::string, std::less<>> ParseLanguageCSV(std::string_view bytes);

    // Index of the first equal id; 0 when there is none.
    static int LanguageIdIndexOf(const std::vector<std::string>& idArray, std::string_view id);

    // The key's text in column index: the key itself without a record (or with a record of one
    // field); the empty text, with a warning, when the record has no such column.
    static std::string GetL10NText(const LanguageRows& map, int index, std::string_view key);
};

}  // namespace Preload
}  // namespace KXCommon
