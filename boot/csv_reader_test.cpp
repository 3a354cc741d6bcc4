#include "boot/csv_reader.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace KXCommon {
namespace {

using Fields = std::vector<std::string>;

TEST(SplitCsvLine, FieldsTable) {
    struct Case { const char* line; Fields want; } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"", {}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a"}},
        {",", {""}},
        {"a,b\r", {"a", "b", ""}},
        {"\r", {""}},
        {"a\r\nb", {"a", "", "", "b"}},
        {"\"x, y\",z", {"x, y", "z"}},
        {"\"say \"\"hi\"\"\",z", {"say \"\"hi\"\"", "z"}},
        {"\"\"", {"\"\""}},
        {"\"\",b", {"\"\"", "b"}},
        {"\"a\"b", {"a", "b"}},
        {"\"a\"\"b", {"a", "\"b"}},
        {"ab\"c,d", {"ab\"c", "d"}},
        {"\"open, never closed", {"\"open", " never closed"}},
        {"\"\"\"", {"\"\"\""}},
        {"\"multi\nline\",x", {"multi\nline", "x"}},
        {"1700000000,\"Down, back soon\",", {"1700000000", "Down, back soon"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
        EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.want);
    }
}

TEST(SplitCsvGrid, SizesAndCells) {
    CsvGrid grid = CSVReader::SplitCsvGrid("end,notice,url\n123,\"a \"\"b\"\", c\"\n");
    // widest line 3 fields -> 4 columns; 3 lines (last one empty) -> 4 rows
    ASSERT_EQ(grid.Width(), 4u);
    ASSERT_EQ(grid.Height(), 4u);
    EXPECT_EQ(grid.Cell(0, 0), "end");
    EXPECT_EQ(grid.Cell(0, 1), "123");
    EXPECT_EQ(grid.Cell(1, 1), "a \"b\", c");
    EXPECT_EQ(grid.Cell(2, 1), std::nullopt);
    EXPECT_EQ(grid.Cell(0, 2), std::nullopt);
    EXPECT_EQ(grid.Cell(3, 0), std::nullopt);
}

TEST(SplitCsvGrid, CarriageReturnsStayWithTheirLine) {
    CsvGrid grid = CSVReader::SplitCsvGrid("h\r\n5,t\r\n");
    ASSERT_EQ(grid.Width(), 4u);  // "5,t\r" has 3 fields
    EXPECT_EQ(grid.Cell(0, 1), "5");
    EXPECT_EQ(grid.Cell(1, 1), "t");
    EXPECT_EQ(grid.Cell(2, 1), "");
}

TEST(SplitCsvGrid, StrayQuoteIsKeptAndLogged) {
    kx::LogCapture log;
    CsvGrid grid = CSVReader::SplitCsvGrid("h\n12,\"unterminated, text\n");
    EXPECT_EQ(grid.Cell(1, 1), "\"unterminated");
    EXPECT_EQ(grid.Cell(2, 1), " text");
    EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, "CSV line 1 field 1: stray double quote"));

    kx::LogCapture quiet;
    CSVReader::SplitCsvGrid("\"\",\"ok\"\"\"");
    EXPECT_EQ(quiet.Count(kx::LogLevel::Warning), 0u);
}

// A line of commas and many line feeds used to be padded into a dense grid of
// (widest line + 1) x (lines + 1) cells; rows are now kept as read.
TEST(SplitCsvGrid, RowsAreNotPaddedToTheWidestLine) {
    std::string text(4000, ',');
    text += std::string(4000, '\n');
    CsvGrid grid = CSVReader::SplitCsvGrid(text);
    EXPECT_EQ(grid.Width(), 4001u);
    EXPECT_EQ(grid.Height(), 4002u);
    EXPECT_EQ(grid.Cell(3999, 0), "");
    EXPECT_EQ(grid.Cell(1, 1), std::nullopt);
    EXPECT_EQ(grid.Cell(0, 4001), std::nullopt);
}

}  // namespace
}  // namespace KXCommon
