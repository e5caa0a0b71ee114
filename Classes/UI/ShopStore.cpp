#include "Classes/UI/ShopStore.h"

#include "engine/platform/Log.h"

namespace {
ShopStore::Handlers& handlers() {
    static ShopStore::Handlers h;
    return h;
}
}  // namespace

const char* const ShopStore::PRODUCT_IDS[6] = {"diamond20",  "diamond65",  "diamond135",
                                               "diamond300", "diamond500", "diamond850"};

void ShopStore::install(Handlers h) { handlers() = std::move(h); }

void ShopStore::initPurchase() {
    if (handlers().initPurchase) handlers().initPurchase();
}

void ShopStore::purchaseItem(int index) {
    if (index < 0 || index >= 6) {
        engine::log("ShopStore: no diamond pack %d", index);
        return;
    }
    if (!handlers().purchaseItem) {
        engine::log("ShopStore: the store is not available, %s not bought", PRODUCT_IDS[index]);
        return;
    }
    handlers().purchaseItem(PRODUCT_IDS[index]);
}

bool ShopStore::showOffers() {
    if (!handlers().showOffers) {
        engine::log("ShopStore: the offer wall is not available");
        return false;
    }
    handlers().showOffers();
    return true;
}
