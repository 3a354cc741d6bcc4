/*
 * The message is turned into text first and passed as an argument, so braces inside it are not
 * read as placeholders.
 */
#include "foundation/tag_console.h"

namespace KXCommon {

void TagConsole::Log(std::string_view tag, const kx::FormatArg& message, const kx::GameObject* context) {
    kx::Log::Info(kx::Format("[{0}]:{1}", tag, message.ToString({})), context);
}

void TagConsole::LogError(std::string_view tag, const kx::FormatArg& message, const kx::GameObject* context) {
    kx::Log::Error(kx::Format("[{0}]:{1}", tag, message.ToString({})), context);
}

}  // namespace KXCommon
