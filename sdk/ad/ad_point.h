// The game's rewarded-ad placements and the revenue record of a confirmed reward.
#pragma once

#include <cstdint>
#include <string>

namespace KXCore::SDK::Ad {

enum class AdPoint : int32_t {
    None = 0,
    FreeEnergy = 1,
    RefreshSkillReward = 2,
    Revival = 3,
    FreeEquipment = 4,
    DoubleOfflineReward = 5,
    DoubleBattleReward = 6,
    SurpAllBattleReward = 7,
    DoubleStageReward = 8,
    DoublePlayerUpgradeReward = 9,
    DailyGiftStar = 10,
    DailyGiftResource = 11,
    DailyGiftDiamond = 12,
    SevenDaysLogin = 13,
    BattleStarShop = 14,
    FreeEquipMat = 15,
    FreeFighterMat = 16,
    FreeGemBox = 17,
    FreeFighterFamily = 18,
    FreeMixBox = 19,
    Int_BattleForceExit = 20,
    Int_DailyReward = 21,
    Int_SevenDays = 22,
    Int_TakeoffEquip = 23,
    DailyGiftAviatorPiece = 24,
    AviatorBox = 25,
    AviatorLimitTimeBox = 26,
    IdleReward = 27,
    DoubleReward = 28,
    Plexo2048Reward = 29,
    GuardShopRefresh = 30,
};

// Revenue of one confirmed reward, as the mediation SDK reports it.
struct PaidValue {
    int adPoint = 0;  // the placement's number
    std::string responseId;
    std::string currency;
    double adval = 0;  // revenue amount
    std::string country;
    std::string adUnitId;
    std::string networkName;
    std::string networkPlacement;
    std::string adFormat;
};

}  // namespace KXCore::SDK::Ad
