// Tagged logging: every line reads "[tag]:message" and goes to the engine's info or error log,
// optionally linked to a context object. No state, no filtering.
#pragma once

#include <string_view>

#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace KXCommon {

class TagConsole {
public:
    static void Log(std::string_view tag, const kx::FormatArg& message, const kx::GameObject* context);
    static void Log(std::string_view tag, const kx::FormatArg& message) { Log(tag, message, nullptr); }
    static void LogError(std::string_view tag, const kx::FormatArg& message, const kx::GameObject* context);
    static void LogError(std::string_view tag, const kx::FormatArg& message) { LogError(tag, message, nullptr); }

    // The format is applied first; a mismatch raises kx::FormatError and writes nothing.
    template <class... A>
    static void LogFormat(std::string_view tag, std::string_view format, A&&... args) {
        Log(tag, kx::Format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void LogErrorFormat(std::string_view tag, std::string_view format, A&&... args) {
        LogError(tag, kx::Format(format, std::forward<A>(args)...));
    }
};

}  // namespace KXCommon
