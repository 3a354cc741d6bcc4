/*
 * Checks the dispatcher by posting tasks, stepping an engine by hand and comparing what ran, in
 * which frame and in what order. The cases cover posting order, failing tasks, destruction during
 * and between frames, scene loads, periods without an engine and posts from several threads. The
 * queue and the dispatcher reference are process-wide, so each test has to start and end with
 * ResetForTests; Fixture does this for the tests that use it.
 */
#include "platform/application.h"
#include "platform/game_object.h"
#include "sdk/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace KXCore::SDK {
namespace {

using kx::Engine;
using kx::LogLevel;

// One engine and a clean queue per case; tasks record "frame:name".
struct Fixture {
    // Runs after the members are built, and clears whatever an earlier test left in the shared
    // queue.
    Fixture() { MainThreadDispatcher::ResetForTests(); }
    // The body runs before the members are destroyed, so tasks that point to this fixture are
    // dropped while it is still whole.
    ~Fixture() { MainThreadDispatcher::ResetForTests(); }

    // The task keeps a raw pointer to the fixture, so it must not outlive it.
    MainThreadDispatcher::Task Record(std::string name) {
        // The frame number is read when the task runs, not when it is posted; that is how the
        // table detects a task running a frame early or late.
        return [this, name] { ran.push_back(std::to_string(kx::Time::frameCount()) + ":" + name); };
    }
    kx::GameObject* Dispatcher() const { return engine.FindObject("MainThreadDispatcher"); }

    Engine engine;
    kx::LogCapture log;
    std::vector<std::string> ran;
};

// Each entry of frames runs just before one engine step, so a task posted by the first entry can
// run in frame 1 at the earliest.
TEST(MainThreadDispatcher, FrameTable) {
    using Step = std::function<void(Fixture&)>;  // runs before the next frame
    struct Case {
        const char* name;
        std::vector<Step> frames;
        std::vector<std::string> want;
        std::vector<std::string> wantErrors;
    };
    // Keeping the bare pointer is enough because the names are string literals, which live as long
    // as the program.
    auto post = [](const char* n) { return [n](Fixture& f) { MainThreadDispatcher::PostTask(f.Record(n)); }; };
    auto create = [](Fixture&) { MainThreadDispatcher::CreateOrGet(); };
    // Packs several steps into one, so that they all happen before the same frame.
    auto then = [](std::vector<Step> steps) {
        return [steps](Fixture& f) {
            for (auto& s : steps) s(f);
        };
    };
    // Dereferences the lookup result, so use it only while a dispatcher exists.
    auto destroy = [](Fixture& f) { kx::Destroy(*f.Dispatcher()); };
    auto nothing = [](Fixture&) {};

    // In the first case a and b wait through frames 1 and 2, as no dispatcher exists; it is
    // created before frame 3, which runs them ahead of c, hence 3:a, 3:b, 3:c.
    Case cases[] = {
        {"posts before creation run in posting order in the first frame after it",
         {then({post("a"), post("b")}), nothing, then({create, post("c")}), nothing},
         {"3:a", "3:b", "3:c"},
         {}},
        {"a failing or empty task is logged and the rest run",
         {then({create, post("ok1"), [](Fixture&) { MainThreadDispatcher::PostTask([] { throw std::runtime_error("boom"); }); },
                [](Fixture&) { MainThreadDispatcher::PostTask(nullptr); },
                [](Fixture&) { MainThreadDispatcher::PostTask([] { throw 42; }); }, post("ok2")})},
         {"1:ok1", "1:ok2"},
         {"boom", "A posted task is empty", "A posted task threw a value that is not an exception"}},
        {"a task posted by a task runs next frame",
         {then({create, [](Fixture& f) {
                    MainThreadDispatcher::PostTask([&f] {
                        f.Record("outer")();
                        // Posting from a running task cannot deadlock, as tasks run outside the
                        // lock. Frame 1's list has already been swapped out, so inner lands in the
                        // next one and runs in frame 2.
                        MainThreadDispatcher::PostTask(f.Record("inner"));
                    });
                }}),
          nothing, nothing},
         {"1:outer", "2:inner"},
         {}},
        {"destruction drops the pending; a new dispatcher runs what is posted later",
         {then({create, post("a")}), then({post("dropped"), destroy}), then({create, post("b")})},
         {"1:a", "3:b"},
         {}},
        {"a task destroying the dispatcher ends the frame's run",
         {then({create, post("a"), [](Fixture& f) { MainThreadDispatcher::PostTask([&f] { kx::Destroy(*f.Dispatcher()); }); },
                post("dropped")}),
          then({create, post("b")})},
         {"1:a", "2:b"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case restarts the frame count, so the wanted strings begin at frame
        // 1.
        Fixture f;
        for (auto& step : c.frames) {
            step(f);
            f.engine.Step(0.1);
        }
        EXPECT_EQ(f.ran, c.want);
        EXPECT_EQ(f.log.Lines(LogLevel::Error), c.wantErrors);
        for (auto& e : f.log.Entries()) {
            if (e.level == LogLevel::Error) {
                // Update passes its own game object as the log context, so the entry carries that
                // object's name.
                EXPECT_EQ(e.context, "MainThreadDispatcher");
            }
        }
    }
}

// Dropped tasks are destroyed outside the queue's lock: one whose destructor posts does not
// hang, and what it posts waits for the next dispatcher.
TEST(MainThreadDispatcher, ADroppedTaskMayPostFromItsDestructor) {
    struct PostsWhenDestroyed {
        std::vector<std::string>* ran = nullptr;
        ~PostsWhenDestroyed() {
            // Copies the pointer into the task, because the object itself is gone by the time the
            // task runs.
            if (ran) MainThreadDispatcher::PostTask([r = ran] { r->push_back("posted by a destructor"); });
        }
    };
    Fixture f;
    MainThreadDispatcher::CreateOrGet();
    auto keeper = std::make_shared<PostsWhenDestroyed>();
    keeper->ran = &f.ran;
    MainThreadDispatcher::PostTask([keeper] {});
    // The queued task now holds the last reference, so dropping it is what runs the destructor.
    keeper.reset();
    // OnDestroy swaps the queue out under the lock and clears it after unlocking; the destructor's
    // PostTask takes the same non-recursive mutex, so clearing under the lock would hang here.
    kx::Destroy(*f.Dispatcher());
    f.engine.Step(0.1);
    // The new task was posted after the swap and no dispatcher is alive, so this frame runs
    // nothing.
    EXPECT_TRUE(f.ran.empty());
    MainThreadDispatcher::CreateOrGet();
    f.engine.Step(0.1);
    EXPECT_EQ(f.ran, (std::vector<std::string>{"posted by a destructor"}));
}

TEST(MainThreadDispatcher, CreateOrGetMakesOneKeptObjectOnlyWhilePlaying) {
    {
        Fixture f;
        MainThreadDispatcher::CreateOrGet();
        // The second call must find the first dispatcher and return, or two root objects would
        // show up below.
        MainThreadDispatcher::CreateOrGet();
        f.engine.LoadScene("Next");
        auto roots = f.engine.RootObjects();
        // ASSERT stops the test here, since roots[0] would be out of range on an empty list.
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->name(), "MainThreadDispatcher");
        EXPECT_TRUE(roots[0]->keepAcrossScenes());
    }
    {
        Fixture f;
        // With this set the application does not count as playing, so CreateOrGet returns without
        // making an object.
        f.engine.application().isEditor = true;
        MainThreadDispatcher::CreateOrGet();
        EXPECT_EQ(f.engine.objectCount(), 0u);
    }
}

// Uses no Fixture, because that would bring an engine and the test has to begin without one.
TEST(MainThreadDispatcher, WithoutAnEngineTasksStayPending) {
    MainThreadDispatcher::ResetForTests();
    std::vector<std::string> ran;
    // Does nothing, as nothing is playing yet; the task posted next simply waits.
    MainThreadDispatcher::CreateOrGet();
    MainThreadDispatcher::PostTask([&] { ran.push_back("before"); });
    {
        Engine first;
        MainThreadDispatcher::CreateOrGet();
        first.Step(0.1);
    }
    // The first engine is gone and its dispatcher with it, so this task stays pending through the
    // second engine's first step.
    MainThreadDispatcher::PostTask([&] { ran.push_back("between"); });
    Engine second;
    second.Step(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"before"}));
    // Works only if destroying the first engine cleared the stored reference; otherwise this call
    // would return early and the task would never run.
    MainThreadDispatcher::CreateOrGet();
    second.Step(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "between"}));
    MainThreadDispatcher::ResetForTests();
}

// Producers post while the game thread steps frames: every task runs once, on the game
// thread, in its producer's order. Run under ThreadSanitizer as well.
TEST(MainThreadDispatcher, ProducersOnOtherThreads) {
    constexpr int kProducers = 6;
    constexpr int kPosts = 2000;
    Fixture f;
    MainThreadDispatcher::CreateOrGet();
    const auto gameThread = std::this_thread::get_id();
    // The index expected next from each producer. Like total and the two flags it is not atomic,
    // because only tasks on the game thread touch it.
    std::vector<int> next(kProducers, 0);
    int total = 0;
    bool inOrder = true, onGameThread = true;
    std::atomic<int> done{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPosts; ++i)
                MainThreadDispatcher::PostTask([&, p, i] {
                    // Posts 0, 1, 2 must find next[p] at 0, 1, 2. Were post 5 lost, post 6 would
                    // find 5 and the flag would stay false from then on.
                    inOrder = inOrder && next[p] == i;
                    onGameThread = onGameThread && std::this_thread::get_id() == gameThread;
                    next[p] = i + 1;
                    ++total;
                });
            // Counted after the last post, so once done reaches 6 all the tasks are already
            // queued.
            done.fetch_add(1);
        });
    while (done.load() < kProducers) f.engine.Step(0.01);
    for (auto& t : producers) t.join();
    // The loop can end with tasks posted after its last step, so one more frame runs them.
    f.engine.Step(0.01);
    // 6 producers with 2000 posts each make 12000; a lost or repeated task changes the total.
    EXPECT_EQ(total, kProducers * kPosts);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(onGameThread);
}

}  // namespace
}  // namespace KXCore::SDK
