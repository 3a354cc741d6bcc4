// The kx-boot program run against the local server in this process: exit statuses, the last
// line it prints, the rollback lines and the progress output when stdout is not a terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "apps/boot/demo_server.h"
#include "platform/file_util.h"

namespace kx::bootapp {
namespace {

namespace fs = std::filesystem;

// What one run left behind. A status of -1 means that the program could not be started as a
// process or did not exit by itself, for instance because a signal ended it.
struct ProgramRun {
    int status = -1;
    std::string out, err;

    std::string LastErrLine() const {
        // getline yields no extra empty line after a final newline, so back() is the last line
        // really printed.
        auto lines = Lines(err);
        return lines.empty() ? std::string() : lines.back();
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Runs kx-boot on the demo app with args, against the scenario unless it is empty; stdout and
// stderr go to files, stdin is empty.
ProgramRun RunBoot(const std::string& scenario, std::vector<std::string> args, const fs::path& data = {}) {
    // The process id keeps test processes that run side by side apart. Runs within one process
    // follow each other and reuse the folder.
    const fs::path dir = fs::temp_directory_path() / ("kx_program_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::optional<DemoServer> demo;
    // The server has to be up before its addresses can be passed on as settings below.
    if (!scenario.empty()) demo.emplace(scenario);
    // The time limit of 60 seconds makes a run that hangs end with a status of its own instead of
    // blocking waitpid.
    std::vector<std::string> argv = {KX_BOOT_PROGRAM, "--app", (fs::path(KX_BINARY_DIR) / "demo/app").string(),
                                     "--data", (data.empty() ? dir / "data" : data).string(), "--max-seconds", "60"};
    if (demo)
        for (const auto& s : demo->HostSettings()) argv.insert(argv.end(), {"--set", s});
    // The caller's words come last, so a repeated --set follows the one for the demo server.
    argv.insert(argv.end(), args.begin(), args.end());

    const pid_t pid = ::fork();
    if (pid == 0) {
        // Reading from /dev/null gives end of file at once, so a run that asks at the terminal
        // gets no answer.
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // execv wants a null-terminated array of pointers; they point into argv, which stays alive
        // until the call. If execv returns, _exit ends the child with 127 without running the test
        // program's exit handlers.
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ProgramRun run;
    int status = 0;
    // WEXITSTATUS has a meaning only after WIFEXITED, so any other ending keeps the -1.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    // The child is gone by now, so no request of its own can be cut off.
    if (demo) demo->server().Stop();
    run.out = FileUtil::ReadAll((dir / "out").string()).value_or("");
    run.err = FileUtil::ReadAll((dir / "err").string()).value_or("");
    // Takes the default data folder with it, so both outputs are read first. A test that looks at
    // the data folder afterwards passes its own path.
    fs::remove_all(dir);
    return run;
}

// These texts are compared with the program's output character by character through RepeatedLine,
// so they have to change together with the dialogs.
const std::string kNetError = "网络连接失败，请检查网络后重试";
const std::string kResFailed = "资源更新失败，请重试";
const std::string kStoreLine =
    "kx-boot: the store address https://play.example.invalid/store/apps/details?id=com.kx.game was opened for the upgrade; "
    "nothing is left to do here";

std::string RepeatedLine(const std::string& dialog) {
    return "kx-boot: the dialog \"" + dialog + "\" came back after every --answer was used";
}

// The answers string is split at blanks and follows --answer, so it may carry more flags: "cancel
// --frames 2" becomes three words.
struct ProgramCase {
    const char* scenario;
    const char* answers;
    int status;
    std::string lastLine;  // of stderr; empty: not checked
};

TEST(BootProgram, EveryScriptedRunEndsByItselfWithADocumentedStatus) {
    // With the backend down, one "confirm" retries, the same dialog returns with the list used up,
    // and the status is 6. "confirm,confirm,cancel" still has an answer for the third showing and
    // ends as a quit, status 3.
    const std::vector<ProgramCase> cases = {
        {"optional-upgrade", "confirm", 5, kStoreLine},
        {"forced-upgrade", "confirm", 5, kStoreLine},
        {"forced-upgrade", "cancel", 3, ""},
        {"optional-upgrade", "cancel --frames 2", 0, ""},
        {"backend-down", "confirm", 6, RepeatedLine(kNetError)},
        {"backend-down", "confirm,confirm,cancel", 3, ""},
        {"all-catalogs-broken", "confirm", 6, RepeatedLine(kResFailed)},
        {"all-catalogs-broken", "confirm,cancel", 3, ""},
        // More answers than dialogs: the boot's own status, and a word about the rest.
        {"maintenance", "confirm,cancel", 3, "kx-boot: 1 of the --answer values were not used: no dialog came for them"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + " --answer " + c.answers);
        std::vector<std::string> args = {"--answer"};
        std::istringstream in(c.answers);
        for (std::string word; in >> word;) args.push_back(word);
        const auto run = RunBoot(c.scenario, args);
        // The program's stderr is attached to the failure, as its files are already deleted.
        EXPECT_EQ(run.status, c.status) << run.err;
        if (!c.lastLine.empty()) {
            EXPECT_EQ(run.LastErrLine(), c.lastLine) << run.err;
        }
    }
}

TEST(BootProgram, BadAnswersAreRefusedBeforeTheBootStarts) {
    // Lies outside the folder RunBoot deletes, otherwise the check that it was never created would
    // prove nothing.
    const fs::path data = fs::temp_directory_path() / ("kx_program_data_" + std::to_string(::getpid()));
    fs::remove_all(data);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--answer", "confirm,maybe"}, {"--answer", ""}, {"--answer", "confirm,"}, {"--answer", "x", "--answer", "c"},
             {"--answer", "confirm", "--answer", "cancel"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const auto run = RunBoot("", args, data);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.LastErrLine().find("--answer"), std::string::npos) << run.err;
        // Still absent after the run: the arguments were refused before any data folder was made.
        EXPECT_FALSE(fs::exists(data));
    }
}

TEST(BootProgram, ADataFolderThatCannotBeCreatedSaysWhy) {
    const fs::path file = fs::temp_directory_path() / ("kx_program_file_" + std::to_string(::getpid()));
    FileUtil::WriteAtomic(file.string(), "not a folder");
    // The parent of the requested folder is a regular file, so creation fails with the system's
    // "Not a directory", which the message must pass on.
    const auto run = RunBoot("", {}, file / "data");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.LastErrLine(), "kx-boot: cannot create the data folder " + (file / "data").string() + ": Not a directory");
    fs::remove(file);
}

TEST(BootProgram, AnUnreachableBackendIsNamed) {
    // No demo server is started; both hosts point at port 1 of this machine, where a connection is
    // expected to fail. Cancelling the dialog that follows gives status 3.
    const auto run = RunBoot("", {"--answer", "cancel", "--set", "backend_host=http://127.0.0.1:1", "--set", "notice_host=http://127.0.0.1:1"});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("APP_INFO failed"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(backend http://127.0.0.1:1/plexoFB/option.do)"), std::string::npos) << run.err;
}

TEST(BootProgram, ABrokenDownloadSaysWhatFailedAndWhichCatalogIsUsed) {
    const auto run = RunBoot("broken-download", {"--frames", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    // regex_match has to cover the whole line, hence the open ends for paths. The port may be any
    // number, and either wording of the damage is accepted.
    const std::regex failed(R"(\[info\] \[aa\] Content update attempt 1 failed with the remote catalog at http://127\.0\.0\.1:\d+/content: the download failed: .*(truncated|corrupt).*)");
    const std::regex rollback(R"(\[info\] \[aa\] Rolling back to the shipped catalog .*/StreamingAssets/aa/catalog_main\.json\.)");
    const std::regex used(R"(\[info\] \[aa\] Using catalog .*/StreamingAssets/aa/catalog_main\.json\.)");
    // The three patterns exclude each other, so a line adds at most one number. Equality with 1,
    // 2, 3 proves both the order and that each message came exactly once.
    std::vector<int> order;
    for (const auto& line : ProgramRun::Lines(run.err)) {
        if (std::regex_match(line, failed)) order.push_back(1);
        if (std::regex_match(line, rollback)) order.push_back(2);
        if (std::regex_match(line, used)) order.push_back(3);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << run.err;
}

TEST(BootProgram, TheDefaultRunEndsOnceTheGameScriptHasRunWithItsProgressOffATerminal) {
    // Neither --answer nor --frames is given, so status 0 here depends on the game code asking to
    // quit.
    const auto run = RunBoot("default", {});
    EXPECT_EQ(run.status, 0) << run.err;
    // The game code's views, line by line, up to the quit it confirmed.
    const auto lines = ProgramRun::Lines(run.err);
    std::vector<std::string> views;
    // The number after the underscore is matched but not captured, so the expected list does not
    // depend on how views are numbered.
    const std::regex view(R"(\[info\] \[kx-boot\] (screen|window|dialog|toast) ([A-Za-z]+)_\d+ (opened|closed))");
    for (const auto& line : lines) {
        std::smatch m;
        if (std::regex_match(line, m, view)) views.push_back(m[1].str() + " " + m[2].str() + " " + m[3].str());
    }
    EXPECT_EQ(views, (std::vector<std::string>{"screen HomeScreen opened", "window ShopWindow opened", "toast Message opened",
                                               "toast Message closed", "window ShopWindow closed", "dialog QuitDialog opened"}))
        << run.err;
    EXPECT_NE(run.err.find("[info] [Game] the script has run\n"), std::string::npos) << run.err;
    // Off a terminal the progress must come as separate lines, not as one line redrawn with
    // carriage returns.
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    std::vector<int> tenths;
    const std::regex bar(R"(\[[#.]{30}\] +(\d+)\.\d%  \d+\.\d/\d+\.\d MB)");
    for (const auto& line : ProgramRun::Lines(run.out)) {
        std::smatch m;
        // Keeps the whole tens of the percentage: 37.5% gives 3 and 100.0% gives 10.
        if (std::regex_match(line, m, bar)) tenths.push_back(std::stoi(m[1]) / 10);
    }
    ASSERT_GE(tenths.size(), 2u) << run.out;
    // The tens run from 0 to 10, so one line for each makes 11 at most.
    EXPECT_LE(tenths.size(), 11u) << run.out;
    // Strictly rising values show that no step of ten percent is printed twice.
    for (size_t i = 1; i < tenths.size(); ++i) EXPECT_LT(tenths[i - 1], tenths[i]) << run.out;
    EXPECT_EQ(tenths.back(), 10) << run.out;
}

}  // namespace
}  // namespace kx::bootapp
