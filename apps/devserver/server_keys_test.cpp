/*
 * Checks that ServerKeys::Parse picks its keys out of a settings text and that its error messages
 * do not repeat key values.
 */
#include "apps/devserver/server_keys.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace kx::devserver {
namespace {

TEST(ServerKeys, ReadsTheAppSettingsKeys) {
    // The "host" entry shows that unrelated settings are accepted.
    ServerKeys keys = ServerKeys::Parse(R"({"requestSignKey": "sign", "requestAesKey": "0123456789abcdef",
        "defaultAesKey": "fedcba9876543210", "defaultAesIV": "iv0123456789abcd", "host": "ignored"})");
    EXPECT_EQ(keys.signKey, "sign");
    EXPECT_EQ(keys.aesKey, "0123456789abcdef");
    EXPECT_TRUE(keys.HasFallback());
    EXPECT_FALSE(ServerKeys::Parse("{}").HasFallback());
}

TEST(ServerKeys, BadKeysAreErrorsThatNeverShowTheKey) {
    // The wrong-length values contain the word "secret", so searching the message for it reveals a
    // leaked value. The second case has a key of the right length but lacks its IV.
    const char* cases[] = {
        R"({"requestAesKey": "short-secret"})",
        R"({"defaultAesKey": "fedcba9876543210"})",
        R"({"defaultAesIV": "short-secret", "defaultAesKey": "fedcba9876543210"})",
        "not json",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        try {
            ServerKeys::Parse(json);
            ADD_FAILURE() << "no error";
        } catch (const FormatError& error) {
            EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(ServerKeys::Load("/nonexistent/settings.json"), IoError);
}

}  // namespace
}  // namespace kx::devserver
