// Boot of the demo app at 60 frames per second against the local server, from the first scene
// to the hand-over, per scenario. Each boot runs in a child process (loaded game code stays
// mapped). The least the flow can take is measured by a second boot whose frames advance a
// manual clock and step only once no transfer is in flight, so it counts just the frames and
// timed waits the flow itself prescribes; to those come the same requests over plain libcurl
// against the same server. Counters: the steps of the real-time boot, the prescribed frames
// and the ratio of the real-time boot to that least time.
// After the hand-over: the demo game's home screen, its list of 100,000 items scrolled a step
// every frame against the same frame with the list idle, and the allocations of a scrolled
// frame once the list's view pool is warm.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/boot/app_folder.h"
#include "apps/boot/demo_server.h"
#include "apps/boot/first_scene.h"
#include "apps/boot/frame_loop.h"
#include "apps/boot/terminal_dialogs.h"
#include "bench/allocation_counter.h"
#include "apps/devserver/dev_server.h"
#include "boot/aa_hot_update_manager.h"
#include "boot/app_preloader.h"
#include "boot/screens/preload_screen_wiring.h"
#include "boot/version_checker.h"
#include "platform/application.h"
#include "platform/audio_journal.h"
#include "platform/clock.h"
#include "platform/debug_console.h"
#include "platform/engine.h"
#include "platform/java/fake_android.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "platform/web_request.h"
#include "ui/ui_list_view.h"
#include "ui/ui_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFps = 60;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

// The same requests again over plain libcurl, one after another; seconds taken.
double RawTransferSeconds(const std::string& base, const std::vector<kx::devserver::Exchange>& exchanges) {
    CURL* curl = curl_easy_init();
    const auto start = Clock::now();
    for (const auto& e : exchanges) {
        if (e.status == 0) continue;
        curl_easy_reset(curl);
        const std::string url = base + e.path;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
        curl_slist* headers = nullptr;
        if (e.method == "POST") {
            // The body is kept decrypted, so it goes out plain under its own length.
            for (const auto& [name, value] : e.headers)
                if (name == "content-type" || name == "Content-Type") headers = curl_slist_append(headers, (name + ": " + value).c_str());
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, e.body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(e.body.size()));
        }
        curl_easy_perform(curl);
        curl_slist_free_all(headers);
    }
    const double seconds = Since(start);
    curl_easy_cleanup(curl);
    return seconds;
}

struct Timing {
    bool handedOver = false;
    double total = 0, versionCheck = 0, contentUpdate = 0;
    int64_t frames = 0;
};

enum class Pace { RealTime, Prescribed };

// A loop on a manual clock: between frames it waits for every transfer to end, then moves the
// clock on by the frame time.
kx::bootapp::FrameLoop PrescribedLoop(double fps, double& now) {
    kx::bootapp::FrameLoop loop;
    loop.fps = fps;
    loop.maxSeconds = 30;
    loop.now = [&now] { return now; };
    loop.sleepFor = [&now](double s) {
        while (kx::WebRequest::InFlightCount() > 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
        now += s;
    };
    return loop;
}

// Runs in the child: server and boot; for the prescribed pace also the raw replay. The timing as JSON.
nlohmann::json BootOnce(const std::string& scenario, Pace pace) {
    const fs::path data = fs::temp_directory_path() / ("kx_boot_bench_" + std::to_string(::getpid()));
    fs::remove_all(data);
    kx::bootapp::DemoServer demo(scenario);

    Timing t;
    {
        kx::Engine engine;
        kx::Log::SetConsoleLevel(kx::LogLevel::Error);
        kx::java::JavaBridge bridge;
        kx::java::RegisterFakeAndroid(bridge);
        kx::DebugConsole console;
        kx::bootapp::LoadAppFolder(engine, (fs::path(KX_BINARY_DIR) / "demo/app").string(), data.string(), demo.HostSettings());
        double manualNow = 0;
        auto loop = pace == Pace::RealTime ? kx::bootapp::RealtimeLoop(kFps, 30) : PrescribedLoop(kFps, manualNow);
        const double start = loop.now();
        const auto since = [&] { return loop.now() - start; };
        kx::bootapp::BuildFirstScene(Skarnel::UI::DefaultPreloadScreenServices());
        std::istringstream in;
        std::ostringstream out;
        kx::bootapp::TerminalDialogs dialogs({kx::bootapp::DialogAnswer::Close}, in, out);
        loop.framesAfterHandOver = 1;  // the boot ends where the game code begins
        loop.afterFrame = [&] {
            dialogs.Poll();
            auto app = Skarnel::AppPreloader::inst();
            if (!t.versionCheck && app && app->rmtAppInfo()) t.versionCheck = since();
            if (!t.contentUpdate && Skarnel::AAHotUpdateManager::downloadDepSucceeded) t.contentUpdate = since();
            if (engine.FindObject("AppLoadObjects") && !t.handedOver) {
                t.total = since();
                t.frames = kx::Time::frameCount();
                t.handedOver = true;
            }
        };
        loop.Run(engine);
    }
    const auto exchanges = demo.server().Exchanges();
    const double raw = pace == Pace::Prescribed ? RawTransferSeconds(demo.base(), exchanges) : 0;
    demo.server().Stop();
    fs::remove_all(data);
    const double updated = t.contentUpdate ? t.contentUpdate : t.versionCheck;
    return {{"handedOver", t.handedOver},
            {"total", t.total},
            {"frames", t.frames},
            {"raw", raw},
            {"versionCheck", t.versionCheck},
            {"contentUpdate", updated - t.versionCheck},
            {"codeLoad", t.total - updated}};
}

// The home screen's list once the game script has filled it; the script is stopped there, so
// the frames measured are the home screen's own. None when the game never got there.
kx::Ref<Orvanta::UI::UIListView> StopAtTheHomeList(kx::Engine& engine) {
    for (int i = 0; i < 600; ++i) {
        engine.Step(1.0 / kFps);
        auto* ui = Orvanta::UI::UIManager::Main();
        auto* screen = ui ? ui->CurrentScreen() : nullptr;
        auto* holder = screen ? screen->gameObject().Find("List") : nullptr;
        auto list = holder ? holder->GetComponent<Orvanta::UI::UIListView>() : kx::Ref<Orvanta::UI::UIListView>{};
        if (!list || list->ItemCount() < 100000) continue;
        for (auto& c : engine.FindObject("AppLoadObjects")->components())
            if (c->typeInfo() && c->typeInfo()->name == "Demo.GameMain") c->StopAllCoroutines();
        return list;
    }
    return {};
}

// Runs in the child: boots "no-update" at the prescribed pace, then times home-screen frames.
nlohmann::json HomeScreenFrames(int frames) {
    const fs::path data = fs::temp_directory_path() / ("kx_boot_bench_home_" + std::to_string(::getpid()));
    fs::remove_all(data);
    kx::bootapp::DemoServer demo("no-update");
    nlohmann::json result = {{"reached", false}};
    {
        kx::Engine engine;
        kx::Log::SetConsoleLevel(kx::LogLevel::Error);
        engine.audio().SetRecording(false);
        kx::java::JavaBridge bridge;
        kx::java::RegisterFakeAndroid(bridge);
        kx::DebugConsole console;
        kx::bootapp::LoadAppFolder(engine, (fs::path(KX_BINARY_DIR) / "demo/app").string(), data.string(), demo.HostSettings());
        double manualNow = 0;
        auto loop = PrescribedLoop(kFps, manualNow);
        loop.framesAfterHandOver = 1;
        kx::bootapp::BuildFirstScene(Skarnel::UI::DefaultPreloadScreenServices());
        std::istringstream in;
        std::ostringstream out;
        kx::bootapp::TerminalDialogs dialogs({kx::bootapp::DialogAnswer::Close}, in, out);
        loop.afterFrame = [&] { dialogs.Poll(); };
        loop.Run(engine);
        const int64_t handOver = kx::Time::frameCount();
        auto list = StopAtTheHomeList(engine);
        if (list) {
            // Near the bottom, 37 units a frame over a window of 40 steps and back.
            const auto scrollStep = [&](int64_t k) {
                const float dy = list->ContentSize().y - list->ViewportSize().y;
                k %= 80;
                const float offset = dy - 3000 + static_cast<float>(k < 40 ? k : 80 - k) * 37;
                list->ScrollTo(kx::Vector2{0, 1 - offset / dy});
            };
            for (int64_t k = 0; k < 400; ++k) {  // warm-up: every view bound, every pool slot used
                scrollStep(k);
                engine.Step(1.0 / kFps);
            }
            const auto timeFrames = [&](bool scrolling) {
                const auto start = Clock::now();
                for (int64_t k = 0; k < frames; ++k) {
                    if (scrolling) scrollStep(k);
                    engine.Step(1.0 / kFps);
                }
                return Since(start) / frames;
            };
            double idle = 0, scrolling = 0;
            int64_t allocations = 0;
            for (int round = 0; round < 3; ++round) {  // alternating, so load on the machine hits both
                idle += timeFrames(false);
                const int64_t before = kx::bench::AllocationCount();
                scrolling += timeFrames(true);
                allocations += kx::bench::AllocationCount() - before;
            }
            result = {{"reached", true},
                      {"framesToHome", kx::Time::frameCount() - handOver - 400 - 6 * frames},
                      {"idle", idle / 3},
                      {"scrolling", scrolling / 3},
                      {"allocations", static_cast<double>(allocations) / (3.0 * frames)},
                      {"views", list->InViewItemIndices().size()}};
        }
    }
    demo.server().Stop();
    fs::remove_all(data);
    return result;
}

// Runs body in a child process (loaded game code stays mapped) and returns its JSON answer.
template <class Body>
nlohmann::json InChild(Body body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string result = body().dump();
        (void)!::write(fds[1], result.data(), result.size());
        ::close(fds[1]);
        std::_Exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return nlohmann::json::parse(text, nullptr, false);
}

nlohmann::json BootInChild(const std::string& scenario, Pace pace) {
    return InChild([&] { return BootOnce(scenario, pace); });
}

void BM_BootToHandOver(benchmark::State& state, const std::string& scenario) {
    const auto least = BootInChild(scenario, Pace::Prescribed);
    if (least.is_discarded() || !least.value("handedOver", false)) {
        state.SkipWithError("the prescribed-pace boot did not hand over");
        return;
    }
    // The prescribed waits: the frames before the hand-over frame, and the timed waits they held.
    const double ideal = least["total"].get<double>() + least["raw"].get<double>();
    double total = 0, versionCheck = 0, contentUpdate = 0, codeLoad = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto r = BootInChild(scenario, Pace::RealTime);
        if (r.is_discarded() || !r.value("handedOver", false)) {
            state.SkipWithError("the boot did not hand over");
            return;
        }
        state.SetIterationTime(r["total"].get<double>());
        total += r["total"].get<double>();
        versionCheck += r["versionCheck"].get<double>();
        contentUpdate += r["contentUpdate"].get<double>();
        codeLoad += r["codeLoad"].get<double>();
        ++runs;
    }
    if (!runs) return;
    state.counters["version_check_s"] = versionCheck / runs;
    state.counters["content_update_s"] = contentUpdate / runs;
    state.counters["code_load_s"] = codeLoad / runs;
    state.counters["prescribed_frames"] = least["frames"].get<double>();
    state.counters["prescribed_s"] = least["total"].get<double>();
    state.counters["raw_transfer_s"] = least["raw"].get<double>();
    state.counters["ratio"] = total / runs / ideal;
}

// Frames after the hand-over: the home screen with its list scrolling, against the same frame
// with the list idle (goal: at most 1.5x), and allocations per scrolled frame (goal: none).
void BM_HomeScreenFrame(benchmark::State& state) {
    constexpr int kFrames = 300;
    nlohmann::json r;
    for (auto _ : state) {
        r = InChild([] { return HomeScreenFrames(kFrames); });
        if (r.is_discarded() || !r.value("reached", false)) {
            state.SkipWithError("the demo game did not reach its home screen");
            return;
        }
        state.SetIterationTime(r["scrolling"].get<double>());
    }
    state.counters["idle_us"] = r["idle"].get<double>() * 1e6;
    state.counters["scrolling_us"] = r["scrolling"].get<double>() * 1e6;
    state.counters["ratio"] = r["scrolling"].get<double>() / r["idle"].get<double>();
    state.counters["allocs_per_frame"] = r["allocations"].get<double>();
    state.counters["views"] = r["views"].get<double>();
    state.counters["frames_to_home"] = r["framesToHome"].get<double>();
}

BENCHMARK(BM_HomeScreenFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BootToHandOver, no_update, std::string("no-update"))->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BootToHandOver, default, std::string("default"))->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
