/*
 * Checks the parts of kx-boot inside the test process: option parsing, the progress line, loading
 * an app folder and the frame loop. The folder tests work on real directories that their fixture
 * rebuilds before each test. The loop tests replace time with a plain number and use the
 * afterFrame hook to play the game's part, creating the hand-over object, quitting or opening an
 * address at a chosen frame. The outcome and the number of frames then show which rule ended the
 * run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apps/boot/app_folder.h"
#include "apps/boot/boot_options.h"
#include "apps/boot/frame_loop.h"
#include "apps/boot/progress_bar.h"
#include "platform/app_settings.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/game_object.h"

namespace kx::bootapp {
namespace {

TEST(BootOptions, ParsesFlagsAndRejectsBadOnes) {
    auto o = BootOptions::Parse({"--app", "demo/app", "--answer=cancel", "--set", "host=http://127.0.0.1:1", "--max-seconds", "20"});
    EXPECT_EQ(o.appDir, "demo/app");
    EXPECT_EQ(o.answers, std::vector<DialogAnswer>{DialogAnswer::Cancel});
    // Repeated answers are kept in the order given, since each entry answers one dialog in turn.
    EXPECT_EQ(BootOptions::Parse({"--app", "a", "--answer", "confirm,confirm,close"}).answers,
              (std::vector<DialogAnswer>{DialogAnswer::Confirm, DialogAnswer::Confirm, DialogAnswer::Close}));
    EXPECT_EQ(o.settings, std::vector<std::string>{"host=http://127.0.0.1:1"});
    EXPECT_EQ(o.maxSeconds, 20);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(BootOptions::Parse({"--app", "a", "--frames", "120"}).frames, 120);
    // Apart from the lists that lack a usable --app or hold a stray word, each one names an app
    // folder, so the throw has to come from the flag under test.
    const std::vector<std::vector<std::string>> bad = {
        {"--app", "a", "--frames", "0"}, {"--app", "a", "--frames", "2.5"}, {"--app", "a", "--frames", "x"},
        {}, {"--app"}, {"--app", "a", "--answer", "yes"}, {"--app", "a", "--fps", "-1"},
        {"--app", "a", "--max-seconds", "abc"}, {"--app", "a", "--set", "novalue"}, {"--app", "a", "--bogus", "1"},
        {"stray"}, {"--app", "a", "--answer", ""}, {"--app", "a", "--answer", "confirm,"}, {"--app", "a", "--answer", ",cancel"},
        {"--app", "a", "--answer", "confirm,,cancel"}, {"--app", "a", "--answer", "confirm,Cancel"},
        {"--app", "a", "--answer", "confirm", "--answer", "cancel"},
    };
    for (const auto& args : bad) EXPECT_THROW(BootOptions::Parse(args), InvalidArgumentError) << ::testing::PrintToString(args);
    // Help lifts the requirement for --app, so it parses alone.
    EXPECT_TRUE(BootOptions::Parse({"--help"}).help);
}

TEST(ProgressBar, DrawsRatioAndMegabytes) {
    // A total of 0 has to draw as 0.0%, not as the result of a division by it.
    EXPECT_EQ(RenderProgressBar(0, 0, 10), "[..........]   0.0%  0.0/0.0 MB");
    EXPECT_EQ(RenderProgressBar(1048576, 2097152, 10), "[#####.....]  50.0%  1.0/2.0 MB");
    // More received than the total is held at a full bar, and 5 or 4 bytes both round to 0.0 MB.
    EXPECT_EQ(RenderProgressBar(5, 4, 4), "[####] 100.0%  0.0/0.0 MB");
}

class AppFolderTest : public ::testing::Test {
protected:
    // Shared by all tests of the fixture, so two of them must not run at the same time.
    std::filesystem::path dir = std::filesystem::path(KX_BINARY_DIR) / "boot_host_test_app";
    void SetUp() override {
        // There is no TearDown: the files of the last test stay on disk, and clearing them here
        // keeps an old settings.json out of the next one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "app/Resources");
        std::filesystem::create_directories(dir / "app/StreamingAssets");
    }
};

TEST_F(AppFolderTest, LoadsPathsSettingsAndOverrides) {
    std::ofstream(dir / "app/settings.json") << R"({"requestHost": "https://example.invalid", "gameID": "7"})";
    std::ofstream(dir / "app/Resources/PreloadInfo.json") << "{}";
    Engine engine;
    // The override names a key that the file also has, and must win; gameID, which is not
    // overridden, must keep the file's value.
    LoadAppFolder(engine, (dir / "app").string(), (dir / "data").string(), {"requestHost=http://127.0.0.1:9"});
    EXPECT_EQ(engine.settings().GetOr("requestHost", ""), "http://127.0.0.1:9");
    EXPECT_EQ(engine.settings().GetOr("gameID", ""), "7");
    EXPECT_EQ(engine.application().streamingAssetsPath, (dir / "app/StreamingAssets").string());
    // SetUp does not create this folder, so its presence shows that loading did.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST_F(AppFolderTest, BrokenFoldersAreClearErrors) {
    Engine engine;
    std::ofstream(dir / "in-the-way") << "a file";
    // The first path is itself a file, the second has a file as its parent; neither can become a
    // folder.
    for (const auto& data : {dir / "in-the-way", dir / "in-the-way/data"}) {
        try {
            LoadAppFolder(engine, (dir / "app").string(), data.string());
            // Reached only if loading returned normally. An exception of another type than IoError
            // leaves the loop and fails the test too.
            ADD_FAILURE() << "no error for " << data;
        } catch (const IoError& e) {
            // The reason follows the folder's name.
            EXPECT_NE(std::string(e.what()).find(data.string() + ": "), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LoadAppFolder(engine, (dir / "missing").string(), (dir / "data").string()), IoError);
    std::filesystem::remove_all(dir / "app/StreamingAssets");
    EXPECT_THROW(LoadAppFolder(engine, (dir / "app").string(), (dir / "data").string()), IoError);
    // Put back so that the missing folder cannot be the cause of the next throw.
    std::filesystem::create_directories(dir / "app/StreamingAssets");
    std::ofstream(dir / "app/settings.json") << "{not json";
    EXPECT_THROW(LoadAppFolder(engine, (dir / "app").string(), (dir / "data").string()), IoError);
}

// A loop on a manual clock: sleeping advances it.
FrameLoop ManualLoop(double& clock, double maxSeconds) {
    FrameLoop loop;
    loop.maxSeconds = maxSeconds;
    // Both hooks hold the caller's clock by reference, so that variable has to outlive the loop.
    loop.now = [&clock] { return clock; };
    loop.sleepFor = [&clock](double s) { clock += s; };
    return loop;
}

TEST(FrameLoop, OutcomeFollowsTheHandOver) {
    // The clock starts at 100 and runs on from block to block, so a limit of 10 seconds only works
    // when it is counted from the start of each run.
    double clock = 100;
    {
        Engine engine;
        auto loop = ManualLoop(clock, 10);
        int frames = 0;
        loop.afterFrame = [&] {
            // Creating an object with this name is what the loop takes as the hand-over. A quit
            // after it counts as a success, while the same quit without it is QuitFromDialog
            // below.
            if (++frames == 3) GameObject::Create("AppLoadObjects");
            if (frames == 6) Application::Quit();
        };
        EXPECT_EQ(loop.Run(engine), BootOutcome::HandedOver);
        EXPECT_EQ(frames, 6);
        // Six frames have five sleeps of 1/60 s between them; the last frame ends the run without
        // another sleep.
        EXPECT_NEAR(engine.clock().realtimeSinceStartup, 5.0 / 60, 1e-9);
    }
    {
        // --frames: the run ends that many frames past the frame of the hand-over.
        Engine engine;
        auto loop = ManualLoop(clock, 10);
        loop.framesAfterHandOver = 4;
        int frames = 0;
        loop.afterFrame = [&] {
            if (++frames == 3) GameObject::Create("AppLoadObjects");
        };
        EXPECT_EQ(loop.Run(engine), BootOutcome::HandedOver);
        // Hand-over in frame 3 plus 4 more frames gives 7.
        EXPECT_EQ(frames, 7);
    }
    {
        Engine engine;
        auto loop = ManualLoop(clock, 10);
        loop.afterFrame = [] { Application::Quit(); };
        EXPECT_EQ(loop.Run(engine), BootOutcome::QuitFromDialog);
    }
    {
        Engine engine;
        auto loop = ManualLoop(clock, 1);
        int frames = 0;
        loop.afterFrame = [&] { ++frames; };
        EXPECT_EQ(loop.Run(engine), BootOutcome::TimedOut);
        // One second at 60 frames per second is 60 sleeps, hence 61 frames; the tolerance of 1
        // absorbs rounding in the summed clock.
        EXPECT_NEAR(frames, 61, 1);
    }
    {
        // An address opened before the hand-over leaves for the store; after it, the game's own.
        Engine engine;
        auto loop = ManualLoop(clock, 10);
        loop.afterFrame = [] { Application::OpenURL("https://store.example.invalid/app"); };
        EXPECT_EQ(loop.Run(engine), BootOutcome::StoreOpened);
    }
    {
        Engine engine;
        auto loop = ManualLoop(clock, 10);
        int frames = 0;
        loop.afterFrame = [&] {
            if (++frames == 1) GameObject::Create("AppLoadObjects");
            // With the hand-over already made in frame 1, this address must not end the run as
            // StoreOpened; the loop has to reach frame 5.
            if (frames == 3) Application::OpenURL("https://example.invalid/news");
        };
        // An empty optional lets the loop go on, and a value ends the run with that outcome.
        loop.endsWith = [&]() -> std::optional<BootOutcome> {
            if (frames == 5) return BootOutcome::DialogRepeated;
            return std::nullopt;
        };
        EXPECT_EQ(loop.Run(engine), BootOutcome::DialogRepeated);
    }
    EXPECT_EQ(ExitCodeOf(BootOutcome::HandedOver), 0);
    EXPECT_NE(ExitCodeOf(BootOutcome::QuitFromDialog), 0);
}

}  // namespace
}  // namespace kx::bootapp
