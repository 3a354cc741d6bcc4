/*
 * Checks which manager the registry hands out after competing registrations, and what it logs on
 * the way. The state is process-wide, so every test starts and ends with a reset.
 */
#include "sdk/ad/ad_manager_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "sdk/ad/ad_manager_base.h"
#include "sdk/ad/dummy_ad_manager.h"

namespace KXCore::SDK::Ad {
namespace {

// Two empty classes are enough: their differing type names tell the managers apart in the log
// lines.
class ToponLikeManager : public AdManagerBase {};
class OtherManager : public AdManagerBase {};

// Declared first in a test, it is destroyed last, so the registry is emptied even when a test
// leaves early.
struct CleanRegistry {
    CleanRegistry() { AdManagerRegistry::ResetForTests(); }
    ~CleanRegistry() { AdManagerRegistry::ResetForTests(); }
};

// Priority 100 is accepted, a second 100 refused, 101 replaces the first and -5 is refused; the
// four log lines follow that order.
TEST(AdManagerRegistry, HigherPriorityWinsAndEqualIsRefused) {
    CleanRegistry clean;
    kx::LogCapture log;
    auto first = std::make_shared<ToponLikeManager>();
    auto higher = std::make_shared<OtherManager>();
    EXPECT_FALSE(AdManagerRegistry::IsRegistered());
    AdManagerRegistry::Register(first, 100);
    AdManagerRegistry::Register(std::make_shared<OtherManager>(), 100);
    EXPECT_EQ(AdManagerRegistry::Instance(), first);
    AdManagerRegistry::Register(higher, 101);
    AdManagerRegistry::Register(std::make_shared<ToponLikeManager>(), -5);
    EXPECT_EQ(AdManagerRegistry::Instance(), higher);
    EXPECT_TRUE(AdManagerRegistry::IsRegistered());
    EXPECT_EQ(log.Lines(kx::LogLevel::Info), (std::vector<std::string>{
                                                 "[AdManagerRegistry] 注册广告实现：ToponLikeManager，优先级：100",
                                                 "[AdManagerRegistry] 已注册优先级更高的广告实现，忽略：OtherManager",
                                                 "[AdManagerRegistry] 注册广告实现：OtherManager，优先级：101",
                                                 "[AdManagerRegistry] 已注册优先级更高的广告实现，忽略：ToponLikeManager",
                                             }));
    EXPECT_EQ(log.Count(kx::LogLevel::Warning), 0u);
}

TEST(AdManagerRegistry, FallbackUntilAnyRegistrationAndNoManagerIsRefused) {
    CleanRegistry clean;
    kx::LogCapture log;
    auto fallback = AdManagerRegistry::Instance();
    EXPECT_TRUE(std::dynamic_pointer_cast<DummyAdManager>(fallback));
    // The same pointer again, and just one fallback warning below, show that the dummy is created
    // once.
    EXPECT_EQ(AdManagerRegistry::Instance(), fallback);
    EXPECT_FALSE(AdManagerRegistry::IsRegistered());
    AdManagerRegistry::Register(nullptr, 500);
    EXPECT_FALSE(AdManagerRegistry::IsRegistered());
    auto low = std::make_shared<OtherManager>();
    // This is INT_MIN, written as a subtraction because 2147483648 does not fit an int. It equals
    // the registry's initial priority, so it tests that even the lowest registration replaces the
    // fallback.
    AdManagerRegistry::Register(low, -2147483647 - 1);
    EXPECT_EQ(AdManagerRegistry::Instance(), low);
    EXPECT_EQ(log.Lines(kx::LogLevel::Warning),
              (std::vector<std::string>{"[AdManagerRegistry] 未注册任何广告实现，使用 DummyAdManager 替代",
                                        "[AdManagerRegistry] 广告实现为空，忽略注册"}));
}

}  // namespace
}  // namespace KXCore::SDK::Ad
