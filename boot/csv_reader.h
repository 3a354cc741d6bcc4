// Reads small CSV texts (the maintenance notice) into a grid of cells by (column, row).
// Fields are empty, quoted (commas and line ends kept, "" for a quote) or unquoted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KXCommon {

// grid[column][row]; a cell for which its line has no field is empty (nullopt).
using CsvGrid = std::vector<std::vector<std::optional<std::string>>>;

class CSVReader {
public:
    // Lines split at every line feed (a carriage return stays at the end of its line). The grid
    // has one column more than the widest line has fields and one row more than there are lines;
    // every "" in a field becomes ". A field holding a stray quote is kept as it stands and logged.
    static CsvGrid SplitCsvGrid(std::string_view csvText);

    // The fields of one line, in order. At each position the first that fits: an empty field
    // (before a comma, CR or LF), a quoted field, an unquoted run up to a comma, CR or LF; each
    // may be followed by one comma, which it consumes.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
};

}  // namespace KXCommon
