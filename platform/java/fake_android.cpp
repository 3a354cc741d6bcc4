/*
 * Registers Java classes with a JavaBridge that imitate parts of Android: the activity and its
 * services, intents, URIs, vibration, clock, system properties and secure settings.
 * RegisterFakeAndroid builds the shared instances, and code on the bridge reaches them through the
 * player class's currentActivity or through static methods. The methods read device facts from one
 * shared FakeAndroidState under its mutex at the time of the call, so later changes to it show up.
 * Started activities are written back into that state, and simulated failures are thrown as
 * JavaException with the Java class name.
 */
#include "platform/java/fake_android.h"

namespace kx::java {

namespace {

constexpr int32_t kFlagNewTask = 0x10000000;

// Returns a reference into args, so it is good only as long as args is. The where text names the
// Java method in the message, as in "Intent.setPackage: missing argument".
const JavaValue& Arg(const JavaArgs& args, size_t i, const std::string& where) {
    if (i >= args.size()) throw JavaException("java.lang.IllegalArgumentException", where + ": missing argument");
    return args[i];
}

std::string TextArg(const JavaArgs& args, size_t i, const std::string& where) {
    return ValueAs<std::string>(Arg(args, i, where));
}

// The URI is just its text, with no parsing or validation. Intents copy that text out and do not
// hold on to this object.
JavaRef MakeUri(const std::string& text) {
    auto uri = std::make_shared<JavaInstance>("android.net.Uri");
    uri->SetField("text", text);
    uri->SetMethod("toString", [](JavaInstance& self, const JavaArgs&) { return self.GetField("text"); });
    return uri;
}

// Serves the constructors with no argument, with an action, and with an action and a URI; what is
// not given stays an empty value.
JavaRef MakeIntent(const JavaArgs& args) {
    auto intent = std::make_shared<JavaInstance>("android.content.Intent");
    intent->SetField("action", args.size() > 0 ? args[0] : JavaValue{});
    JavaValue data;
    if (args.size() > 1) {
        // A null URI is accepted and leaves the data empty, as setData does too.
        auto uri = ValueAs<JavaRef>(args[1]);
        data = uri ? uri->GetField("text") : JavaValue{};
    }
    intent->SetField("data", data);
    // The package and flags fields exist from the start because startActivity reads them even when
    // no setter was called.
    intent->SetField("package", JavaValue{});
    intent->SetField("flags", int32_t(0));
    intent->SetMethod("setPackage", [](JavaInstance& self, const JavaArgs& a) -> JavaValue {
        self.SetField("package", Arg(a, 0, "Intent.setPackage"));
        return {};
    });
    intent->SetMethod("addFlags", [](JavaInstance& self, const JavaArgs& a) -> JavaValue {
        // Flags add up by OR, so adding the same flag twice changes nothing.
        self.SetField("flags", ValueAs<int32_t>(self.GetField("flags")) | ValueAs<int32_t>(Arg(a, 0, "Intent.addFlags")));
        return {};
    });
    intent->SetMethod("setData", [](JavaInstance& self, const JavaArgs& a) -> JavaValue {
        auto uri = ValueAs<JavaRef>(Arg(a, 0, "Intent.setData"));
        self.SetField("data", uri ? uri->GetField("text") : JavaValue{});
        return {};
    });
    return intent;
}

// The vibrator: vibrate(long ms), vibrate(long[] timings, int repeat), vibrate(effect).
JavaRef MakeVibrator() {
    auto vibrator = std::make_shared<JavaInstance>("android.os.Vibrator");
    // The type of the first argument picks the overload. Nothing is recorded: the converted values
    // are dropped, and only the argument checks have an effect. A timings array also needs the
    // repeat argument.
    vibrator->SetMethod("vibrate", [](JavaInstance&, const JavaArgs& a) -> JavaValue {
        const auto& first = Arg(a, 0, "Vibrator.vibrate");
        if (std::holds_alternative<JavaLongArray>(first)) {
            ValueAs<int32_t>(Arg(a, 1, "Vibrator.vibrate"));
        } else if (std::holds_alternative<JavaRef>(first)) {
            auto effect = ValueAs<JavaRef>(first);
            // A null reference and an object of another class fail in the same way.
            if (!effect || effect->className() != "android.os.VibrationEffect")
                throw JavaException("java.lang.NullPointerException", "Vibrator.vibrate: no effect");
        } else {
            ValueAs<int64_t>(first);
        }
        return {};
    });
    return vibrator;
}

// Both kinds of effect share this shape: a one-shot is stored as a pattern with one timing and one
// amplitude.
JavaRef MakeEffect(JavaValue timings, JavaValue amplitudes) {
    auto effect = std::make_shared<JavaInstance>("android.os.VibrationEffect");
    effect->SetField("timings", std::move(timings));
    effect->SetField("amplitudes", std::move(amplitudes));
    return effect;
}

void RegisterVibrationEffect(JavaBridge& bridge) {
    auto oneShot = [](const JavaArgs& a) -> JavaValue {
        auto ms = ValueAs<int64_t>(Arg(a, 0, "createOneShot"));
        auto amplitude = ValueAs<int32_t>(Arg(a, 1, "createOneShot"));
        // Amplitude must be 1 to 255, or -1, which is Android's default strength. So (50, -1)
        // passes, while (50, 0) and (0, 100) throw.
        if (ms <= 0 || amplitude < -1 || amplitude == 0 || amplitude > 255)
            throw JavaException("java.lang.IllegalArgumentException", "createOneShot: bad duration or amplitude");
        return MakeEffect(JavaLongArray{ms}, JavaIntArray{amplitude});
    };
    // createWaveform(long[] timings, int[] amplitudes, int repeat) or (long[] timings, int repeat).
    auto waveform = [](const JavaArgs& a) -> JavaValue {
        auto timings = ValueAs<JavaLongArray>(Arg(a, 0, "createWaveform"));
        // The argument count tells the two overloads apart. Without amplitudes that field stays
        // empty, and the repeat index is not stored in either form.
        if (a.size() == 2) {
            ValueAs<int32_t>(a[1]);
            return MakeEffect(timings, JavaValue{});
        }
        auto amplitudes = ValueAs<JavaIntArray>(Arg(a, 1, "createWaveform"));
        ValueAs<int32_t>(Arg(a, 2, "createWaveform"));
        // Timings and amplitudes pair up by index, so three timings with two amplitudes throw.
        if (amplitudes.size() != timings.size())
            throw JavaException("java.lang.IllegalArgumentException", "createWaveform: timing and amplitude arrays differ in length");
        return MakeEffect(timings, amplitudes);
    };
    // The parts of a class entry are, in order, its name, static methods, static fields and
    // constructor; this class has neither fields nor a constructor.
    bridge.RegisterClass({"android.os.VibrationEffect", {{"createOneShot", oneShot}, {"createWaveform", waveform}}, {}, nullptr});
}

}  // namespace

// A null state is replaced by a fresh one. The caller must keep the returned pointer: the
// registered methods do not own the state, and those that need it throw IllegalStateException once
// the last owner is gone.
std::shared_ptr<FakeAndroidState> RegisterFakeAndroid(JavaBridge& bridge, std::shared_ptr<FakeAndroidState> state) {
    if (!state) state = std::make_shared<FakeAndroidState>();
    std::weak_ptr<FakeAndroidState> weak = state;
    // Yields a strong pointer for the length of one call. Users declare it before the lock_guard,
    // so the mutex is unlocked before the state that contains it can be freed.
    auto St = [weak]() {
        auto s = weak.lock();
        if (!s) throw JavaException("java.lang.IllegalStateException", "device state gone");
        return s;
    };

    auto phone = std::make_shared<JavaInstance>("android.telephony.TelephonyManager");
    phone->SetMethod("getDeviceId", [St](JavaInstance&, const JavaArgs&) -> JavaValue {
        auto s = St();
        std::lock_guard lock(s->mutex);
        // An unset id plays the part of a denied permission.
        if (!s->deviceId)
            throw JavaException("java.lang.SecurityException", "getDeviceId: The user does not meet the requirements");
        return *s->deviceId;
    });
    // Has no methods: it only needs to be a non-null object to hand to Secure.getString.
    auto resolver = std::make_shared<JavaInstance>("android.content.ContentResolver");
    auto packages = std::make_shared<JavaInstance>("android.content.pm.PackageManager");
    packages->SetMethod("getPackageInfo", [St](JavaInstance&, const JavaArgs& a) -> JavaValue {
        auto name = TextArg(a, 0, "getPackageInfo");
        auto s = St();
        std::lock_guard lock(s->mutex);
        // A package that is not installed is reported by exception, not by an empty result.
        if (!s->installedPackages.count(name))
            throw JavaException("android.content.pm.PackageManager$NameNotFoundException", name);
        auto info = std::make_shared<JavaInstance>("android.content.pm.PackageInfo");
        info->SetField("packageName", name);
        return JavaRef(info);
    });

    auto vibrator = MakeVibrator();
    auto activity = std::make_shared<JavaInstance>("android.app.Activity");
    // The phone and vibrator instances are captured, so repeated lookups give the same objects.
    // Whether there is a vibrator is asked on each call: without one the result is a null
    // reference, and an unknown service name gives an empty value.
    activity->SetMethod("getSystemService", [phone, vibrator, St](JavaInstance&, const JavaArgs& a) -> JavaValue {
        auto service = TextArg(a, 0, "getSystemService");
        if (service == "phone") return JavaRef(phone);
        if (service == "vibrator") {
            auto s = St();
            std::lock_guard lock(s->mutex);
            return s->hasVibrator ? JavaRef(vibrator) : JavaRef();
        }
        return {};
    });
    activity->SetMethod("getContentResolver", [resolver](JavaInstance&, const JavaArgs&) -> JavaValue { return JavaRef(resolver); });
    activity->SetMethod("getPackageManager", [packages](JavaInstance&, const JavaArgs&) -> JavaValue { return JavaRef(packages); });
    activity->SetMethod("getPackageName", [St](JavaInstance&, const JavaArgs&) -> JavaValue {
        auto s = St();
        std::lock_guard lock(s->mutex);
        // The return value is copied before the lock is released, so the caller never reads the
        // shared string.
        return s->packageName;
    });
    activity->SetMethod("startActivity", [St](JavaInstance&, const JavaArgs& a) -> JavaValue {
        auto intent = ValueAs<JavaRef>(Arg(a, 0, "startActivity"));
        if (!intent) throw JavaException("java.lang.NullPointerException", "startActivity: null intent");
        // Copies the fields out, so changing the intent afterwards does not alter the record.
        StartedIntent started{ValueAs<std::string>(intent->GetField("action")), ValueAs<std::string>(intent->GetField("data")),
                              ValueAs<std::string>(intent->GetField("package")), ValueAs<int32_t>(intent->GetField("flags"))};
        auto s = St();
        std::lock_guard lock(s->mutex);
        // Only the store package can be missing here; other targets are not looked up in
        // installedPackages. The check precedes push_back, so a failed start leaves no record.
        if (started.package == "com.android.vending" && !s->storeInstalled)
            throw JavaException("android.content.ActivityNotFoundException", "No Activity found to handle Intent");
        s->startedIntents.push_back(std::move(started));
        return {};
    });

    bridge.RegisterClass({kPlayerClass, {}, {{"currentActivity", JavaRef(activity)}}, nullptr});
    // Decided once, at registration: changing the flag later neither adds nor removes the class.
    if (state->hasVibrationEffect) RegisterVibrationEffect(bridge);
    bridge.RegisterClass({"android.content.Intent",
                          {},
                          {{"ACTION_VIEW", std::string("android.intent.action.VIEW")}, {"FLAG_ACTIVITY_NEW_TASK", kFlagNewTask}},
                          MakeIntent});
    bridge.RegisterClass({"android.net.Uri",
                          {{"parse", [](const JavaArgs& a) -> JavaValue { return MakeUri(TextArg(a, 0, "Uri.parse")); }}},
                          {},
                          nullptr});
    // The clock does not advance by itself; it reports whatever the state holds.
    bridge.RegisterClass({"android.os.SystemClock",
                          {{"elapsedRealtime", [St](const JavaArgs&) -> JavaValue {
                                auto s = St();
                                std::lock_guard lock(s->mutex);
                                return s->elapsedRealtimeMs;
                            }}},
                          {},
                          nullptr});
    bridge.RegisterClass({"java.lang.System",
                          {{"getProperty", [St](const JavaArgs& a) -> JavaValue {
                                auto key = TextArg(a, 0, "System.getProperty");
                                auto s = St();
                                std::lock_guard lock(s->mutex);
                                auto it = s->systemProperties.find(key);
                                // An unset property gives an empty value instead of an exception.
                                if (it == s->systemProperties.end()) return {};
                                return it->second;
                            }}},
                          {},
                          [](const JavaArgs&) { return std::make_shared<JavaInstance>("java.lang.System"); }});
    bridge.RegisterClass({"android.provider.Settings$Secure",
                          {{"getString", [St](const JavaArgs& a) -> JavaValue {
                                auto resolver = ValueAs<JavaRef>(Arg(a, 0, "Secure.getString"));
                                if (!resolver) throw JavaException("java.lang.NullPointerException", "null content resolver");
                                // android_id is the one setting known; other names give an empty
                                // value. The resolver is checked first, so a null one throws
                                // whatever the name.
                                if (TextArg(a, 1, "Secure.getString") != "android_id") return {};
                                auto s = St();
                                std::lock_guard lock(s->mutex);
                                // A known setting with no value throws, unlike an unknown name.
                                if (!s->androidId) throw JavaException("java.lang.SecurityException", "android_id unavailable");
                                return *s->androidId;
                            }}},
                          {},
                          nullptr});
    return state;
}

}  // namespace kx::java
