#include "boot/byte_reader.h"


#include "platform/ascii_trim.h"
#include "platform/errors.h"
#include "platform/file_util.h"
#include "platform/log.h"

namespace KXCommon {
namespace {

std::string ReplaceEscapedLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

std::string Trim(std::string_view text) { return std::string(kx::TrimAscii(text)); }

}  // namespace

ByteReader::ByteReader(std::string bytes) : mBuffer(std::move(bytes)) {}

ByteReader::ByteReader(const std::vector<std::uint8_t>& bytes) : mBuffer(bytes.begin(), bytes.end()) {}

ByteReader ByteReader::Open(const std::filesystem::path& path) {
    auto bytes = kx::FileUtil::ReadAll(path.string());
    if (!bytes) throw kx::IoError(bytes.error());
    return ByteReader(*std::move(bytes));
}

bool ByteReader::canRead() const { return mOffset < mBuffer.size(); }

std::optional<std::string> ByteReader::ReadLine(bool skipEmptyLines) {
    if (skipEmptyLines)
        while (mOffset < mBuffer.size() && static_cast<unsigned char>(mBuffer[mOffset]) < 32) ++mOffset;
    if (mOffset >= mBuffer.size()) {
        mOffset = mBuffer.size();
        return std::nullopt;
    }
    size_t end = mBuffer.find_first_of("\r\n", mOffset);
    if (end == std::string::npos) end = mBuffer.size();
    std::string line = mBuffer.substr(mOffset, end - mOffset);
    mOffset = end + 1;
    if (end < mBuffer.size() && mBuffer[end] == '\r' && mOffset < mBuffer.size() && mBuffer[mOffset] == '\n')
        ++mOffset;
    if (mOffset > mBuffer.size()) mOffset = mBuffer.size();
    return line;
}

std::map<std::string, std::string> ByteReader::ReadDictionary() {
    std::map<std::string, std::string> dict;
    while (canRead()) {
        auto line = ReadLine();
        if (!line) break;
        if (line->starts_with("//")) continue;
        size_t eq = line->find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == line->size()) continue;
        dict[Trim(std::string_view(*line).substr(0, eq))] =
            ReplaceEscapedLineBreaks(Trim(std::string_view(*line).substr(eq + 1)));
    }
    return dict;
}

BetterList<std::string>* ByteReader::ReadCSV() {
    mTemp.Clear();
    auto first = ReadLine(true);
    if (!first) return nullptr;
    std::string line = ReplaceEscapedLineBreaks(std::move(*first));

    enum class State { FieldStart, Unquoted, Quoted, AfterQuote } state = State::FieldStart;
    std::string field;
    bool warnedStray = false;
    auto warnStray = [&](const char* what) {
        if (warnedStray) return;
        warnedStray = true;
        kx::Log::Warning(std::string("ReadCSV: ") + what + " before byte " + std::to_string(mOffset) +
                         "; text kept in the field");
    };
    auto endField = [&] {
        mTemp.Add(std::move(field));
        field.clear();
        state = State::FieldStart;
    };

    size_t i = 0;
    while (true) {
        if (i == line.size()) {
            if (state != State::Quoted) break;
            auto next = ReadLine(false);
            if (!next) {
                kx::Log::Warning("ReadCSV: input ends inside a quoted field; record closed at the end");
                break;
            }
            field += '\n';
            line = ReplaceEscapedLineBreaks(std::move(*next));
            i = 0;
            continue;
        }
        char c = line[i++];
        switch (state) {
            case State::FieldStart:
                if (c == '"') state = State::Quoted;
                else if (c == ',') endField();
                else { field += c; state = State::Unquoted; }
                break;
            case State::Unquoted:
                if (c == ',') endField();
                else {
                    if (c == '"') warnStray("quote inside an unquoted field");
                    field += c;
                }
                break;
            case State::Quoted:
                if (c != '"') field += c;
                else if (i < line.size() && line[i] == '"') { field += '"'; ++i; }
                else state = State::AfterQuote;
                break;
            case State::AfterQuote:
                if (c == ',') endField();
                else { warnStray("text after a closing quote"); field += c; }
                break;
        }
    }
    if (state != State::FieldStart) mTemp.Add(std::move(field));
    return &mTemp;
}

}  // namespace KXCommon
