/*
 * Checks an engine's frame loop, routines, clocks, input and platform setting by building an
 * Engine on the stack and calling Step with a fixed delta, so that frame numbers and wait times
 * are exact. Components on game objects own the routines; static calls such as GameObject::Create
 * and Time::frameCount take no engine argument, so the Engine has to be built before they are
 * used. Most tests collect what happened in a counter or in "frame:event" strings and compare it
 * with a full expected sequence, which pins the order inside a frame as well as the frame itself.
 * Frame 0 is the time before the first Step.
 */
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/engine.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"

namespace kx {
namespace {

// Records hook and routine events as "frame:event".
struct Journal {
    std::vector<std::string> events;
    // The frame number is read when the event is added, so an entry shows in which frame the code
    // really ran.
    void Add(const std::string& e) { events.push_back(std::to_string(Time::frameCount()) + ":" + e); }
};

// Logs the hooks it overrides into the journal that was current when it was constructed.
class Probe : public Component {
public:
    // AddComponent passes no constructor arguments here, so the journal is handed over through
    // this static. Set it before adding a Probe: the member initializer below copies it once, and
    // a later change does not reach existing probes.
    inline static Journal* next = nullptr;
    Journal* journal = next;
    std::string tag = "p";
    void Awake() override { journal->Add(tag + ".awake"); }
    void OnEnable() override { journal->Add(tag + ".enable"); }
    void Start() override { journal->Add(tag + ".start"); }
    void Update() override { journal->Add(tag + ".update"); }
    void LateUpdate() override { journal->Add(tag + ".late"); }
    void OnDisable() override { journal->Add(tag + ".disable"); }
    void OnDestroy() override { journal->Add(tag + ".destroy"); }
};

// A component without behavior, used where a test needs just an owner for routines.
class Host : public Component {};

TEST(Engine, FrameOrderAndHooks) {
    Engine engine;
    Journal j;
    Probe::next = &j;
    auto go = GameObject::Create("a");
    auto p = go->AddComponent<Probe>();
    // The journal is passed as an argument, not captured: a coroutine's parameters are kept in its
    // frame, while captures live in the lambda object, a temporary that is gone after this
    // statement, long before the routine resumes.
    p->StartCoroutine([](Journal& j) -> Routine {
        j.Add("r0");
        co_await NextFrame{};
        j.Add("r1");
        co_await EndOfFrame{};
        j.Add("eof");
    }(j));
    engine.Step(0.1);
    engine.Step(0.1);
    // Awake, enable and the routine's first step happen during setup, in frame 0. Start waits for
    // the first Step and runs just before the first Update. A NextFrame wait resumes between
    // Update and LateUpdate, and EndOfFrame after LateUpdate of the same frame.
    std::vector<std::string> want = {"0:p.awake",  "0:p.enable", "0:r0",  "1:p.start", "1:p.update",
                                     "1:r1",       "1:p.late",   "1:eof", "2:p.update", "2:p.late"};
    EXPECT_EQ(j.events, want);
}

// Runs small routines that bump a counter and compares its value right after the start call and
// after each frame.
TEST(Engine, RoutineTimingTable) {
    struct Case {
        const char* name;
        std::function<Routine(int&)> body;
        double timeScale;
        int wantAtStart;
        std::vector<int> wantAfterFrame;  // counter value after frames 1..n (dt 0.25)
    };
    auto oneFrame = [](int& n) -> Routine {
        ++n;
        co_await NextFrame{};
        ++n;
    };
    // With dt 0.25 the clock reads 0.25, then 0.5, so a wait of 0.5 ends in frame 2: reaching the
    // due time exactly is enough. At scale 0.5 a frame adds 0.125 and the wait ends in frame 4.
    // These steps are exact in binary, so no rounding blurs the equality.
    auto scaled = [](int& n) -> Routine {
        co_await Seconds{0.5};
        ++n;
    };
    auto realtime = [](int& n) -> Routine {
        co_await RealtimeSeconds{0.5};
        ++n;
    };
    // The child counts to 1 inside the start call and to 2 in frame 1. Its end resumes the parent
    // within that same frame, so 3 is already seen after frame 1, with no extra frame for the
    // return.
    auto nested = [](int& n) -> Routine {
        auto child = [](int& n) -> Routine {
            ++n;
            co_await NextFrame{};
            ++n;
        };
        co_await child(n);
        ++n;
    };
    // The child counts in frames 1 and 2. The parent resumes in frame 2 and begins its own
    // NextFrame there, which gives 3 in frame 3; the 0.25 second wait begun in that frame is over
    // in frame 4.
    auto parentAfterChild = [](int& n) -> Routine {
        co_await [](int& n) -> Routine {
            co_await NextFrame{};
            ++n;
            co_await NextFrame{};
            ++n;
        }(n);
        co_await NextFrame{};
        ++n;
        co_await Seconds{0.25};
        ++n;
    };
    auto until = [](int& n) -> Routine {
        co_await Until{[] { return Time::frameCount() >= 3; }};
        n = 10;
    };
    Case cases[] = {
        {"first step runs inside the start call", oneFrame, 1, 1, {2, 2, 2}},
        {"scaled wait at scale 1", scaled, 1, 0, {0, 1, 1}},
        {"scaled wait at scale 0.5", scaled, 0.5, 0, {0, 0, 0, 1}},
        {"scaled wait at scale 0 never ends", scaled, 0, 0, {0, 0, 0, 0, 0}},
        {"real-time wait ignores scale 0", realtime, 0, 0, {0, 1, 1}},
        {"real-time wait ignores scale 0.5", realtime, 0.5, 0, {0, 1, 1}},
        {"nested routine starts at once and resumes the parent at its end", nested, 1, 1, {3, 3}},
        {"the parent's own waits after its child's", parentAfterChild, 1, 0, {1, 2, 3, 4, 4}},
        {"until checks each frame", until, 1, 0, {0, 0, 10}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case starts the frame count at 0 again, which the "until" case relies
        // on for its frame 3.
        Engine engine;
        Time::SetTimeScale(c.timeScale);
        int n = 0;
        auto host = GameObject::Create("host")->AddComponent<Host>();
        host->StartCoroutine(c.body(n));
        EXPECT_EQ(n, c.wantAtStart);
        std::vector<int> got;
        for (size_t f = 0; f < c.wantAfterFrame.size(); ++f) {
            engine.Step(0.25);
            got.push_back(n);
        }
        EXPECT_EQ(got, c.wantAfterFrame);
    }
}

// The inner routine begins its wait while the engine is resuming routines in frame 1. Resuming it
// in that same pass would cut the one-frame wait to nothing, so it has to be left for frame 2.
TEST(Engine, OneFrameWaitStartedDuringRoutinePassResumesNextFrame) {
    Engine engine;
    auto host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<int64_t> frames;
    host->StartCoroutine([](Host& h, std::vector<int64_t>& frames) -> Routine {
        co_await NextFrame{};
        // started from inside the routine pass of frame 1
        h.StartCoroutine([](std::vector<int64_t>& frames) -> Routine {
            co_await NextFrame{};
            frames.push_back(Time::frameCount());
        }(frames));
    }(*host, frames));
    engine.Step(0.1);
    EXPECT_TRUE(frames.empty());
    engine.Step(0.1);
    EXPECT_EQ(frames, std::vector<int64_t>{2});
}

TEST(Engine, ARoutineStartedInsideAnAwaitedOneKeepsItsOwnPlace) {
    // The outer routine's step starts another inside the routine it awaits; each then resumes
    // where it waits.
    Engine engine;
    auto host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> events;
    // Routines take this lambda by value, so their frames hold their own copy. It still refers to
    // the events vector, which must outlive the steps.
    const auto log = [&](const std::string& what) { events.push_back(std::to_string(Time::frameCount()) + ":" + what); };
    host->StartCoroutine([](Host& h, auto log) -> Routine {
        // Starting the other routine here nests one start call, with its own awaited child, inside
        // the step of this one. If the two were mixed up, a child's end would resume the wrong
        // parent. The expected order shows both children in frame 1 and both parents in frame 2,
        // the outer one first as it was started first.
        co_await [](Host& h, auto log) -> Routine {
            h.StartCoroutine([](auto log) -> Routine {
                co_await [](auto log) -> Routine {
                    co_await NextFrame{};
                    log("other child");
                }(log);
                co_await NextFrame{};
                log("other");
            }(log));
            co_await NextFrame{};
            log("child");
        }(h, log);
        co_await NextFrame{};
        log("outer");
    }(*host, log));
    for (int f = 0; f < 3; ++f) engine.Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"1:child", "1:other child", "2:outer", "2:other"}));
    EXPECT_EQ(engine.routineCount(), 0u);
}

// Covers a nested Step call made from a running routine, where the engine must skip the routine
// that is still on the call stack: a coroutine that is not suspended cannot be resumed.
TEST(Engine, ARoutineSteppingTheEngineIsNotResumedInsideItsStep) {
    // A steps a frame inside its own step; B, resumed in that frame, may stop A meanwhile.
    for (bool stopInside : {false, true}) {
        SCOPED_TRACE(stopInside);
        Engine engine;
        auto host = GameObject::Create("host")->AddComponent<Host>();
        std::vector<std::string> events;
        const auto log = [&](const std::string& what) { events.push_back(std::to_string(Time::frameCount()) + ":" + what); };
        RoutineHandle a = host->StartCoroutine([](Engine& engine, auto log) -> Routine {
            co_await NextFrame{};
            log("a");
            // This runs frame 2 inside frame 1. B is resumed in there and logs "2:b", and the next
            // entry of A reads "2:a back" because the frame count has moved on. B's new wait began
            // in frame 2, so the rest of the outer pass leaves it alone until frame 3.
            engine.Step(0.1);
            log("a back");
            co_await NextFrame{};
            log("a last");
        }(engine, log));
        host->StartCoroutine([](Host& h, RoutineHandle& a, bool stop, auto log) -> Routine {
            for (;;) {
                co_await NextFrame{};
                log("b");
                // Stopping A while it is in the middle of its step does not cut the step short: A
                // still logs "2:a back" and ends at its next co_await, so "a last" is missing. In
                // frame 3 the same handle is stopped again, which has no effect as A is gone.
                if (stop) h.StopCoroutine(a);
            }
        }(*host, a, stopInside, log));
        engine.Step(0.1);
        engine.Step(0.1);
        const std::vector<std::string> stopped{"1:a", "2:b", "2:a back", "3:b"};
        const std::vector<std::string> kept{"1:a", "2:b", "2:a back", "3:a last", "3:b"};
        EXPECT_EQ(events, stopInside ? stopped : kept);
        // B loops without end and is the one routine left in both cases.
        EXPECT_EQ(engine.routineCount(), 1u);
    }
}

TEST(Engine, WhatAnAwaitedRoutineThrowsReachesItsAwaiter) {
    // Caught by the awaiter, or passed on to the engine's log; each failed frame goes once.
    for (bool caught : {true, false}) {
        SCOPED_TRACE(caught);
        Engine engine;
        LogCapture log;
        auto host = GameObject::Create("host")->AddComponent<Host>();
        std::string seen;
        host->StartCoroutine([](bool caught, std::string& seen) -> Routine {
            auto child = []() -> Routine {
                co_await NextFrame{};
                throw std::runtime_error("child failed");
            };
            // When not caught, the exception leaves the co_await outside the try block and ends
            // this routine, so seen stays empty and the message goes to the log. When caught, this
            // line is skipped and the child awaited below throws in frame 1; the routine carries
            // on and appends its text in frame 2.
            if (!caught) co_await child();
            try {
                co_await child();
            } catch (const std::runtime_error& e) {
                seen = e.what();
            }
            co_await NextFrame{};
            seen += " and went on";
        }(caught, seen));
        for (int i = 0; i < 3; ++i) engine.Step(0.1);
        EXPECT_EQ(seen, caught ? "child failed and went on" : "");
        EXPECT_EQ(log.Contains(LogLevel::Error, "child failed"), !caught);
        EXPECT_EQ(engine.routineCount(), 0u);
    }
}

TEST(Engine, StoppingRoutines) {
    Engine engine;
    auto go = GameObject::Create("host");
    auto host = go->AddComponent<Host>();
    int a = 0, b = 0;
    // Counts once in the start call and once per resume, so the counter is one more than the
    // number of frames the routine lived through.
    auto loop = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    auto ha = host->StartCoroutine(loop(a));
    host->StartCoroutine(loop(b));
    engine.Step(0.1);
    host->StopCoroutine(ha);
    engine.Step(0.1);
    // Routine a counted at the start and in frame 1, then was stopped; b also counted in frame 2.
    // Stopping by handle leaves the owner's other routines running.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    host->StopAllCoroutines();
    engine.Step(0.1);
    EXPECT_EQ(b, 3);
    // ended with the owner
    host->StartCoroutine(loop(a));
    Destroy(*go);
    engine.Step(0.1);
    // The restart alone raised a from 2 to 3. Another resume after the owner was destroyed would
    // have made it 4.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(engine.routineCount(), 0u);
}

// The start order matters: the throwing routine comes first and so reaches its throw before the
// second one stops everything on the host. The third has its turn after that and must not be
// resumed any more, even in the same frame.
TEST(Engine, RoutineStoppingItselfAndThrowing) {
    Engine engine;
    LogCapture log;
    auto host = GameObject::Create("host")->AddComponent<Host>();
    host->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("step failed");
    }());
    int after = 0;
    host->StartCoroutine([](Host& h, int& after) -> Routine {
        co_await NextFrame{};
        // This includes the calling routine. Its body runs on to the next co_await and ends there,
        // so after stays 0.
        h.StopAllCoroutines();
        co_await NextFrame{};
        ++after;
    }(*host, after));
    int other = 0;
    host->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    }(other));
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "step failed"));
    EXPECT_EQ(other, 0);  // stopped together with the first one (same owner)
}

TEST(Engine, RoutinesKeepTheirWaitsWhenFinishedOnesAreDropped) {
    // Routines end at different frames while others wait on every kind of wait, one inside a
    // routine it awaits; the survivors move down and must still resume on time.
    Engine engine;
    auto host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> events;
    const auto log = [&](const std::string& what) { events.push_back(std::to_string(Time::frameCount()) + ":" + what); };
    // These routines end in frames 1, 2 and 3. They are started before the ones being checked, so
    // dropping them shifts the entries of the survivors while those wait.
    for (int i = 0; i < 3; ++i)
        host->StartCoroutine([](int frames) -> Routine {
            for (int f = 0; f < frames; ++f) co_await NextFrame{};
        }(i + 1));
    host->StartCoroutine([](auto log) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await EndOfFrame{};
            log("end");
        }
    }(log));
    host->StartCoroutine([](auto log) -> Routine {
        co_await [](auto log) -> Routine {
            // At 0.1 per frame the clock passes 0.25 in frame 3 (0.1, 0.2, 0.3). The parent
            // resumes in that frame too, ahead of the end-of-frame routine.
            co_await Seconds{0.25};
            log("child");
        }(log);
        log("parent");
        co_await Until{[] { return Time::frameCount() >= 4; }};
        log("until");
    }(log));
    for (int f = 0; f < 5; ++f) engine.Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"1:end", "2:end", "3:child", "3:parent", "3:end", "4:until"}));
    EXPECT_EQ(engine.routineCount(), 0u);
}

// Counts before it throws, so the count shows whether Update is still called after an earlier
// failure.
class Thrower : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("update failed");
    }
};

// The thrower is added ahead of the probe on the same object. Two updates and two errors show that
// a failing component is neither switched off nor logged twice per frame, and the probe's last
// entry shows that frame 2 still got through LateUpdate.
TEST(Engine, HookExceptionIsLoggedAndFrameGoesOn) {
    Engine engine;
    LogCapture log;
    Journal j;
    Probe::next = &j;
    auto go = GameObject::Create("a");
    auto t = go->AddComponent<Thrower>();
    go->AddComponent<Probe>();
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(j.events.back(), "2:p.late");
}

// Throws once, when armed, either a standard exception or something else.
struct Fault {
    bool armed = false;
    bool standard = true;
    void Fire() {
        if (!armed) return;
        // Disarmed before the throw, so later frames do not fail again. A test can then expect
        // exactly one error, and read armed == false as proof that the throw took place.
        armed = false;
        if (standard) throw std::runtime_error("it broke");
        // An int is not a std::exception, so a handler for that type alone would let it through.
        throw 42;
    }
};

// Fails in Update on request and counts LateUpdate calls as a measure of frames that ran on past
// the failure.
class FaultyHost : public Component {
public:
    Fault* fault = nullptr;
    bool faultInUpdate = false;
    int lateUpdates = 0;
    void Update() override {
        if (faultInUpdate) fault->Fire();
    }
    void LateUpdate() override { ++lateUpdates; }
};

// Puts one failure at one of four places, as a standard exception or another type, and checks the
// log line, the host's other routine and the frame count after it.
TEST(Engine, AnythingThrownInAHookRoutineOrHandlerIsLoggedAndEndsOnlyThatRoutine) {
    enum class Site { Update, RoutineStep, UntilPredicate, Message };
    struct Case { const char* name; Site site; bool standard; const char* wantInLog; };
    const Case cases[] = {
        {"update hook, standard", Site::Update, true, "Exception in Update in "},
        {"update hook, other", Site::Update, false, "Unknown exception in Update in "},
        {"routine step, standard", Site::RoutineStep, true, "Exception in routine in "},
        {"routine step, other", Site::RoutineStep, false, "Unknown exception in routine in "},
        {"until predicate, standard", Site::UntilPredicate, true, "Exception in routine wait in "},
        {"until predicate, other", Site::UntilPredicate, false, "Unknown exception in routine wait in "},
        {"message handler, standard", Site::Message, true, "Exception in message OnFault in "},
        {"message handler, other", Site::Message, false, "Unknown exception in message OnFault in "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        LogCapture log;
        Fault fault{false, c.standard};
        auto go = GameObject::Create("host");
        auto host = go->AddComponent<FaultyHost>();
        host->fault = &fault;
        host->faultInUpdate = c.site == Site::Update;
        // Registered in each case, but the message is sent just in the Message cases.
        host->RegisterMessage("OnFault", [&fault](const std::any&) { fault.Fire(); });
        int sibling = 0;
        host->StartCoroutine([](int& n) -> Routine {
            for (;;) {
                ++n;
                co_await NextFrame{};
            }
        }(sibling));
        if (c.site == Site::RoutineStep)
            host->StartCoroutine([](Fault& f) -> Routine {
                // The loop would keep this routine alive for good, so a final routine count of 1
                // can only mean that the throw ended it. The predicate below returns false for the
                // same reason.
                for (;;) {
                    co_await NextFrame{};
                    f.Fire();
                }
            }(fault));
        if (c.site == Site::UntilPredicate)
            host->StartCoroutine([](Fault& f) -> Routine {
                co_await Until{[&f] {
                    f.Fire();
                    return false;
                }};
            }(fault));
        // One frame with the fault unarmed lets the waits and hooks run normally first, so the
        // failure hits a routine that was already resumed or polled.
        engine.Step(0.1);
        fault.armed = true;
        if (c.site == Site::Message) {
            EXPECT_NO_THROW(SendMessage(*go, "OnFault"));
        }
        for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(engine.Step(0.1));

        EXPECT_FALSE(fault.armed);  // it did throw
        auto errors = log.Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Position 0 makes this a prefix check, which also tells "Exception in ..." from "Unknown
        // exception in ...".
        EXPECT_EQ(errors[0].find(c.wantInLog), 0u) << errors[0];
        EXPECT_NE(errors[0].find("'host'"), std::string::npos) << errors[0];
        if (c.standard) {
            EXPECT_NE(errors[0].find("it broke"), std::string::npos) << errors[0];
        }
        // One count in the start call plus four frames: the one before arming and the three after.
        EXPECT_EQ(sibling, 5);                   // the other routine of the host went on
        EXPECT_EQ(host->lateUpdates, 4);         // and so did every frame
        EXPECT_EQ(engine.routineCount(), 1u);    // the failing routine ended
    }
}

// A minimal operation to await: a shared pointer to a type with IsDone can be given to co_await.
struct AsyncFlag {
    bool done = false;
    bool IsDone() const { return done; }
};

TEST(Engine, AwaitsAsyncOperations) {
    Engine engine;
    auto host = GameObject::Create("host")->AddComponent<Host>();
    auto op = std::make_shared<AsyncFlag>();
    bool resumed = false;
    // The operation goes in by value, so the routine's frame shares ownership of it while it
    // waits.
    host->StartCoroutine([](std::shared_ptr<AsyncFlag> op, bool& resumed) -> Routine {
        co_await op;
        resumed = true;
    }(op, resumed));
    engine.Step(0.1);
    EXPECT_FALSE(resumed);
    // Setting the flag does not resume anything by itself; the routine notices it in the next
    // Step.
    op->done = true;
    engine.Step(0.1);
    EXPECT_TRUE(resumed);
}

// A wait's predicate that owns state (a shared flag) is freed exactly once, whether the routine
// waits in an awaited routine or its own body, the wait is over at once or later, the Until is a
// temporary or named, and whether the routine ends, is stopped, loses its owner or its engine.
TEST(Engine, AnUntilPredicateOwningStateIsFreedOnce) {
    enum class Shape { Nested, NestedNamed, Direct };
    enum class End { Holds, HoldsAtOnce, Stopped, OwnerDestroyed, EngineDestroyed };
    struct Case { const char* name; Shape shape; End end; };
    const Case cases[] = {
        {"awaited routine, wait ends later", Shape::Nested, End::Holds},
        {"awaited routine, wait over at once", Shape::Nested, End::HoldsAtOnce},
        {"awaited routine, named Until", Shape::NestedNamed, End::Holds},
        {"awaited routine, stopped while waiting", Shape::Nested, End::Stopped},
        {"awaited routine, owner destroyed while waiting", Shape::Nested, End::OwnerDestroyed},
        {"awaited routine, engine destroyed while waiting", Shape::Nested, End::EngineDestroyed},
        {"own body, wait ends later", Shape::Direct, End::Holds},
        {"own body, wait over at once", Shape::Direct, End::HoldsAtOnce},
        {"own body, engine destroyed while waiting", Shape::Direct, End::EngineDestroyed},
    };
    // The predicate is a std::function holding the flag: a temporary lambda owning state in a
    // co_await expression is what Until refuses (see routine.h).
    using Predicate = std::function<bool()>;
    // Copies p into the Until, so the parameter in this frame and the wait each hold a share of
    // the flag, and both have to be released.
    auto inner = [](Predicate p) -> Routine { co_await Until{p}; };
    // Awaits an Until that is a local of the frame and lives on after the wait, unlike the
    // temporary in the other shapes.
    auto innerNamed = [](Predicate p) -> Routine {
        Until wait{std::move(p)};
        co_await wait;
    };
    // This lambda captures by reference and is itself a coroutine, so its frame reaches the
    // captures through the lambda object. That works because outer, inner and innerNamed are named
    // and outlive the engines created in the loop.
    auto outer = [&](Shape shape, Predicate p, int& steps) -> Routine {
        if (shape == Shape::Nested) co_await inner(std::move(p));
        else if (shape == Shape::NestedNamed) co_await innerNamed(std::move(p));
        else co_await Until{std::move(p)};
        ++steps;
        co_await NextFrame{};
        ++steps;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag doubles as the condition and as a counter of live predicates: every copy of the
        // predicate raises its use count by one.
        auto flag = std::make_shared<bool>(c.end == End::HoldsAtOnce);
        int steps = 0;
        {
            // Held by pointer so that a case can destroy the engine while the routine is still
            // waiting.
            auto engine = std::make_unique<Engine>();
            auto object = GameObject::Create("host");
            auto host = object->AddComponent<Host>();
            const auto handle = host->StartCoroutine(outer(c.shape, [flag] { return *flag; }, steps));
            engine->Step(0.1);
            if (c.end == End::Holds || c.end == End::HoldsAtOnce) *flag = true;
            if (c.end == End::Stopped) host->StopCoroutine(handle);
            if (c.end == End::OwnerDestroyed) Destroy(*object);
            if (c.end == End::EngineDestroyed) engine.reset();
            if (engine)
                for (int f = 0; f < 3; ++f) engine->Step(0.1);
            // Once the wait is over the routine takes two steps, one frame apart, and the three
            // frames above are enough for both. In the other cases the flag stays false and the
            // code behind the wait must not run.
            EXPECT_EQ(steps, c.end == End::Holds || c.end == End::HoldsAtOnce ? 2 : 0);
        }
        // The inner scope has ended, so the local pointer must be the last owner. A higher count
        // would mean that some copy of the predicate was not destroyed.
        EXPECT_EQ(flag.use_count(), 1);
    }
}

// One step of 1 second at scale 0.5 moves the scaled clock by 0.5, while the unscaled clocks
// advance by the full second and the frame counts as one.
TEST(Engine, TimeScaleAffectsOnlyScaledClock) {
    Engine engine;
    Time::SetTimeScale(0.5);
    engine.Step(1);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1);
    EXPECT_EQ(Time::frameCount(), 1);
}

// A key press becomes visible with the next Step, not at the moment it is reported, and the "down"
// state is gone one Step later. Code running within a frame therefore sees the same answer
// throughout.
TEST(Engine, InputSnapshotHoldsForOneFrame) {
    Engine engine;
    engine.input().PressKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    engine.Step(0.1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    engine.Step(0.1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// One engine serves all the cases, so the test also shows that the kind follows a setting changed
// after an earlier query. A platform name without its own enum value, such as "LinuxPlayer", gives
// Other.
TEST(Application, PlatformKindFromTheApplicationSettings) {
    Engine engine;
    struct Case { const char* name; RuntimePlatform want; } cases[] = {
        {"Android", RuntimePlatform::Android},           {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
        {"WindowsEditor", RuntimePlatform::WindowsEditor}, {"OSXEditor", RuntimePlatform::OSXEditor},
        {"LinuxPlayer", RuntimePlatform::Other},          {"", RuntimePlatform::Other},
    };
    for (const auto& c : cases) {
        engine.application().platform = c.name;
        EXPECT_EQ(Application::platformKind(), c.want) << c.name;
    }
}

}  // namespace
}  // namespace kx
