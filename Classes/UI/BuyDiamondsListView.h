#pragma once

#include "Classes/UI/ShopPackListView.h"

// The diamond shop's six packs: picture, count (with the activity's bonus count), shown price and buy button.
class BuyDiamondsListView : public ShopPackListView {
public:
    static constexpr int ROW_COUNT = 6;

    static BuyDiamondsListView* create();
    void initParams() override;
    void createButtons() override;

protected:
    BuyDiamondsListView() = default;

private:
    void createCell(int index);
};
