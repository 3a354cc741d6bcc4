// Starts the crash-reporting SDK at the beginning of the boot and hands it the user id. The app
// ids are the settings "BuglyAndroidAppId" (used) and "BuglyIosAppId".
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/crash_reporter.h"
#include "platform/ref.h"

namespace Skarnel {

class BuglyManager : public kx::Component {
public:
    static const std::string androidAppIdKey;
    static const std::string iosAppIdKey;

    // The instance; created on first use on a new object named "BuglyManager".
    static BuglyManager& Instance();

    void InitBuglySDK(const std::string& userID);
    void SetUserId(const std::string& userId);

    // The SDK behind it; a journaling fake unless another is set.
    std::shared_ptr<kx::CrashReporter> reporter = std::make_shared<kx::FakeCrashReporter>();

private:
    static kx::Ref<BuglyManager> s_Instance;
};

}  // namespace Skarnel
