#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/MenuButtonList.h"

class GamePropsBroadBtn;
class GamePropsLayer;

// The pre-round list: the chosen pet, the seven boosters and an information line.
class GamePropsListView : public MenuButtonList {
public:
    static constexpr int ROW_COUNT = 9;
    using Callback = std::function<void(engine::Ref*)>;

    static GamePropsListView* create();
    void initParams() override;
    void createButtons() override;

    void setSelectors(GamePropsLayer* layer, const std::vector<std::string>& rowKeys, Callback petListSelector,
                      void* data);
    // Each row's refreshCell, rows 0 ... 8, keeping the scroll position.
    void reloadData(bool withInit);
    // Chooses the row free of charge (the first-run guide).
    void setPropsSelected(int row);
    void reloadRandomItem();
    // The statistics of the boosters bought for the round; logged as one line per round.
    void statisticsBuyBuff();

    GamePropsBroadBtn* getRowButton(int row) const;
    engine::MenuItem* getPetListButton() const { return petListButton; }

protected:
    GamePropsListView() = default;

private:
    GamePropsLayer* target = nullptr;
    std::vector<std::string> rowKeys;
    Callback petListSelector;
    void* petListData = nullptr;
    GamePropsBroadBtn* rowButtons[ROW_COUNT] = {};
    engine::MenuItem* petListButton = nullptr;
};
