// Line, key=value and CSV record reader over a byte buffer; reads the shipped language table.
// A line ends at CR, LF or CR LF. CSV records may span lines inside quoted fields.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boot/better_list.h"

namespace KXCommon {

class ByteReader {
public:
    explicit ByteReader(std::string bytes);
    explicit ByteReader(const std::vector<std::uint8_t>& bytes);

    // The whole file; a file that cannot be opened or read throws kx::IoError.
    static ByteReader Open(const std::filesystem::path& path);

    bool canRead() const;

    std::optional<std::string> ReadLine() { return ReadLine(true); }
    // The next line, or nothing at the end. With skipEmptyLines every byte below 32 before the
    // line is passed over; without it an empty line comes back as the empty text.
    std::optional<std::string> ReadLine(bool skipEmptyLines);

    // key = value lines (later keys win); lines starting with "//" are skipped, "\n" in a value
    // becomes a line break.
    std::map<std::string, std::string> ReadDictionary();

    // The next record, or nothing at the end. The list belongs to this reader and is refilled by
    // the next call: copy it (ToArray) first. Empty lines between records are skipped, the text
    // "\n" becomes a line break, a quoted field keeps commas and line breaks ("" for a quote), and
    // an empty field after a last comma is not added. Malformed quoting is logged and its text
    // kept: a quote inside an unquoted field is literal, text after a closing quote joins the
    // field, and input that ends inside quotes closes the record there.
    BetterList<std::string>* ReadCSV();

private:
    std::string mBuffer;
    size_t mOffset = 0;
    BetterList<std::string> mTemp;
};

}  // namespace KXCommon
