/*
 * Turns the words of the command line into a BootOptions, or throws InvalidArgumentError with a
 * message that names the offending flag or value. Parse walks the words once, splits each flag
 * from its value and hands answers and numbers to the helpers above it. Checks that concern the
 * whole line, such as the required --app, wait until every word has been read, because flags may
 * come in any order.
 */
#include "apps/boot/boot_options.h"

#include <cstdlib>

#include "platform/errors.h"

namespace kx::bootapp {

// The match is exact, including case: "Cancel" gives nullopt, and the caller decides whether that
// is an error.
std::optional<DialogAnswer> ParseDialogAnswer(const std::string& text) {
    if (text == "confirm") return DialogAnswer::Confirm;
    if (text == "cancel") return DialogAnswer::Cancel;
    if (text == "close") return DialogAnswer::Close;
    return std::nullopt;
}

const char* NameOf(DialogAnswer answer) {
    switch (answer) {
        case DialogAnswer::Confirm: return "confirm";
        case DialogAnswer::Cancel: return "cancel";
        case DialogAnswer::Close: return "close";
    }
    // Reached only by a value outside the three enumerators.
    return "close";
}

namespace {

// "confirm,confirm,cancel": every entry one of the three answers, none empty.
std::vector<DialogAnswer> AnswerList(const std::string& text) {
    // Gives an absent list its own message; the loop would otherwise report it as an empty entry.
    if (text.empty()) throw InvalidArgumentError("--answer needs at least one of confirm, cancel, close");
    std::vector<DialogAnswer> answers;
    size_t start = 0;
    for (;;) {
        // For "confirm," the comma is at 7, so the next start is 8, the length of the text. substr
        // accepts that position and returns an empty item, which is refused like the gap in
        // "confirm,,cancel".
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto answer = ParseDialogAnswer(item);
        if (!answer)
            throw InvalidArgumentError(item.empty() ? "--answer has an empty entry in \"" + text + "\""
                                                    : "--answer takes confirm, cancel or close, got \"" + item + "\"");
        answers.push_back(*answer);
        if (comma == std::string::npos) return answers;
        start = comma + 1;
    }
}

double PositiveNumber(const std::string& flag, const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "20s" leaves end on the "s" and fails.
    // Writing !(v > 0) instead of v <= 0 also refuses NaN, and the upper bound refuses infinity.
    if (text.empty() || *end != '\0' || !(v > 0) || v > 1e6)
        throw InvalidArgumentError("--" + flag + " needs a positive number, got \"" + text + "\"");
    return v;
}
}  // namespace

BootOptions BootOptions::Parse(const std::vector<std::string>& args) {
    BootOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help flag, so a bad flag elsewhere on the line still
            // throws.
            o.help = true;
            continue;
        }
        // rfind with position 0 can only match at the start, which makes it a prefix test.
        if (arg.rfind("--", 0) != 0) throw InvalidArgumentError("unexpected argument \"" + arg + "\"");
        std::string name = arg.substr(2), value;
        // Only the first "=" separates: "--set=host=x" gives the name "set" and the value
        // "host=x".
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else {
            if (i + 1 >= args.size()) throw InvalidArgumentError("--" + name + " needs a value");
            // The next word is taken whatever it looks like, so "--fps -1" reaches the number
            // check. Advancing i keeps the value from being read as a flag.
            value = args[++i];
        }
        if (name == "app") o.appDir = value;
        else if (name == "data") o.dataDir = value;
        else if (name == "answer") {
            // AnswerList never returns an empty list, so a non-empty one means the flag was
            // already seen.
            if (!o.answers.empty())
                throw InvalidArgumentError("--answer is given twice; list every answer in one, as --answer confirm,cancel");
            o.answers = AnswerList(value);
        } else if (name == "max-seconds") o.maxSeconds = PositiveNumber(name, value);
        else if (name == "fps") o.fps = PositiveNumber(name, value);
        else if (name == "frames") {
            const double n = PositiveNumber(name, value);
            // The cast cannot overflow, as PositiveNumber stops at 1e6. 2.5 becomes 2 and differs,
            // so it is refused; "1e3" passes as 1000.
            if (n != static_cast<int>(n)) throw InvalidArgumentError("--frames needs a whole number, got \"" + value + "\"");
            o.frames = static_cast<int>(n);
        }
        else if (name == "set") {
            // The first test also covers an empty value, which front() must not be called on. "=x"
            // has no key and is refused, while "key=" is accepted.
            if (value.find('=') == std::string::npos || value.front() == '=')
                throw InvalidArgumentError("--set needs key=value, got \"" + value + "\"");
            o.settings.push_back(value);
        } else throw InvalidArgumentError("unknown flag --" + name);
    }
    if (!o.help && o.appDir.empty()) throw InvalidArgumentError("--app is required");
    // A default is set, so this is empty only when an empty value was passed.
    if (o.dataDir.empty()) throw InvalidArgumentError("--data must not be empty");
    return o;
}

std::string BootOptions::Usage() {
    // The defaults and exit statuses here are plain text: a change to the initialisers of
    // BootOptions or to the exit codes has to be repeated in it.
    return R"(kx-boot: runs the boot of an app folder with real time and real HTTP.

Usage: kx-boot --app DIR [--data DIR] [--answer A[,A...]]
               [--set key=value]... [--max-seconds N] [--fps N] [--frames N]

  --app DIR          the app folder: Resources/, StreamingAssets/, settings.json
  --data DIR         the persistent-data folder (default ./kx-boot-data)
  --answer A,...     answer the dialogs in order, each A one of confirm, cancel, close,
                     instead of asking at the terminal; the last answer also takes any
                     later dialog not seen before, and a dialog that comes back once the
                     list is used up ends the run (exit status 6)
  --set key=value    override one entry of settings.json (hosts, for example)
  --max-seconds N    give up after N seconds of real time (default 300)
  --fps N            frames per second (default 60)
  --frames N         end the run N frames after the game code took over (default: when
                     the game code asks to quit)

After the hand-over the log shows every screen, window, dialog and toast the game code
opens and closes, and the items a list shows whenever they change.

Exit status:
  0  the game code took over and asked to quit, or ran its --frames
  2  bad arguments, a broken app folder or a data folder that cannot be created
  3  the boot ended in a quit from a dialog
  4  the time ran out
  5  the store address was opened for an upgrade: nothing is left to do on this machine
  6  a dialog came back after every --answer was used
)";
}

}  // namespace kx::bootapp
