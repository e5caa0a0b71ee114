// The store catalogue: product ids, price slots shared by ordinary and activity ids, item counts and prices.
#include <gtest/gtest.h>

#include "Classes/Platform/IAPData.h"

// "diamond135" and "pad_extraItem3" both map to slot 2, so a price set through either id is read
// back through the other or through the index.
TEST(IAPDataTest, PriceTextsGoToTheSlotOfTheirPack) {
    IAPData data;
    data.setPriceString("diamond135", "9,99 EUR");
    EXPECT_EQ(data.getPriceString(2), "9,99 EUR");
    data.setPriceString("pad_extraItem3", "7,99 EUR");  // the same slot: the later report wins
    EXPECT_EQ(data.getPriceString("diamond135"), "7,99 EUR");
    data.setPriceString("diamond999", "1 EUR");  // unknown: ignored
    // The other five slots must stay empty, which shows that the unknown id did not fall into one
    // of them.
    for (int i : {0, 1, 3, 4, 5}) EXPECT_EQ(data.getPriceString(i), "") << i;
    // Slots run from 0 to 5; -1 and 6 lie just outside and give an empty text.
    EXPECT_EQ(data.getPriceString(-1), "");
    EXPECT_EQ(data.getPriceString(6), "");
    EXPECT_EQ(data.getPriceString("nothing"), "");
}

TEST(IAPDataTest, CountsAndPricesOfOrdinaryProductsOnly) {
    struct Row {
        const char* sku;
        int count;
        int cents;
    };
    // Prices are whole cents, so 499 means 4.99. Activity ids and the empty id give 0 for both
    // values.
    const Row rows[] = {
        {"diamond20", 20, 99},       {"diamond65", 65, 499},   {"diamond135", 135, 999},
        {"diamond300", 300, 2299},   {"diamond500", 500, 4399}, {"diamond850", 850, 5999},
        {"pad_extraItem1", 0, 0},    {"pad_extraItem6", 0, 0},  {"", 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IAPData::getItemCount(r.sku), r.count) << r.sku;
        EXPECT_EQ(IAPData::getItemPriceInCents(r.sku), r.cents) << r.sku;
    }
    for (int i = 0; i < IAPData::ITEM_COUNT; ++i) {
        // An activity id's position in its table is also its price slot, so reordering that table
        // would move prices to other packs.
        EXPECT_EQ(IAPData::indexOf(IAPData::ACTIVITY_ITEM_IDS[i]), i);
        EXPECT_EQ(IAPData::ITEM_TYPES[i], IAPData::ITEM_TYPE_CRYSTAL);
    }
}
