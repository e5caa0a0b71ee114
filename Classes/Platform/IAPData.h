#pragma once

#include <string>

// The store's diamond packs: the six product ids, the six activity ids sold under activity pricing (same pack,
// same index and price slot), the diamonds of each and the default prices; and the price texts the store reports.
class IAPData {
public:
    static constexpr int ITEM_COUNT = 6;
    static const char* const ITEM_IDS[ITEM_COUNT];
    static const char* const ACTIVITY_ITEM_IDS[ITEM_COUNT];
    static const int ITEM_COUNTS[ITEM_COUNT];
    static const float ITEM_DEFAULT_PRICES[ITEM_COUNT];
    static const int ITEM_TYPES[ITEM_COUNT];
    static constexpr int ITEM_TYPE_COIN = 0;
    static constexpr int ITEM_TYPE_CRYSTAL = 1;

    IAPData();

    // Stores the store's price text in the slot of the sku (ordinary or activity id); an unknown sku is ignored.
    void setPriceString(const std::string& sku, const std::string& price);
    // The stored price text; "" for an unknown sku or an index outside 0 ... 5.
    std::string getPriceString(const std::string& sku) const;
    std::string getPriceString(int index) const;
    float getDefaultPrice(int index) const;
    // Diamonds of an ordinary product id, else 0.
    static int getItemCount(const std::string& sku);
    // The default price of an ordinary product id in cents, else 0.
    static int getItemPriceInCents(const std::string& productId);
    // 0 ... 5 for an ordinary or activity id, else -1.
    static int indexOf(const std::string& sku);
    // Whether the sku is one of the twelve product ids.
    static bool isKnownProduct(const std::string& sku) { return indexOf(sku) >= 0; }

private:
    float prices[ITEM_COUNT];
    std::string priceTexts[ITEM_COUNT];
};
