#include "boot/csv_reader.h"

#include <algorithm>

#include "platform/log.h"

namespace KXCommon {
namespace {

bool IsFieldEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

// Length of a quoted field starting at `pos` (quotes included), or 0 when none closes there.
// The content is one or more tokens, each a character other than a quote or a pair of quotes;
// the longest run is tried first and shortened until a closing quote follows it.
size_t QuotedFieldLength(std::string_view line, size_t pos) {
    size_t i = pos + 1;
    size_t tokens = 0;
    size_t lastPairStart = std::string_view::npos;
    size_t tokensBeforeLastPair = 0;
    while (i < line.size()) {
        if (line[i] != '"') {
            ++i;
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            lastPairStart = i;
            tokensBeforeLastPair = tokens;
            i += 2;
        } else {
            break;
        }
        ++tokens;
    }
    if (i < line.size()) return tokens > 0 ? i + 1 - pos : 0;  // stopped at a lone quote
    // Ran to the end: give back tokens down to the last pair, whose first quote then closes.
    if (lastPairStart != std::string_view::npos && tokensBeforeLastPair > 0) return lastPairStart + 1 - pos;
    return 0;
}

std::string UnescapeQuotes(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        out += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
    }
    return out;
}

struct Field {
    std::string text;
    bool strayQuote = false;  // an unquoted field holding a quote other than the lone pair ""
};

std::vector<Field> SplitFields(std::string_view line) {
    std::vector<Field> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        Field field;
        size_t next = pos;
        if (IsFieldEnd(line[pos])) {
            // An empty field: it consumes a comma; before CR or LF it is empty and the scan moves on.
            fields.push_back(std::move(field));
            ++pos;
            continue;
        }
        if (size_t quoted = line[pos] == '"' ? QuotedFieldLength(line, pos) : 0) {
            field.text = std::string(line.substr(pos + 1, quoted - 2));
            next = pos + quoted;
        } else {
            next = pos;
            while (next < line.size() && !IsFieldEnd(line[next])) ++next;
            field.text = std::string(line.substr(pos, next - pos));
            field.strayQuote = field.text.find('"') != std::string::npos && field.text != "\"\"";
        }
        if (next < line.size() && line[next] == ',') ++next;
        fields.push_back(std::move(field));
        pos = next;
    }
    return fields;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> out;
    for (auto& f : SplitFields(line)) out.push_back(std::move(f.text));
    return out;
}

std::optional<std::string_view> CsvGrid::Cell(size_t column, size_t row) const {
    if (row >= m_rows.size() || column >= m_rows[row].size()) return std::nullopt;
    return m_rows[row][column];
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText) {
    CsvGrid grid;
    size_t start = 0;
    while (true) {
        size_t lf = csvText.find('\n', start);
        auto fields = SplitFields(csvText.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start));
        std::vector<std::string> row;
        row.reserve(fields.size());
        for (const Field& field : fields) {
            if (field.strayQuote)
                kx::Log::Warning("CSV line " + std::to_string(grid.m_rows.size()) + " field " +
                                 std::to_string(row.size()) + ": stray double quote, field kept as written");
            row.push_back(UnescapeQuotes(field.text));
        }
        grid.m_width = std::max(grid.m_width, row.size());
        grid.m_rows.push_back(std::move(row));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return grid;
}

}  // namespace KXCommon
