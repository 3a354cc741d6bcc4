/*
 * Drives the Java bridge against a fake Android device, with no JVM involved. The fixture installs
 * the fake classes into a fresh bridge for each test; the tests then call through JavaClass and
 * JavaObject, and check both the returned values and the state kept in the shared device record.
 * The bridge's handle count and journal serve as evidence of what crossed over. The last test
 * leaves the fixture out to see what happens when no bridge exists.
 */
#include "platform/java/java_bridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/java/fake_android.h"

namespace kx::java {
namespace {

class JavaBridgeTest : public ::testing::Test {
protected:
    JavaBridge bridge;
    // Must stay below bridge: members are initialised in declaration order, and this initialiser
    // passes the bridge on.
    std::shared_ptr<FakeAndroidState> device = RegisterFakeAndroid(bridge);
};

TEST_F(JavaBridgeTest, StaticCallsFieldsAndTypedResults) {
    device->elapsedRealtimeMs = 123456789012;
    JavaClass clock("android.os.SystemClock");
    EXPECT_EQ(clock.CallStatic<int64_t>("elapsedRealtime"), 123456789012);
    // The value is a 64-bit integer, and reading it as text is a type mismatch rather than a
    // conversion.
    EXPECT_THROW(clock.CallStatic<std::string>("elapsedRealtime"), JavaException);
    EXPECT_THROW(clock.CallStatic<int64_t>("uptime"), JavaException);
    EXPECT_THROW(JavaClass("no.such.Class"), JavaException);

    JavaClass intent("android.content.Intent");
    EXPECT_EQ(intent.GetStatic<std::string>("ACTION_VIEW"), "android.intent.action.VIEW");
    intent.SetStatic("CUSTOM", int32_t(7));
    EXPECT_EQ(intent.GetStatic<int32_t>("CUSTOM"), 7);
    EXPECT_EQ(JavaClass("java.lang.System").CallStatic<std::string>("getProperty", "missing.key"), "");
}

TEST_F(JavaBridgeTest, ObjectHandlesAreReleasedAndJournaled) {
    {
        auto activity = JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
        auto phone = activity.Call<JavaObject>("getSystemService", "phone");
        // One handle for activity and one for phone; the temporary JavaClass adds none.
        EXPECT_EQ(bridge.liveHandles(), 2);
        phone.Dispose();
        EXPECT_FALSE(phone);
        EXPECT_THROW(phone.Call<std::string>("getDeviceId"), JavaException);
        EXPECT_EQ(bridge.liveHandles(), 1);
    }
    // Leaving the block destroys activity, which gives back the last handle without an explicit
    // Dispose.
    EXPECT_EQ(bridge.liveHandles(), 0);
    EXPECT_EQ(bridge.CountCalls(kPlayerClass, "currentActivity"), 1u);
    EXPECT_EQ(bridge.CountCalls("android.app.Activity", "getSystemService"), 1u);
    // Counted per class, so the earlier release of phone does not show up here.
    EXPECT_EQ(bridge.CountCalls("android.app.Activity", "<release>"), 1u);
    auto journal = bridge.Journal();
    ASSERT_FALSE(journal.empty());
    // Entry 0 is the static field read, so entry 1 is getSystemService. Arguments are kept in
    // their Describe form, hence the quotes inside the text.
    EXPECT_EQ(journal[1].args, std::vector<std::string>{"\"phone\""});
}

TEST_F(JavaBridgeTest, FailedCallsAreJournaledWithTheirError) {
    auto activity = JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
    auto phone = activity.Call<JavaObject>("getSystemService", "phone");
    EXPECT_THROW(phone.Call<std::string>("getDeviceId"), JavaException);
    auto journal = bridge.Journal();
    // Both handles are still alive here, so no release entry has been added after the failed call
    // and back() is that call.
    EXPECT_NE(journal.back().error.find("requirements"), std::string::npos);
}

TEST_F(JavaBridgeTest, StoreIntentIsStartedFromTheActivity) {
    auto uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", "market://details?id=com.kx.game");
    auto intent = JavaObject::Create("android.content.Intent", JavaClass("android.content.Intent").GetStatic<std::string>("ACTION_VIEW"), uri.ref());
    intent.Call<void>("setPackage", "com.android.vending");
    intent.Call<void>("addFlags", JavaClass("android.content.Intent").GetStatic<int32_t>("FLAG_ACTIVITY_NEW_TASK"));
    auto activity = JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
    activity.Call<void>("startActivity", intent.ref());
    ASSERT_EQ(device->startedIntents.size(), 1u);
    EXPECT_EQ(device->startedIntents[0].data, "market://details?id=com.kx.game");
    // The value of Android's FLAG_ACTIVITY_NEW_TASK, which the intent got through addFlags.
    EXPECT_EQ(device->startedIntents[0].flags, 0x10000000);

    device->storeInstalled = false;
    EXPECT_THROW(activity.Call<void>("startActivity", intent.ref()), JavaException);
    // Still the one intent from before: the failed start throws without recording anything.
    EXPECT_EQ(device->startedIntents.size(), 1u);
}

TEST_F(JavaBridgeTest, PackageManagerKnowsInstalledPackages) {
    device->installedPackages.insert("com.taptap");
    auto pm = JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity").Call<JavaObject>("getPackageManager");
    EXPECT_TRUE(pm.Call<JavaObject>("getPackageInfo", "com.taptap", 0));
    EXPECT_THROW(pm.Call<JavaObject>("getPackageInfo", "com.other", 0), JavaException);
}

// The counter is atomic because OnInvoke runs on several threads at once in the test below.
struct CountingListener : JavaProxy {
    CountingListener() : JavaProxy("com.example.IListener") {}
    std::atomic<int> calls{0};
    JavaValue OnInvoke(const std::string& method, const JavaArgs&) override {
        if (method != "onResult") throw JavaException("java.lang.NoSuchMethodError", method);
        return ++calls;
    }
};

TEST_F(JavaBridgeTest, ListenerProxiesCanBeCalledFromAnyThread) {
    auto listener = std::make_shared<CountingListener>();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Goes through Invoke rather than OnInvoke, so that the call is journaled as well as
            // counted.
            for (int i = 0; i < 50; ++i) listener->Invoke("onResult", {std::string("ok")});
        });
    // Joining first makes the totals final: 4 threads times 50 calls is 200.
    for (auto& t : threads) t.join();
    EXPECT_EQ(listener->calls.load(), 200);
    EXPECT_EQ(bridge.CountCalls("com.example.IListener", "onResult"), 200u);
}

// A plain TEST without the fixture, so no bridge is alive while it runs.
TEST(JavaBridgeAbsent, CallsFailWithoutABridge) {
    EXPECT_FALSE(JavaBridge::HasCurrent());
    EXPECT_THROW(JavaClass("android.os.SystemClock"), JavaException);
}

}  // namespace
}  // namespace kx::java
