/*
 * Trims by narrowing a view, without copying, so a result is valid only as long as the caller's
 * text.
 */
#include "platform/ascii_trim.h"

namespace kx {

std::string_view TrimAsciiStart(std::string_view text, std::string_view spaces) {
    size_t first = text.find_first_not_of(spaces);
    // Text made up only of spaces, or empty, has no first other character and gives an empty view.
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimAsciiEnd(std::string_view text, std::string_view spaces) {
    size_t last = text.find_last_not_of(spaces);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view TrimAscii(std::string_view text, std::string_view spaces) {
    return TrimAsciiEnd(TrimAsciiStart(text, spaces), spaces);
}

}  // namespace kx
