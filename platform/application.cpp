/*
 * Turns a platform name into its enumeration value by exact, case-sensitive comparison, so
 * "android" gives Other.
 */
#include "platform/application.h"

namespace kx {

RuntimePlatform RuntimePlatformFromName(std::string_view name) {
    if (name == "Android") return RuntimePlatform::Android;
    if (name == "IPhonePlayer") return RuntimePlatform::IPhonePlayer;
    if (name == "WindowsEditor") return RuntimePlatform::WindowsEditor;
    if (name == "OSXEditor") return RuntimePlatform::OSXEditor;
    return RuntimePlatform::Other;
}

}  // namespace kx
