#pragma once

#include <functional>
#include <string>

// The store as the shop screens see it: starting the billing, buying a diamond pack by its index and opening the
// offer wall. Each call goes to the installed handler; without one it logs that the store is unavailable.
class ShopStore {
public:
    struct Handlers {
        std::function<void()> initPurchase;
        std::function<void(const std::string& productId)> purchaseItem;
        std::function<void()> showOffers;
    };
    // The store products of the six packs, by index.
    static const char* const PRODUCT_IDS[6];

    static void install(Handlers handlers);
    static void initPurchase();
    // Starts the purchase of pack 0 ... 5; other indices are refused with a log line.
    static void purchaseItem(int index);
    // False when there is no offer wall to open.
    static bool showOffers();
};
