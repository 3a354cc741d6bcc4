#include "boot/file_x_utils.h"

#include <filesystem>
#include <fstream>

#include "platform/application.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/format.h"

namespace KXCommon {

std::string FileXUtils::logPath;

void FileXUtils::Log(std::string_view text) {
    if (logPath.empty()) {
        std::filesystem::path folder =
            std::filesystem::path(kx::Application::dataPath()).parent_path() / "DebugLogs";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw kx::IoError("cannot create " + folder.string() + ": " + ec.message());
        logPath = (folder / kx::Format("game_log_{0:yyyyMMdd}.txt", kx::DateTime::Now())).string();
    }
    std::ofstream file(logPath, std::ios::app | std::ios::binary);
    if (!file) throw kx::IoError("cannot open " + logPath);
    file << text << '\n';
    file.flush();
    if (!file) throw kx::IoError("cannot write " + logPath);
}

}  // namespace KXCommon
