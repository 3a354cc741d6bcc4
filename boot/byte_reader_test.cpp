#include "boot/byte_reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"
#include "platform/log.h"

namespace KXCommon {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records ReadAll(ByteReader& reader) {
    Records out;
    while (auto* record = reader.ReadCSV()) out.push_back(record->ToArray());
    return out;
}

std::string WithCrLf(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(ReadCSV, RecordsOnLfAndCrLfFiles) {
    struct Case { const char* name; std::string text; Records want; } cases[] = {
        {"plain", "a,b,c\nd,e\n", {{"a", "b", "c"}, {"d", "e"}}},
        {"empty lines skipped", "\n\na\n\n\nb", {{"a"}, {"b"}}},
        {"quoted comma and doubled quote", "plain,\"x, y\",\"say \"\"hi\"\"\"\n",
         {{"plain", "x, y", "say \"hi\""}}},
        {"empty fields", ",a,,b,\n,\n", {{"", "a", "", "b"}, {""}}},
        {"backslash n", "k,one\\ntwo\n", {{"k", "one\ntwo"}}},
        {"quoted field over two lines", "k,\"first\nsecond\",z\nnext\n", {{"k", "first\nsecond", "z"}, {"next"}}},
        {"quoted field keeps an empty line", "k,\"a\n\nb\"\n", {{"k", "a\n\nb"}}},
        {"line ending right after the opening quote", "k,\"\nrest of it\",z\nnext\n",
         {{"k", "\nrest of it", "z"}, {"next"}}},
        {"doubled quote at a line end inside quotes", "k,\"a\"\"\nb\"\n", {{"k", "a\"\nb"}}},
        {"quoted field closing the line", "\"a\"\n\"b\",\n", {{"a"}, {"b"}}},
    };
    for (const auto& c : cases) {
        for (bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (crlf ? " (CR LF)" : " (LF)"));
            kx::LogCapture log;
            ByteReader reader(crlf ? WithCrLf(c.text) : c.text);
            EXPECT_EQ(ReadAll(reader), c.want);
            EXPECT_EQ(log.Count(kx::LogLevel::Warning), 0u);
        }
    }
}

TEST(ReadCSV, MalformedQuotingKeepsTheTextAndLogs) {
    struct Case { const char* name; std::string text; Records want; const char* logged; } cases[] = {
        {"truncated inside quotes", "a,b\nk,\"cut off, here\nand here", {{"a", "b"}, {"k", "cut off, here\nand here"}},
         "input ends inside a quoted field"},
        {"opening quote at the very end", "k,\"", {{"k", ""}}, "input ends inside a quoted field"},
        {"quote inside an unquoted field", "k,ab\"cd,e\nnext", {{"k", "ab\"cd", "e"}, {"next"}},
         "quote inside an unquoted field"},
        {"text after a closing quote", "k,\"ab\"cd,e\nnext", {{"k", "abcd", "e"}, {"next"}},
         "text after a closing quote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kx::LogCapture log;
        ByteReader reader(c.text);
        EXPECT_EQ(ReadAll(reader), c.want);
        EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, c.logged));
    }
}

TEST(ReadCSV, TheRecordListIsReusedBetweenCalls) {
    ByteReader reader(std::string("a,b,c\nd\n"));
    auto* first = reader.ReadCSV();
    auto copy = first->ToArray();
    auto* second = reader.ReadCSV();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->size, 1);
    EXPECT_EQ(copy, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(reader.ReadCSV(), nullptr);
}

TEST(ByteReader, ReadLineTreatsCrLfAsOneLineEnd) {
    ByteReader reader(std::string("one\r\n\r\ntwo\rthree\n\nfour"));
    std::vector<std::string> lines;
    while (auto line = reader.ReadLine(false)) lines.push_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "two", "three", "", "four"}));
    EXPECT_FALSE(reader.canRead());

    ByteReader skipping(std::string("\r\n\t one\r\n\r\ntwo\r\n"));
    EXPECT_EQ(skipping.ReadLine(), " one");
    EXPECT_EQ(skipping.ReadLine(), "two");
    EXPECT_EQ(skipping.ReadLine(), std::nullopt);
}

TEST(ByteReader, ReadDictionary) {
    ByteReader reader(std::string("// comment\nname = Skarn \nmulti=a\\nb\n=novalue\nnokey=\nplain\nname=again\nx = y = z\n"));
    auto dict = reader.ReadDictionary();
    EXPECT_EQ(dict, (std::map<std::string, std::string>{{"name", "again"}, {"multi", "a\nb"}, {"x", "y = z"}}));
}

TEST(ByteReader, OpenReadsTheWholeFileAndReportsAMissingOne) {
    auto path = std::filesystem::path(KX_BINARY_DIR) / "byte_reader_open_test.txt";
    { std::ofstream(path, std::ios::binary) << "a,b\r\nc"; }
    auto reader = ByteReader::Open(path);
    EXPECT_EQ(ReadAll(reader), (Records{{"a", "b"}, {"c"}}));
    std::filesystem::remove(path);
    EXPECT_THROW(ByteReader::Open(path), kx::IoError);
}

}  // namespace
}  // namespace KXCommon
