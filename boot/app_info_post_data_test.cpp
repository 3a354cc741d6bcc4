/*
 * Compares the whole JSON text, so a changed field name, order or number format fails as surely as
 * a wrong value.
 */
#include "boot/app_info_post_data.h"

#include <gtest/gtest.h>

#include "boot/testing/boot_test_support.h"
#include "boot/preload_const.h"
#include "boot/preload_user_attribute.h"
#include "boot/version_data.h"
#include "platform/app_settings.h"

namespace Skarnel {
namespace {

TEST(AppInfoPostData, BodyCarriesTheClientInOrder) {
    testing::AppRun run({}, 3'000'000'000'000);  // after 2038: the timestamp needs 64 bits
    run.engine.application().version = "1.2.9";
    run.engine.application().identifier = "com.example.game";
    run.engine.application().deviceUniqueIdentifier = "dev-9";
    kx::AppSettings::Current().Set("plexo_id", "1234567890");
    PreloadUserAttribute::Reload();
    VersionData::inited = false;
    // The expected timestamp is the run's 3'000'000'000'000 divided by 1000, plus 1; starting from
    // 0 keeps earlier tests from affecting it.
    PreloadConst::requestSn = 0;

    EXPECT_EQ(kx::Json::ToJson(AppInfoPostData::Create()),
              R"({"opType":"APP_INFO","clientVersion":"1.2.9","contentVersion":"1.0.0","os":"android","channelID":10,)"
              R"("bundleID":"com.example.game","gameID":"1234567890","playerID":"dev-9","timestamp":3000000001})");
    // These statics outlive the test, so they are put back for later ones.
    PreloadConst::requestSn = 0;
    VersionData::inited = false;
    PreloadUserAttribute::Reload();
}

}  // namespace
}  // namespace Skarnel
