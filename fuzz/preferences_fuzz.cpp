// The preferences file: any content loads (what cannot be read is set aside or dropped), and
// what loads is saved and loads back the same.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "platform/file_util.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace {

std::filesystem::path Dir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kx_fuzz_prefs_" + std::to_string(::getpid()));
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(Dir());
    std::filesystem::create_directories(Dir());
    const std::string path = (Dir() / "prefs.json").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    kx::Preferences first(path);
    first.SaveFile();
    auto saved = kx::FileUtil::ReadAll(path);
    kx::Preferences second(path);
    second.SaveFile();
    kx::fuzz::Require(saved == kx::FileUtil::ReadAll(path), "saved preferences load back the same");
    return 0;
}
