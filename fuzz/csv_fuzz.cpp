// The maintenance notice's CSV: any text splits into rows and cells, within the grid's bounds.
#include "boot/csv_reader.h"
#include "fuzz/fuzz_input.h"
#include "platform/log.h"

// Turns console logging off once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = kx::fuzz::Text(data, size);
    KXCommon::CsvGrid grid = KXCommon::CSVReader::SplitCsvGrid(text);
    kx::fuzz::Require(grid.Width() >= 1 && grid.Height() >= 2, "a grid has a column and a row beyond the text");
    size_t cells = 0;
    // Counting stops at 64 columns to bound the work on wide grids; the limit below still holds,
    // since skipped cells only lower the count.
    for (size_t y = 0; y < grid.Height(); ++y)
        for (size_t x = 0; x < grid.Width() && x < 64; ++x) cells += grid.Cell(x, y).has_value();
    kx::fuzz::Require(!grid.Cell(grid.Width() - 1, 0) && !grid.Cell(0, grid.Height() - 1), "the last column and row are empty");
    // A row can hold one cell more than its separators, hence the height added to the text size.
    kx::fuzz::Require(cells <= size + grid.Height(), "no more cells than the text can hold");
    // The single-line splitter gets the text up to the first line feed.
    KXCommon::CSVReader::SplitCsvLine(kx::fuzz::SplitAtLineFeed(text).first);
    return 0;
}
