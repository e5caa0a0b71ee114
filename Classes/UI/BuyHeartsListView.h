#pragma once

#include "Classes/UI/ShopPackListView.h"

// The heart shop's four packs: hearts (with the activity's bonus hearts), price in diamonds and buy button.
class BuyHeartsListView : public ShopPackListView {
public:
    static constexpr int ROW_COUNT = 4;

    static BuyHeartsListView* create();
    void initParams() override;
    void createButtons() override;

protected:
    BuyHeartsListView() = default;

private:
    void createCell(int index);
};
