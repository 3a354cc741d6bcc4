// Device identifiers (OAID, VAID, AAID) from the makers' plug-in
// com.quenwick.oaidhelper.OAIDHelper: answers from the cache, or asks the plug-in and brings its
// answer, which arrives on a Java thread, to the game thread through the main-thread queue.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class OAID {
public:
    // (oaid, vaid, aaid)
    using Callback = std::function<void(const std::string&, const std::string&, const std::string&)>;

    // Game thread. With a non-empty cached OAID the callback gets the cache at once and the
    // plug-in is not asked. Otherwise the callback waits for the plug-in's next answer (every
    // request waiting then gets that one answer, once, on the game thread); when the plug-in
    // cannot be asked, an error line and three empty texts at once.
    static void GetDeviceIds(const std::string& certFileName, Callback callback);
    // The same, with the certificate given as text.
    static void GetDeviceIdsByCertStr(const std::string& certStr, Callback callback);

    // The plug-in's time-consumption figure of the last answer, times 0.000001, truncated.
    static int64_t timeConsume();

    // Test support, never called by runtime code: empty cache, no waiting callbacks, the
    // activity read again.
    static void ResetForTests();

    class DeviceIdsListener;
};
