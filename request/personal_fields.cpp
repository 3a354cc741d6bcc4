#include "request/personal_fields.h"

namespace KXCommon {
namespace {

// Masked fields: a quoted key, optional blanks, a colon, optional blanks, then the value.
constexpr std::string_view kPersonalKeys[] = {"verifyName", "verifyID", "emailAddr"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Where the value of a personal field begins when a quoted personal key opens at `quote`, else npos.
size_t PersonalValueStart(std::string_view text, size_t quote) {
    std::string_view rest = text.substr(quote + 1);
    for (std::string_view key : kPersonalKeys) {
        if (!rest.starts_with(key) || rest.substr(key.size()).substr(0, 1) != "\"") continue;
        size_t i = quote + key.size() + 2;
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i == text.size() || text[i] != ':') return std::string_view::npos;
        ++i;
        while (i < text.size() && IsBlank(text[i])) ++i;
        return i;
    }
    return std::string_view::npos;
}

// End of a value starting at `start`: a whole JSON string, or else a run up to a comma, a closing
// bracket or a blank (an unterminated string included). One pass: linear time, constant stack.
size_t PersonalValueEnd(std::string_view text, size_t start) {
    if (start < text.size() && text[start] == '"') {
        for (size_t i = start + 1; i < text.size(); ++i) {
            if (text[i] == '"') return i + 1;
            if (text[i] != '\\') continue;
            if (i + 1 == text.size() || text[i + 1] == '\n' || text[i + 1] == '\r') break;
            ++i;
        }
    }
    size_t i = start;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsBlank(text[i])) ++i;
    return i;
}

}  // namespace

std::string MaskPersonalFields(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t pos = text.find('"'); pos != std::string_view::npos; pos = text.find('"', pos + 1)) {
        size_t value = PersonalValueStart(text, pos);
        if (value == std::string_view::npos) continue;
        size_t end = PersonalValueEnd(text, value);
        if (end == value) continue;
        out.append(text.substr(copied, value - copied)).append("\"***\"");
        copied = end;
        pos = end - 1;
    }
    return out.append(text.substr(copied));
}

}  // namespace KXCommon
