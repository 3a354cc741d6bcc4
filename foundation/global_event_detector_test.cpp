/*
 * Checks the event hub from outside: each test subscribes callbacks that write to a list or count,
 * makes a kx::Engine step frames or send application notifications, then compares what ran and in
 * which order. The hub's subscribe calls are static while the engine belongs to the single test,
 * so the expected lists also rely on a new engine starting with no subscribers left over. DayTest
 * adds a hand-driven wall clock for the day changes.
 */
#include "foundation/global_event_detector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace KXCommon {
namespace {

using Hub = GlobalEventDetector;

struct HubTest : ::testing::Test {
    kx::Engine engine;
    std::vector<std::string> seen;
    // Each call makes a delegate of its own: two made from the same text are not equal. A test
    // that wants to remove a subscriber must keep the delegate it added.
    kx::Delegate<> Note(std::string what) {
        return [this, what] { seen.push_back(what); };
    }
    // Records the day difference the hub passes, sign included: "local1" is one day on, "utc-2"
    // two days back.
    kx::Delegate<int> NoteDays(std::string what) {
        return [this, what](int d) { seen.push_back(what + std::to_string(d)); };
    }
    using Seen = std::vector<std::string>;
};

TEST_F(HubTest, AscendingExceptPauseAndEqualPrioritiesInSubscriptionOrder) {
    engine.application().platform = "Android";
    // The loop subscribes out of order, and "3" and "3b" share a priority to show the tie. A pause
    // reverses the whole list, ties included, so there 3b comes before 3.
    for (auto [name, priority] : {std::pair{"5", 5}, {"1", 1}, {"3", 3}, {"3b", 3}}) {
        Hub::AddOnUpdate(Note(name), priority);
        Hub::AddOnAppPause(Note(name), priority);
        Hub::AddOnAppResume(Note(name), priority);
        Hub::AddOnAppQuit(Note(name), priority);
    }
    engine.Step(0.1);
    EXPECT_EQ(seen, (Seen{"1", "3", "3b", "5"}));
    seen.clear();
    engine.SendApplicationPause(true);
    EXPECT_EQ(seen, (Seen{"5", "3b", "3", "1"}));
    seen.clear();
    engine.SendApplicationPause(false);
    engine.SendApplicationQuit();
    EXPECT_EQ(seen, (Seen{"1", "3", "3b", "5", "1", "3", "3b", "5"}));
}

TEST_F(HubTest, TwiceAddedRunsTwiceAndOneRemovalTakesTheLaterCopy) {
    auto a = Note("a");
    Hub::AddOnUpdate(a, 1);
    Hub::AddOnUpdate(Note("b"), 5);
    Hub::AddOnUpdate(a, 9);
    Hub::AddOnUpdate(nullptr, 0);
    Hub::AddOnUpdate(kx::Delegate<>(std::function<void()>()), 0);
    Hub::RemoveOnUpdate(Note("a"));  // another delegate from the same kind of lambda: not equal
    engine.Step(0.1);
    EXPECT_EQ(seen, (Seen{"a", "b", "a"}));
    seen.clear();
    Hub::RemoveOnUpdate(a);
    engine.Step(0.1);
    EXPECT_EQ(seen, (Seen{"a", "b"}));
}

struct Counter {
    int n = 0;
    void Tick() { ++n; }
};
int g_freeTicks = 0;
void FreeTick() { ++g_freeTicks; }

TEST_F(HubTest, MethodsAndFunctionsCompareByTargetAndFunction) {
    Counter c1, c2;
    Hub::AddOnUpdate({&c1, &Counter::Tick}, 0);
    Hub::AddOnUpdate({&c2, &Counter::Tick}, 0);
    Hub::AddOnUpdate(&FreeTick, 0);
    // This delegate is built afresh, yet equals the first one because object and method match. The
    // same method on c2 is another target and stays subscribed.
    Hub::RemoveOnUpdate({&c1, &Counter::Tick});
    engine.Step(0.1);
    EXPECT_EQ(c1.n, 0);
    EXPECT_EQ(c2.n, 1);
    EXPECT_EQ(g_freeTicks, 1);
    Hub::RemoveOnUpdate(&FreeTick);
    engine.Step(0.1);
    EXPECT_EQ(g_freeTicks, 1);
}

TEST_F(HubTest, FirstResumeOfTheRunIsDropped) {
    engine.application().platform = "Android";
    Hub::AddOnAppPause(Note("pause"), 0);
    Hub::AddOnAppResume(Note("resume"), 0);
    engine.SendApplicationPause(false);  // the start-up report
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    EXPECT_EQ(seen, (Seen{"pause", "resume"}));
}

TEST(GlobalEventDetector, NotificationUsedPerPlatform) {
    struct Case { const char* platform; std::vector<std::string> want; } cases[] = {
        // Each run: pause(true), focus(false), pause(false), focus(true); a first pause is delivered.
        {"Android", {"pause", "resume"}},
        {"WindowsEditor", {"pause", "resume"}},
        {"IPhonePlayer", {"pause", "resume"}},
        {"OSXEditor", {"pause", "resume"}},
        {"LinuxPlayer", {}},
        {"WebGLPlayer", {}},
    };
    for (const auto& c : cases) {
        kx::Engine engine;
        engine.application().platform = c.platform;
        std::vector<std::string> seen, sources;
        Hub::AddOnAppPause([&] { seen.push_back("pause"); }, 0);
        Hub::AddOnAppResume([&] { seen.push_back("resume"); }, 0);
        // This second recorder shows which notification caused the pause: with the marker added
        // between pause(true) and focus(false), the list reads "p", "|" when the pause flag is
        // used and "|", "p" when focus is.
        Hub::AddOnAppPause([&] { sources.push_back("p"); }, 1);
        engine.SendApplicationPause(true);
        sources.push_back("|");
        engine.SendApplicationFocus(false);
        engine.SendApplicationPause(false);
        engine.SendApplicationFocus(true);
        EXPECT_EQ(seen, c.want) << c.platform;
        // Pause flag platforms pause on the first notification, focus platforms on the second.
        auto kind = kx::RuntimePlatformFromName(c.platform);
        std::vector<std::string> wantSources =
            seen.empty() ? std::vector<std::string>{"|"}
            : kind == kx::RuntimePlatform::Android || kind == kx::RuntimePlatform::WindowsEditor
                ? std::vector<std::string>{"p", "|"}
                : std::vector<std::string>{"|", "p"};
        EXPECT_EQ(sources, wantSources) << c.platform;
    }
}

TEST_F(HubTest, PauseSubscriberRemovingTwoRecordsSkipsVanishedPositions) {
    engine.application().platform = "Android";
    auto low = Note("low"), mid = Note("mid");
    Hub::AddOnAppPause(low, 1);
    Hub::AddOnAppPause(mid, 2);
    Hub::AddOnAppPause(Note("x"), 3);
    Hub::AddOnAppPause([&] {
        seen.push_back("remover");
        Hub::RemoveOnAppPause(mid);
        Hub::RemoveOnAppPause(low);
    }, 4);
    Hub::AddOnAppPause(Note("top"), 5);
    // In ascending order the list is low, mid, x, remover, top. Once remover at position 3 has
    // taken out two, it is x, remover, top: counting down meets top at 2 and remover at 1 again,
    // and both must be passed over before x at 0 runs.
    engine.SendApplicationPause(true);
    EXPECT_EQ(seen, (Seen{"top", "remover", "x"}));

    // The top record removing the two below it ends the walk: nothing runs twice.
    seen.clear();
    auto a = Note("a"), b = Note("b");
    Hub::AddOnAppPause(a, 10);
    Hub::AddOnAppPause(b, 11);
    Hub::AddOnAppPause([&] {
        seen.push_back("top-remover");
        Hub::RemoveOnAppPause(a);
        Hub::RemoveOnAppPause(b);
    }, 12);
    // There are six records now, with top-remover at position 5. Its removals leave four, so
    // position 4 no longer exists and position 3 is top-remover itself; the walk must pass both
    // and go on with top. The old remover runs too, but its targets are already gone and nothing
    // changes.
    engine.SendApplicationPause(true);
    EXPECT_EQ(seen, (Seen{"top-remover", "top", "remover", "x"}));
}

TEST_F(HubTest, SubscribersChangingTheListWhileItRuns) {
    kx::Delegate<> self;
    int selfRuns = 0;
    self = [&] {
        ++selfRuns;
        Hub::RemoveOnUpdate(self);
        for (int i = 0; i < 100; ++i) Hub::AddOnUpdate(Note("late"), 100);  // grows the list past its storage
    };
    Hub::AddOnUpdate(self, 0);
    // self runs at position 0 and removes itself, so the 100 new records fill positions 0 to 99
    // and the walk goes on at 1. Records added during a frame thus run in that same frame.
    engine.Step(0.1);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(seen.size(), 99u);  // the removal shifted the list: the first added record was passed over
    seen.clear();
    engine.Step(0.1);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(seen.size(), 100u);
}

TEST_F(HubTest, AThrowerEveryFrameIsLoggedAndTheWalkGoesOn) {
    kx::LogCapture log;
    int after = 0;
    Hub::AddOnUpdate([] { throw std::runtime_error("bad frame"); }, 0);
    Hub::AddOnUpdate([] { throw 42; }, 1);
    Hub::AddOnUpdate([&] { ++after; }, 2);
    Hub::AddOnAppQuit([] { throw std::logic_error("bad quit"); }, 0);
    for (int i = 0; i < 3; ++i) engine.Step(0.1);
    engine.SendApplicationQuit();
    EXPECT_EQ(after, 3);
    auto errors = log.Lines(kx::LogLevel::Error);
    // Two throwers over three frames give 6 lines, and the quit adds the seventh at index 6.
    ASSERT_EQ(errors.size(), 7u);
    EXPECT_EQ(errors[0], "[globalevt]:OnUpdateError Error:\nbad frame");
    EXPECT_EQ(errors[1], "[globalevt]:OnUpdateError Error:\nunknown exception");
    EXPECT_EQ(errors[6], "[globalevt]:OnAppQuit Error:bad quit");
}

// A wall clock that follows the frames: each Step of dt seconds moves it on by dt.
struct DayTest : HubTest {
    std::shared_ptr<kx::ManualWallClock> clock = std::make_shared<kx::ManualWallClock>();
    // offset is in minutes east of UTC. The clock goes in before the first subscription, because
    // that creates the hub, which could otherwise start from another clock's date.
    void Start(kx::DateTime utc, int offset) {
        clock->Set(utc.unixMilliseconds);
        clock->SetOffset(offset);
        engine.SetWallClock(clock);
        engine.application().cultureName = "zh-CN";
        Hub::AddOnUtcDayChanged(NoteDays("utc"), 0);
        Hub::AddOnDayChanged(NoteDays("local"), 0);
    }
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(1000);
            engine.Step(1.0);
        }
    }
};

TEST_F(DayTest, LocalMidnightAtPlusFiveThirtyThenUtcMidnight) {
    kx::LogCapture log;
    Start(kx::DateTime::FromCivil(2026, 6, 1, 18, 29, 55), 330);  // 23:59:55 local
    // Nine seconds on it is 00:00:04 local, already past midnight, but no check has fallen due;
    // the tenth frame brings it.
    Seconds(9);
    EXPECT_TRUE(seen.empty());  // the check runs every 10 s of real time
    Seconds(1);
    EXPECT_EQ(seen, (Seen{"local1"}));
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "[globalevt]:Time to new day 2026/6/1 -> 2026/6/2"));
    seen.clear();
    Seconds(5 * 3600 + 30 * 60);  // to 00:00:05 UTC
    EXPECT_EQ(seen, (Seen{"utc1"}));
    EXPECT_TRUE(log.Contains("[globalevt]:Utc time to new day 2026/6/1 -> 2026/6/2"));
}

TEST_F(DayTest, MinusThreeThirtyAndAClockSetBackTwoDays) {
    Start(kx::DateTime::FromCivil(2026, 6, 2, 3, 29, 58), -210);  // 23:59:58 local, UTC already 06-02
    Seconds(10);
    EXPECT_EQ(seen, (Seen{"local1"}));
    seen.clear();
    // The UTC and local dates are both 2 June here. Two days back and 10 s on, both read 31 May,
    // so each difference is -2, with UTC reported first.
    clock->Advance(-2 * 86400 * 1000LL);
    Seconds(10);
    EXPECT_EQ(seen, (Seen{"utc-2", "local-2"}));
}

TEST_F(HubTest, OneKeptSceneObjectNotCreatedAgain) {
    auto hub = Hub::instance();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->gameObject().name(), "[GlobalEventDetector]");
    Hub::AddOnUpdate(Note("u"), 0);
    engine.LoadScene("next");
    engine.Step(0.1);
    EXPECT_EQ(seen, (Seen{"u"}));
    // Once its object is destroyed the hub stays off for this engine run: u is not called again,
    // and subscribing v neither creates a new object nor gets v called.
    kx::Destroy(hub->gameObject());
    engine.Step(0.1);
    Hub::AddOnUpdate(Note("v"), 0);
    engine.Step(0.1);
    EXPECT_EQ(seen, (Seen{"u"}));
    EXPECT_FALSE(Hub::instance());
    EXPECT_EQ(engine.FindObject("[GlobalEventDetector]"), nullptr);
}

}  // namespace
}  // namespace KXCommon
