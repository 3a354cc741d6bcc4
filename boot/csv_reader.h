// Reads small CSV texts (the maintenance notice) into a grid of cells by (column, row).
// Fields are empty, quoted (commas and line ends kept, "" for a quote) or unquoted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KXCommon {

// The cells of a CSV text by (column, row), kept row by row as read (no padding). Width is one
// more than the widest line has fields, Height one more than there are lines; a cell for which
// its line has no field, or outside the grid, is empty (nullopt).
class CsvGrid {
public:
    std::optional<std::string_view> Cell(size_t column, size_t row) const;
    size_t Width() const { return m_width + 1; }
    size_t Height() const { return m_rows.size() + 1; }

private:
    friend class CSVReader;
    std::vector<std::vector<std::string>> m_rows;
    size_t m_width = 0;
};

class CSVReader {
public:
    // Lines split at every line feed (a carriage return stays at the end of its line); every ""
    // in a field becomes ". A field holding a stray quote is kept as it stands and logged.
    static CsvGrid SplitCsvGrid(std::string_view csvText);

    // The fields of one line, in order. At each position the first that fits: an empty field
    // (before a comma, CR or LF), a quoted field, an unquoted run up to a comma, CR or LF; each
    // may be followed by one comma, which it consumes.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
};

}  // namespace KXCommon
