#include "Classes/UI/ShopStatistics.h"

#include "Classes/Platform/StatisticsManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Utils/GameUtils.h"

namespace ShopStatistics {
namespace {
// The data version these events carry (as the payment event does).
constexpr int DATA_VERSION = 0;
int level() { return static_cast<int>(Player::getInstance()->getRecLevel()); }
}  // namespace

void boughtSpecial(int item, bool withDiamonds) {
    Player* p = Player::getInstance();
    StatisticsManager::getInstance()->onBuyBuffSpecial(GameUtils::getDeviceID(), DATA_VERSION, p->getPlayerUserId(),
                                                       p->getIsFBPlayer(), level(), item, withDiamonds,
                                                       p->getRecMoney(), p->getRecCrystal());
}

void boughtBoosters(const std::array<int, 7>& items, const std::array<bool, 7>& withDiamonds) {
    Player* p = Player::getInstance();
    StatisticsManager::getInstance()->onBuyBuff(GameUtils::getDeviceID(), DATA_VERSION, p->getPlayerUserId(),
                                                p->getIsFBPlayer(), level(), items, withDiamonds, p->getRecMoney(),
                                                p->getRecCrystal());
}

void upgradedPet(int petId, int newLevel, bool withDiamonds) {
    Player* p = Player::getInstance();
    StatisticsManager::getInstance()->onUpgradePet(GameUtils::getDeviceID(), DATA_VERSION, p->getPlayerUserId(),
                                                   p->getIsFBPlayer(), level(), petId, newLevel, withDiamonds,
                                                   p->getRecMoney(), p->getRecCrystal());
}

void unlockedPet(int petId, bool withDiamonds) {
    Player* p = Player::getInstance();
    StatisticsManager::getInstance()->onUnlockPet(GameUtils::getDeviceID(), DATA_VERSION, p->getPlayerUserId(),
                                                  p->getIsFBPlayer(), level(), petId, withDiamonds, p->getRecMoney(),
                                                  p->getRecCrystal());
}
}  // namespace ShopStatistics
