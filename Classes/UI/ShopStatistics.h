#pragma once

#include <array>

// The analytics events of the shop and pet screens, each with the player's device, account, level and wealth.
namespace ShopStatistics {
// A single purchase: hearts (the count as the item) or a rare booster (5008 + kind).
void boughtSpecial(int item, bool withDiamonds);
// The boosters of the pre-round screen: item 5000 + row or 0, and whether each was paid in diamonds.
void boughtBoosters(const std::array<int, 7>& items, const std::array<bool, 7>& withDiamonds);
void upgradedPet(int petId, int newLevel, bool withDiamonds);
void unlockedPet(int petId, bool withDiamonds);
}  // namespace ShopStatistics
