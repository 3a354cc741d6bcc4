/*
 * Tests the preference helper for absent or mistyped values and across a restart. Each AppRun is
 * one engine; two runs over the same folder stand for closing the app and starting it again.
 */
#include "boot/simple_prst_data_helper.h"

#include <gtest/gtest.h>

#include "boot/testing/boot_test_support.h"
#include "platform/preferences.h"

namespace KXCommon {
namespace {

TEST(SimplePrstDataHelper, AbsentAndMistypedValuesReadAsDefaults) {
    Skarnel::testing::AppRun run;
    kx::Preferences::SetString("text", "1");
    kx::Preferences::SetInt("two", 2);
    // A float 1.0 must not pass for the integer 1 that GetBool looks for, nor may the string "1"
    // above.
    kx::Preferences::SetFloat("one_f", 1.0f);
    EXPECT_EQ(SimplePrstDataHelper::GetInt("absent"), 0);
    EXPECT_EQ(SimplePrstDataHelper::GetFloat("absent"), 0.0f);
    EXPECT_EQ(SimplePrstDataHelper::GetString("absent"), "");
    EXPECT_FALSE(SimplePrstDataHelper::GetBool("absent"));
    EXPECT_FALSE(SimplePrstDataHelper::GetBool("two"));
    EXPECT_FALSE(SimplePrstDataHelper::GetBool("text"));
    EXPECT_FALSE(SimplePrstDataHelper::GetBool("one_f"));
    EXPECT_EQ(SimplePrstDataHelper::GetInt("text"), 0);
    EXPECT_EQ(SimplePrstDataHelper::GetString("two"), "");
}

TEST(SimplePrstDataHelper, SavedValuesSurviveARestart) {
    Skarnel::testing::TempFolder dir;
    {
        // The block ends this run before the next engine opens the same folder.
        Skarnel::testing::AppRun run(dir.path());
        SimplePrstDataHelper::SaveBool("flag", true, true);
        SimplePrstDataHelper::SaveString("s", "text", false);
        SimplePrstDataHelper::SaveFloat("f", 0.25f, false);
        // The two writes before this one were not saved; this save has to carry them too.
        SimplePrstDataHelper::SaveInt("i", 7, true);
    }
    Skarnel::testing::AppRun run(dir.path());
    EXPECT_TRUE(SimplePrstDataHelper::GetBool("flag"));
    EXPECT_EQ(kx::Preferences::GetInt("flag"), 1);
    EXPECT_EQ(SimplePrstDataHelper::GetString("s"), "text");
    EXPECT_EQ(SimplePrstDataHelper::GetFloat("f"), 0.25f);
    EXPECT_EQ(SimplePrstDataHelper::GetInt("i"), 7);
    SimplePrstDataHelper::SaveBool("flag", false, false);
    EXPECT_FALSE(SimplePrstDataHelper::GetBool("flag"));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(kx::Preferences::GetInt("flag", -1), 0);
}

}  // namespace
}  // namespace KXCommon
