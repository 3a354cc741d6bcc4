// Appends lines to the daily debug log "DebugLogs/game_log_{yyyyMMdd}.txt" beside the app's data
// folder. The file name is fixed at the first line of the process.
#pragma once

#include <string>
#include <string_view>

namespace KXCommon {

class FileXUtils {
public:
    // The cached file path; empty until the first Log.
    static std::string logPath;

    // Appends text and a line end. File-system failures throw kx::IoError; the file is closed
    // in every case.
    static void Log(std::string_view text);
};

}  // namespace KXCommon
