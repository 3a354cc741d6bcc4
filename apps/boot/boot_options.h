// The command line of kx-boot: the app folder, the data folder, how dialogs are answered
// and how long the boot may run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kx::bootapp {

enum class DialogAnswer { Confirm, Cancel, Close };

struct BootOptions {
    bool help = false;
    std::string appDir;
    std::string dataDir = "kx-boot-data";
    std::vector<DialogAnswer> answers;  // used in order; none: ask at the terminal
    double maxSeconds = 300;
    double fps = 60;
    int frames = 0;  // above 0: end the run after that many frames past the hand-over
    std::vector<std::string> settings;  // "key=value" overrides of settings.json

    // Flags as "--name value" or "--name=value"; throws kx::InvalidArgumentError on bad input.
    static BootOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

std::optional<DialogAnswer> ParseDialogAnswer(const std::string& text);
const char* NameOf(DialogAnswer answer);

}  // namespace kx::bootapp
