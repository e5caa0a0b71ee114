/*
 * Looks up pack data by product id through parallel arrays that share one index. Price texts can
 * be reached by either kind of id, amounts and cent prices by ordinary ids only. A failed search
 * gives -1, which validIndex() turns into an empty or zero result.
 */
#include "Classes/Platform/IAPData.h"

#include <cmath>

// A pack must keep its position in all these arrays: index 2 is "diamond135", "pad_extraItem3",
// 135 diamonds and 9.99.
const char* const IAPData::ITEM_IDS[ITEM_COUNT] = {"diamond20",  "diamond65",  "diamond135",
                                                   "diamond300", "diamond500", "diamond850"};
const char* const IAPData::ACTIVITY_ITEM_IDS[ITEM_COUNT] = {"pad_extraItem1", "pad_extraItem2", "pad_extraItem3",
                                                            "pad_extraItem4", "pad_extraItem5", "pad_extraItem6"};
const int IAPData::ITEM_COUNTS[ITEM_COUNT] = {20, 65, 135, 300, 500, 850};
const float IAPData::ITEM_DEFAULT_PRICES[ITEM_COUNT] = {0.99f, 4.99f, 9.99f, 22.99f, 43.99f, 59.99f};
const int IAPData::ITEM_TYPES[ITEM_COUNT] = {ITEM_TYPE_CRYSTAL, ITEM_TYPE_CRYSTAL, ITEM_TYPE_CRYSTAL,
                                             ITEM_TYPE_CRYSTAL, ITEM_TYPE_CRYSTAL, ITEM_TYPE_CRYSTAL};

namespace {
bool validIndex(int i) { return i >= 0 && i < IAPData::ITEM_COUNT; }

// Unlike indexOf(), this skips the activity ids: "pad_extraItem1" gives -1 here and 0 there.
int ordinaryIndex(const std::string& sku) {
    for (int i = 0; i < IAPData::ITEM_COUNT; ++i) {
        if (sku == IAPData::ITEM_IDS[i]) return i;
    }
    return -1;
}
}  // namespace

IAPData::IAPData() {
    // setPriceString() changes only the texts, so these numbers stay at the defaults.
    for (int i = 0; i < ITEM_COUNT; ++i) prices[i] = ITEM_DEFAULT_PRICES[i];
}

int IAPData::indexOf(const std::string& sku) {
    for (int i = 0; i < ITEM_COUNT; ++i) {
        if (sku == ITEM_IDS[i] || sku == ACTIVITY_ITEM_IDS[i]) return i;
    }
    return -1;
}

void IAPData::setPriceString(const std::string& sku, const std::string& price) {
    const int i = indexOf(sku);
    if (validIndex(i)) priceTexts[i] = price;
}

std::string IAPData::getPriceString(const std::string& sku) const { return getPriceString(indexOf(sku)); }

std::string IAPData::getPriceString(int index) const { return validIndex(index) ? priceTexts[index] : std::string(); }

float IAPData::getDefaultPrice(int index) const { return validIndex(index) ? prices[index] : 0.0f; }

int IAPData::getItemCount(const std::string& sku) {
    const int i = ordinaryIndex(sku);
    return validIndex(i) ? ITEM_COUNTS[i] : 0;
}

int IAPData::getItemPriceInCents(const std::string& productId) {
    const int i = ordinaryIndex(productId);
    // Rounded, not cut off: 4.99f times 100 lands just below 499, and a plain cast would give 498.
    return validIndex(i) ? static_cast<int>(std::lround(ITEM_DEFAULT_PRICES[i] * 100.0f)) : 0;
}
