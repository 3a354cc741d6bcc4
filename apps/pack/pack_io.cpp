/*
 * Gives the pack commands their file access, argument parsing and error reporting. Failures travel
 * as exceptions: the file helpers throw IoError, the parser throws UsageError, and RunGuarded
 * turns both into a message and an exit code. Regular output files are written to a temporary file
 * and then renamed, so a failed write leaves the old content in place.
 */
#include "apps/pack/pack_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <unistd.h>

#include "platform/errors.h"
#include "platform/file_util.h"

namespace kx::pack {

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    auto bytes = FileUtil::ReadAll(path);
    if (!bytes) throw IoError(bytes.error());
    return {bytes->begin(), bytes->end()};
}

namespace {

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | mode);
    if (!out) throw IoError("cannot open \"" + path + "\" for writing: " + std::strerror(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check matters because buffered bytes may fail only when they reach the
    // file, for instance on a full disk.
    out.flush();
    if (!out) throw IoError("cannot write \"" + path + "\"");
}

}  // namespace

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    namespace fs = std::filesystem;
    // The error code overload is used because OUT often does not exist yet, which is not an error
    // here.
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A device or pipe (such as /dev/stdout) is written in place, never replaced.
        WriteAll(path, bytes, std::ios::out);
        return;
    }
    // A link to a file is followed, so the link itself stays.
    const std::string target = fs::is_symlink(fs::symlink_status(path, ec)) ? fs::canonical(path).string() : path;
    // The temporary file lies beside the target, so the rename stays within one file system. For
    // "lib.bytes" and process 42 it is "lib.bytes.tmp42".
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    try {
        WriteAll(temp, bytes, std::ios::trunc);
    } catch (...) {
        std::remove(temp.c_str());
        throw;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        // The reason is saved first because std::remove may change errno.
        const std::string reason = std::strerror(errno);
        std::remove(temp.c_str());
        throw IoError("cannot replace \"" + target + "\": " + reason);
    }
}

// For "--key k IN OUT" with --key as a value option, this gives options["--key"] = "k" and the
// positionals IN and OUT. Options may stand anywhere among the positionals, whose number the
// caller checks.
ParsedArgs ParseArgs(const Args& args, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& switchOptions) {
    ParsedArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // A single "-" is a positional word, while a bare "--" is looked up like any option.
        if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
            parsed.positional.push_back(word);
        } else if (switchOptions.count(word)) {
            parsed.switches.insert(word);
        } else if (valueOptions.count(word)) {
            if (i + 1 >= args.size()) throw UsageError(word + " needs a value");
            // The next word is taken as the value whatever it looks like, even with leading
            // dashes, and is then skipped. If an option is repeated, the last value wins.
            parsed.options[word] = args[++i];
        } else {
            throw UsageError("unknown option " + word);
        }
    }
    return parsed;
}

// A UsageError gives 2 and adds the usage line; any other standard exception gives 1 with its
// message alone.
int RunGuarded(std::ostream& err, std::string_view usage, const std::function<int()>& body) {
    try {
        return body();
    } catch (const UsageError& e) {
        err << "kx-pack: " << e.what() << "\nusage: kx-pack " << usage << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "kx-pack: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace kx::pack
