#pragma once

#include <string>
#include <vector>

#include "engine/menu/MenuItemSprite.h"

class GamePropsLayer;
namespace engine {
class LabelBMFont;
class Sprite;
}

// One row of the pre-round booster list: row 0 the chosen pet, rows 1 ... 7 the boosters that can be bought for the
// next round (price in coins, or in diamonds when the snapshot's coins do not reach), row 8 an information line.
// Choosing a booster charges the pre-round snapshot at once; the choice itself is the profile's booster flag.
class GamePropsBroadBtn : public engine::MenuItemSprite {
public:
    static constexpr int PET_ROW = 0;
    static constexpr int FIRST_BOOSTER_ROW = 1;
    static constexpr int LAST_BOOSTER_ROW = 7;
    static constexpr int INFO_ROW = 8;
    static constexpr int RANDOM_ROW = 3;
    static const int priceList[7];
    static const int crystalPriceList[7];

    static GamePropsBroadBtn* create(GamePropsLayer* layer, const std::string& rowKey);
    bool init(GamePropsLayer* layer, const std::string& rowKey);
    void activate() override;
    void onEnter() override;

    void initCellBg(int row);
    void initPetInfo();
    void initPropsInfo(int row);
    void refreshCell(int row, bool withInit);
    void changePropsStatus(int row, bool chosen);
    void setSelected(int row);
    int countBuyBufType(int row);
    void refreshRandomItem(int row);
    void refreshedRandomItem();
    void pushAction(engine::Node* node);
    void startActions();

    // The profile's flag of a booster row.
    static bool isRowChosen(int row);
    static void setRowChosen(int row, bool chosen);
    static int coinPrice(int row);
    static int crystalPrice(int row);

    int getRow() const { return row; }
    bool getIsChosen() const { return row >= 0 && row < 8 && chosen[row]; }
    bool getPaidWithDiamonds() const { return paidWithDiamonds; }
    bool getIsPricedInDiamonds() const;
    int getRandomKind() const { return randomKind; }
    engine::LabelBMFont* getPriceLabel() const { return priceLabel; }
    engine::LabelBMFont* getTextLabel() const { return textLabel; }
    engine::Node* getChosenBackground() const { return chosenBackground; }
    engine::Node* getBadge() const { return badge; }

protected:
    GamePropsBroadBtn() = default;

private:
    void showChosen(bool on);
    void post(const char* what);

    GamePropsLayer* layer = nullptr;
    int row = 0;
    std::string nameBuffer;
    engine::Node* picture = nullptr;
    engine::Node* cellSprite = nullptr;
    engine::Node* buyMark = nullptr;
    engine::Node* boughtMark = nullptr;
    engine::Node* crystalIcon = nullptr;
    engine::Node* coinIcon = nullptr;
    engine::Node* petSprite = nullptr;
    engine::Node* petClassSprite = nullptr;
    engine::LabelBMFont* priceLabel = nullptr;
    engine::LabelBMFont* addPetLabel = nullptr;
    engine::LabelBMFont* petLevelLabel = nullptr;
    engine::LabelBMFont* petNameLabel = nullptr;
    engine::LabelBMFont* textLabel = nullptr;
    engine::Node* normalBackground = nullptr;
    engine::Node* chosenBackground = nullptr;
    engine::Node* priceBackground = nullptr;
    engine::Node* badge = nullptr;
    bool chosen[8] = {};
    bool paidWithDiamonds = false;
    int randomKind = 0;
    std::vector<engine::Node*> animatedNodes;
};
